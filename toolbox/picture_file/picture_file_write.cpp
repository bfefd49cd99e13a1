// Writing the picture-list file (.dxg); its layout is in docs/picture-list-format.md.
#include "toolbox/picture_file/picture_file_write.h"

#include <span>
#include <string>

#include "platform/pictures/picture_file.h"
#include "toolbox/checksum/checksum.h"
#include "toolbox/png/png_encode.h"

namespace toolbox {
namespace {

// The file's fields, unsigned little-endian integers and length-prefixed blocks, back to back.
class FieldWriter {
public:
    void Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    void U8(std::uint8_t value) { out_.push_back(value); }
    // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    void U32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    // The length counts only the bytes after it: "ab" becomes 02 00 00 00 61 62.
    void Block(std::span<const std::uint8_t> bytes)
    {
        U32(static_cast<std::uint32_t>(bytes.size()));
        Bytes(bytes);
    }
    std::size_t Position() const { return out_.size(); }
    // The bytes written since position from.
    std::span<const std::uint8_t> Since(std::size_t from) const { return std::span(out_).subspan(from); }
    // Moves the buffer out, so it has to be the writer's last use.
    std::vector<std::uint8_t> Take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

// A view into text, which must outlive it.
std::span<const std::uint8_t> AsBytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void WritePicture(FieldWriter& out, const platform::Picture& picture)
{
    // Name and pattern size are checked before the first field is appended.
    platform::CheckPictureName(AsBytes(picture.Name));
    platform::CheckPatternSize(picture.PatternWidth, picture.PatternHeight);
    const std::size_t start = out.Position();
    out.Block(AsBytes(picture.Name));
    out.U32(static_cast<std::uint32_t>(picture.PatternWidth));
    out.U32(static_cast<std::uint32_t>(picture.PatternHeight));
    // Without a transparent colour the flag is 0 and three zero bytes still follow, so the fields
    // after it keep their places.
    const platform::Pixel colour = picture.Transparent.value_or(0);
    out.U8(picture.Transparent ? 1 : 0);
    // The colour goes from high byte to low, unlike U32: 0x112233 is stored as 11 22 33.
    out.U8(static_cast<std::uint8_t>(colour >> 16));
    out.U8(static_cast<std::uint8_t>(colour >> 8));
    out.U8(static_cast<std::uint8_t>(colour));
    out.Block(EncodePicturePng(picture.Pixels, picture.Transparent));
    // Covers this picture from its name's length through its PNG block. The sum is computed before
    // U32 appends, so it excludes itself and the view is no longer needed when the buffer grows.
    out.U32(Crc32(out.Since(start)));
}

}  // namespace

std::vector<std::uint8_t> EncodePictureFile(const std::vector<platform::Picture>& pictures)
{
    platform::CheckPictureCount(pictures.size());
    // Summed in 64 bits over all pictures, so the file's total is checked before any sheet is
    // encoded.
    std::uint64_t pixels = 0;
    for (const platform::Picture& picture : pictures) pixels += picture.Pixels.Pixels().size();
    platform::CheckFilePixels(pixels);
    FieldWriter out;
    out.Bytes(platform::PictureFileMagic);
    out.U32(platform::PictureFileVersion);
    out.U32(static_cast<std::uint32_t>(pictures.size()));
    for (std::size_t i = 0; i < pictures.size(); ++i)
        platform::InPicture(i, [&] { WritePicture(out, pictures[i]); });
    // Covers everything before it: magic, version, count and the pictures with their own
    // checksums.
    out.U32(Crc32(out.Since(0)));
    return out.Take();
}

}  // namespace toolbox
