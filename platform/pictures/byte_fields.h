#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/error.h"

namespace platform {

// Reading the picture-list file's fields, unsigned little-endian integers and length-prefixed
// blocks (the writer is toolbox/picture_file/picture_file_write.cpp).

// Takes the fields front to back; every read checks that its bytes are there.
class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Remaining() const { return bytes_.size() - position_; }
    std::size_t Position() const { return position_; }
    // The bytes taken since position from.
    std::span<const std::uint8_t> Since(std::size_t from) const { return bytes_.subspan(from, position_ - from); }

    std::span<const std::uint8_t> Take(std::size_t count)
    {
        if (count > Remaining()) throw Error("データが途中で終わっています");
        const auto part = bytes_.subspan(position_, count);
        position_ += count;
        return part;
    }

    std::uint8_t U8() { return Take(1)[0]; }

    std::uint32_t U32()
    {
        const auto b = Take(4);
        return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
               std::uint32_t{b[3]} << 24;
    }

    // A u32 length and that many bytes; lengthName names the length when it reaches past the end.
    std::span<const std::uint8_t> Block(const std::string& lengthName)
    {
        const std::uint32_t length = U32();
        if (length > Remaining())
            throw Error(lengthName + " (" + std::to_string(length) + ") がファイルの残りを超えています");
        return Take(length);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace platform
