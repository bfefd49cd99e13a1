// Reading the picture-list file (.dxg), version 2 and the older version 1; the layout, the limits
// and what changed between the versions are in docs/picture-list-format.md.

#include "platform/pictures/picture_file.h"

#include <algorithm>
#include <array>
#include <new>

#include "platform/pictures/byte_fields.h"
#include "toolbox/checksum/checksum.h"
#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/pictures/picture_png.h"
#include "platform/pictures/png_check.h"
#include "toolbox/text/utf8.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

constexpr std::uint32_t FirstVersion = 1;
constexpr std::size_t HeadSize = 12;  // magic, version and count
constexpr std::size_t ChecksumSize = 4;
constexpr std::int64_t MaxPatternSide = 4096;

// One picture as the file holds it, its sheet not decoded yet.
struct StoredPicture {
    Picture Fields;  // all but the pixels
    std::span<const std::uint8_t> Png;
    bool ChecksumMatches = true;  // always for version 1, which has none
    PngHeader Sheet;
};

StoredPicture ReadFields(FieldReader& in, std::uint32_t version)
{
    const std::size_t start = in.Position();
    StoredPicture stored;
    Picture& picture = stored.Fields;
    const auto name = in.Block("名前の長さ");
    CheckPictureName(name);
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
    stored.Png = in.Block("PNG の長さ");
    if (version >= 2) stored.ChecksumMatches = toolbox::Crc32(in.Since(start)) == in.U32();
    return stored;
}

// The fields, with the checksum and the PNG's chunks and size checked.
StoredPicture ReadStoredPicture(FieldReader& in, std::uint32_t version)
{
    StoredPicture stored = ReadFields(in, version);
    if (!stored.ChecksumMatches) throw DamagedData("壊れています (チェックサムが合いません)");
    stored.Sheet = CheckPngChunks(stored.Png);
    CheckSheetSize(stored.Sheet.Width, stored.Sheet.Height);
    return stored;
}

// A version 2 file whose own checksum does not match: the first picture whose checksum does not
// match either, or whose fields no longer hold together, so that the message can name it.
DamagedData Damage(std::span<const std::uint8_t> body, std::uint32_t count)
{
    FieldReader in(body);
    in.Take(HeadSize);
    // Running out exactly where a picture would start, the count is what is wrong.
    for (std::uint32_t i = 0; i < count && in.Remaining() > 0; ++i) {
        const std::string which = "画像 " + std::to_string(i) + " が壊れています (";
        try {
            if (!ReadFields(in, PictureFileVersion).ChecksumMatches) return DamagedData(which + "チェックサムが合いません)");
        } catch (const Error& fault) {
            return DamagedData(which + fault.what() + ")");
        }
    }
    return DamagedData("ファイルが壊れています (チェックサムが合いません)");
}

}  // namespace

void CheckPictureCount(std::uint64_t count)
{
    if (count > MaxPictures) throw Error("画像の数が多すぎます (" + std::to_string(count) + ")");
}

void CheckPictureName(std::span<const std::uint8_t> name)
{
    if (!toolbox::IsUtf8(name)) throw Error("名前が UTF-8 ではありません");
}

void CheckPatternSize(std::int64_t width, std::int64_t height)
{
    if (width < 1 || width > MaxPatternSide || height < 1 || height > MaxPatternSide)
        throw Error("パターンの大きさが正しくありません (" + std::to_string(width) + "x" +
                    std::to_string(height) + ")");
}

void CheckFilePixels(std::uint64_t total)
{
    if (total > MaxFilePixels)
        throw Error("画素数が多すぎます (合計 " + std::to_string(total) + "、上限 " + std::to_string(MaxFilePixels) + ")");
}

std::vector<Picture> ParsePictureFile(std::span<const std::uint8_t> bytes)
{
    FieldReader head(bytes);
    const auto magic = head.Take(PictureFileMagic.size());
    if (!std::equal(magic.begin(), magic.end(), PictureFileMagic.begin())) throw Error("画像リストファイルではありません");
    const std::uint32_t version = head.U32();
    if (version != FirstVersion && version != PictureFileVersion)
        throw Error("対応していない版です (" + std::to_string(version) + ")");
    const std::uint32_t count = head.U32();
    std::span<const std::uint8_t> body = bytes;
    if (version >= 2) {
        if (head.Remaining() < ChecksumSize) throw Error("データが途中で終わっています");
        body = bytes.first(bytes.size() - ChecksumSize);
        FieldReader checksum(bytes.last(ChecksumSize));
        if (toolbox::Crc32(body) != checksum.U32()) throw Damage(body, count);
    }
    CheckPictureCount(count);
    FieldReader in(body);
    in.Take(HeadSize);
    // Every picture's fields and PNG header first, so that nothing is decoded from a file whose
    // sheets are too large together.
    std::vector<StoredPicture> stored;
    std::uint64_t pixels = 0;
    for (std::size_t i = 0; i < count; ++i) {
        stored.push_back(InPicture(i, [&] { return ReadStoredPicture(in, version); }));
        pixels += static_cast<std::uint64_t>(stored.back().Sheet.Width * stored.back().Sheet.Height);
    }
    if (in.Remaining() != 0) throw Error("最後の画像の後に余分なデータがあります");
    CheckFilePixels(pixels);
    std::vector<Picture> pictures;
    for (std::size_t i = 0; i < count; ++i) {
        StoredPicture& picture = stored[i];
        picture.Fields.Pixels =
            InPicture(i, [&] { return DecodeCheckedPng(picture.Png, picture.Sheet, picture.Fields.Transparent); });
        pictures.push_back(std::move(picture.Fields));
    }
    return pictures;
}

Error PictureFileError(const std::string& path, const std::string& why)
{
    return Error("画像リストファイル \"" + path + "\" を読み込めません: " + why);
}

std::vector<Picture> ReadPictureFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path);
        if (bytes.empty()) throw FileError(path, FileProblem::Empty);
    } catch (const FileError& fault) {
        throw PictureFileError(path, fault.Reason());
    }
    try {
        return ParsePictureFile(bytes);
    } catch (const std::bad_alloc&) {
        throw PictureFileError(path, FileError(path, FileProblem::OutOfMemory).Reason());
    } catch (const DamagedData& fault) {
        throw PictureFileError(path, fault.what());
    } catch (const Error& fault) {
        throw PictureFileError(path, std::string("形式が正しくありません (") + fault.what() + ")");
    }
}

}  // namespace platform
