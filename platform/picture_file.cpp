// The picture-list file (.dxg), version 1. Integers are unsigned and little-endian.
//
//   size  field
//   4     magic "TVPL"
//   4     u32 version, 1
//   4     u32 picture count, 0 to 4096
//         then each picture in list order:
//   4       u32 name length N, in bytes
//   N       name, UTF-8
//   4       u32 pattern width, 1 to 4096
//   4       u32 pattern height, 1 to 4096
//   1       u8 transparent flag: 0 none, 1 the colour that follows
//   3       transparent colour r, g, b (written as zeros when the flag is 0)
//   4       u32 PNG length L
//   L       the sheet as a PNG, at most 8192 x 8192 pixels
//         nothing follows the last picture.
//
// Patterns are cells of the pattern size, numbered left to right, top to bottom; pixels of the
// sheet's right and bottom edges that do not fill a whole cell belong to no pattern.

#include "platform/picture_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <new>

#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 4> Magic{'T', 'V', 'P', 'L'};
constexpr std::array<std::uint8_t, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t Version = 1;
constexpr std::uint64_t MaxPictures = 4096;
constexpr std::int64_t MaxPatternSide = 4096;
constexpr int MaxSheetSide = 8192;
constexpr int OpaqueAlpha = 128;

// Takes the fields front to back; every read checks that its bytes are there.
class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Remaining() const { return bytes_.size() - position_; }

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

class FieldWriter {
public:
    void Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    void U8(std::uint8_t value) { out_.push_back(value); }
    void U32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void Block(std::span<const std::uint8_t> bytes)
    {
        U32(static_cast<std::uint32_t>(bytes.size()));
        Bytes(bytes);
    }
    std::vector<std::uint8_t> Take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

// The lead byte's form: the bits that mark it, how many continuation bytes follow and the lowest
// code point that needs this many (anything lower is an overlong form).
struct Utf8Form {
    std::uint8_t Mask;
    std::uint8_t Marker;
    std::size_t Extra;
    std::uint32_t Lowest;
};
constexpr std::array<Utf8Form, 3> Utf8Forms{{{0xe0, 0xc0, 1, 0x80}, {0xf0, 0xe0, 2, 0x800}, {0xf8, 0xf0, 3, 0x10000}}};

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past
// U+10FFFF.
bool IsUtf8(std::span<const std::uint8_t> text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint8_t lead = text[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const auto form = std::find_if(Utf8Forms.begin(), Utf8Forms.end(),
                                       [lead](const Utf8Form& f) { return (lead & f.Mask) == f.Marker; });
        if (form == Utf8Forms.end() || text.size() - i <= form->Extra) return false;
        std::uint32_t code = lead & static_cast<std::uint8_t>(~form->Mask);
        for (std::size_t k = 1; k <= form->Extra; ++k) {
            if ((text[i + k] & 0xc0) != 0x80) return false;
            code = code << 6 | (text[i + k] & 0x3f);
        }
        if (code < form->Lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += form->Extra + 1;
    }
    return true;
}

std::span<const std::uint8_t> AsBytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void CheckPictureCount(std::uint64_t count)
{
    if (count > MaxPictures) throw Error("画像の数が多すぎます (" + std::to_string(count) + ")");
}

void CheckName(std::span<const std::uint8_t> name)
{
    if (!IsUtf8(name)) throw Error("名前が UTF-8 ではありません");
}

void CheckPatternSize(std::int64_t width, std::int64_t height)
{
    if (width < 1 || width > MaxPatternSide || height < 1 || height > MaxPatternSide)
        throw Error("パターンの大きさが正しくありません (" + std::to_string(width) + "x" +
                    std::to_string(height) + ")");
}

void CheckSheetSize(int width, int height)
{
    if (width < 1 || width > MaxSheetSide || height < 1 || height > MaxSheetSide)
        throw Error("画像の大きさが正しくありません (" + std::to_string(width) + "x" + std::to_string(height) + ")");
}

Picture ReadPicture(FieldReader& in)
{
    Picture picture;
    const auto name = in.Block("名前の長さ");
    CheckName(name);
    picture.Name.assign(name.begin(), name.end());
    const std::uint32_t width = in.U32();
    const std::uint32_t height = in.U32();
    CheckPatternSize(width, height);
    picture.PatternWidth = static_cast<int>(width);
    picture.PatternHeight = static_cast<int>(height);
    const std::uint8_t flag = in.U8();
    const auto rgb = in.Take(3);
    if (flag > 1) throw Error("透明色の指定が正しくありません (" + std::to_string(flag) + ")");
    if (flag == 1) picture.Transparent = Pixel{rgb[0]} << 16 | Pixel{rgb[1]} << 8 | Pixel{rgb[2]};
    picture.Pixels = DecodePicturePng(in.Block("PNG の長さ"), picture.Transparent);
    return picture;
}

void WritePicture(FieldWriter& out, const Picture& picture)
{
    CheckName(AsBytes(picture.Name));
    CheckPatternSize(picture.PatternWidth, picture.PatternHeight);
    out.Block(AsBytes(picture.Name));
    out.U32(static_cast<std::uint32_t>(picture.PatternWidth));
    out.U32(static_cast<std::uint32_t>(picture.PatternHeight));
    const Pixel colour = picture.Transparent.value_or(0);
    out.U8(picture.Transparent ? 1 : 0);
    out.U8(static_cast<std::uint8_t>(colour >> 16));
    out.U8(static_cast<std::uint8_t>(colour >> 8));
    out.U8(static_cast<std::uint8_t>(colour));
    out.Block(EncodePicturePng(picture.Pixels, picture.Transparent));
}

std::uint32_t BigEndianU32(std::span<const std::uint8_t> b)
{
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | std::uint32_t{b[3]};
}

// Walks the PNG's chunks (after the signature) up to its end marker before the decoder sees them:
// every chunk must lie inside the data, and no image-data chunk may be empty, because the decoder
// copies an empty first one into a buffer that it has not allocated yet.
void CheckPngChunks(std::span<const std::uint8_t> chunks)
{
    constexpr std::size_t Frame = 12;  // length, type and checksum around the data
    constexpr std::array<std::uint8_t, 4> ImageData{'I', 'D', 'A', 'T'};
    constexpr std::array<std::uint8_t, 4> End{'I', 'E', 'N', 'D'};
    while (!chunks.empty()) {
        if (chunks.size() < Frame || BigEndianU32(chunks) > chunks.size() - Frame)
            throw Error("PNG を展開できません (チャンクが途中で切れています)");
        const std::uint32_t length = BigEndianU32(chunks);
        const auto type = chunks.subspan(4, 4);
        if (std::equal(type.begin(), type.end(), End.begin())) return;
        if (length == 0 && std::equal(type.begin(), type.end(), ImageData.begin()))
            throw Error("PNG を展開できません (空の IDAT チャンクがあります)");
        chunks = chunks.subspan(Frame + length);
    }
}

// The message of a fault in picture index, naming the picture.
Error InPicture(std::size_t index, const Error& fault)
{
    return Error("画像 " + std::to_string(index) + ": " + fault.what());
}

}  // namespace

std::vector<Picture> ParsePictureFile(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    const auto magic = in.Take(Magic.size());
    if (!std::equal(magic.begin(), magic.end(), Magic.begin())) throw Error("画像リストファイルではありません");
    const std::uint32_t version = in.U32();
    if (version != Version) throw Error("対応していない版です (" + std::to_string(version) + ")");
    const std::uint32_t count = in.U32();
    CheckPictureCount(count);
    std::vector<Picture> pictures;
    for (std::size_t i = 0; i < count; ++i) {
        try {
            pictures.push_back(ReadPicture(in));
        } catch (const Error& fault) {
            throw InPicture(i, fault);
        }
    }
    if (in.Remaining() != 0) throw Error("最後の画像の後に余分なデータがあります");
    return pictures;
}

std::vector<Picture> ReadPictureFile(const std::string& path)
{
    const std::string failure = "画像リストファイル \"" + path + "\" を読み込めません: ";
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path);
        if (bytes.empty()) throw FileError(path, FileProblem::Empty);
    } catch (const FileError& fault) {
        throw Error(failure + fault.Reason());
    }
    try {
        return ParsePictureFile(bytes);
    } catch (const std::bad_alloc&) {
        throw Error(failure + FileError(path, FileProblem::OutOfMemory).Reason());
    } catch (const Error& fault) {
        throw Error(failure + "形式が正しくありません (" + fault.what() + ")");
    }
}

