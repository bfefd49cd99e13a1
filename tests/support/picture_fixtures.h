/*
 * Makes the inputs that picture tests need and moves them to and from disk. NumberedSheet and
 * MakePicture build pictures in memory whose pixels tell their place, while RgbaPng and ByteWriter
 * produce raw file bytes. WriteFile puts such bytes into a TempFolder, which lasts as long as the
 * test's variable, and ReadFile brings a result back as a string.
 */
#pragma once

#include <stb_image_write.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/error.h"
#include "platform/pictures/picture_file.h"

namespace picture_test {

// The text of the platform::Error that action raises, or "(no error)".
inline std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::Error& error) {
        // Copies the text out before the exception is destroyed; an exception of another type
        // passes through to the test.
        return error.what();
    }
    return "(no error)";
}

// Pixel (x, y) of a numbered sheet holds x + 1000 y, so every drawn pixel shows where it came from.
inline platform::Pixel Number(int x, int y) { return static_cast<platform::Pixel>(x + 1000 * y); }

// Values stay distinct only up to a width of 1000: pixels (1000, 0) and (0, 1) would both hold
// 1000.
inline platform::Surface NumberedSheet(int width, int height)
{
    platform::Surface sheet(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sheet.Set(x, y, Number(x, y));
    return sheet;
}

// Does not compare the pattern with the sheet, so a test can make a picture whose pattern does not
// fit.
inline platform::Picture MakePicture(std::string name, int patternWidth, int patternHeight, platform::Surface pixels,
                                     std::optional<platform::Pixel> transparent = std::nullopt)
{
    platform::Picture picture;
    picture.Name = std::move(name);
    picture.PatternWidth = patternWidth;
    picture.PatternHeight = patternHeight;
    picture.Transparent = transparent;
    picture.Pixels = std::move(pixels);
    return picture;
}

// A PNG straight from RGBA bytes (the picture encoder only writes alpha 0 and 255).
inline std::vector<std::uint8_t> RgbaPng(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> png;
    // The encoder hands over its output through a plain function pointer, so the lambda captures
    // nothing and reaches png through context. Rows lie width * 4 bytes apart, so rgba must hold
    // width * height * 4 bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
            out.insert(out.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

// Builds a file field by field, little-endian, for files the encoder would never write.
struct ByteWriter {
    std::vector<std::uint8_t> Bytes;

    ByteWriter& U8(std::uint8_t value)
    {
        Bytes.push_back(value);
        return *this;
    }
    ByteWriter& U32(std::uint32_t value)
    {
        // Lowest byte first: 0x01020304 goes out as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8) Bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        return *this;
    }
    ByteWriter& Raw(const std::vector<std::uint8_t>& data)
    {
        Bytes.insert(Bytes.end(), data.begin(), data.end());
        return *this;
    }
    ByteWriter& Raw(std::string_view text)
    {
        Bytes.insert(Bytes.end(), text.begin(), text.end());
        return *this;
    }
};

// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
    TempFolder()
    {
        static int next = 0;
        // The process id keeps test programs running side by side apart, the counter the folders
        // within one program.
        path_ = std::filesystem::temp_directory_path() /
                ("tavrin-picture-test-" + std::to_string(getpid()) + "-" + std::to_string(next++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // a caller reads the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace picture_test