std::vector<std::uint8_t> EncodePictureFile(const std::vector<Picture>& pictures)
{
    CheckPictureCount(pictures.size());
    FieldWriter out;
    out.Bytes(Magic);
    out.U32(Version);
    out.U32(static_cast<std::uint32_t>(pictures.size()));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        try {
            WritePicture(out, pictures[i]);
        } catch (const Error& fault) {
            throw InPicture(i, fault);
        }
    }
    return out.Take();
}

Surface DecodePicturePng(std::span<const std::uint8_t> png, std::optional<Pixel> transparent)
{
    if (png.size() < PngSignature.size() || !std::equal(PngSignature.begin(), PngSignature.end(), png.begin()))
        throw Error("PNG ではありません");
    if (png.size() > INT_MAX) throw Error("PNG が大きすぎます");
    CheckPngChunks(png.subspan(PngSignature.size()));
    const int length = static_cast<int>(png.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header's size is checked before anything is allocated for the pixels.
    if (!stbi_info_from_memory(png.data(), length, &width, &height, &channels)) throw Error("PNG を展開できません");
    CheckSheetSize(width, height);
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_memory(png.data(), length, &width, &height, &channels, 4), &stbi_image_free);
    if (!rgba) throw Error("PNG を展開できません");
    Surface pixels(width, height);
    const stbi_uc* p = rgba.get();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 4) {
            const bool clear = transparent && p[3] < OpaqueAlpha;
            pixels.Set(x, y, clear ? *transparent : Pixel{p[0]} << 16 | Pixel{p[1]} << 8 | Pixel{p[2]});
        }
    }
    return pixels;
}

std::vector<std::uint8_t> EncodePicturePng(const Surface& pixels, std::optional<Pixel> transparent)
{
    CheckSheetSize(pixels.Width(), pixels.Height());
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.Pixels().size() * 4);
    for (const Pixel p : pixels.Pixels()) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(transparent && p == *transparent ? 0 : 255);
    }
    std::vector<std::uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, pixels.Width(), pixels.Height(), 4, rgba.data(), pixels.Width() * 4))
        throw Error("PNG を書き出せません");
    return png;
}

}  // namespace platform
