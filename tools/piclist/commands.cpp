#include "tools/piclist/commands.h"

#include "platform/error.h"
#include "platform/picture_file.h"
#include "tools/piclist/files.h"
#include "tools/piclist/palette_swap.h"

namespace piclist {
namespace {

std::string SizeText(const platform::Picture& picture)
{
    return std::to_string(picture.PatternWidth) + "x" + std::to_string(picture.PatternHeight);
}

std::string TransparentText(const platform::Picture& picture)
{
    return "transparent=" + (picture.Transparent ? FormatColour(*picture.Transparent) : std::string("none"));
}

// The sheet's pixels; errors name the manifest line and the sheet.
platform::Surface ReadSheet(const SheetEntry& entry)
{
    try {
        const auto png = ReadWholeFile(entry.Sheet);  // its errors name the sheet already
        try {
            return platform::DecodePicturePng(png, entry.Transparent);
        } catch (const platform::Error& fault) {
            throw platform::Error(entry.Sheet.string() + ": " + fault.what());
        }
    } catch (const platform::Error& fault) {
        throw platform::Error(entry.Location + ": " + fault.what());
    }
}

}  // namespace

std::vector<platform::Picture> BuildPictures(const std::vector<SheetEntry>& entries)
{
    std::vector<platform::Picture> pictures;
    for (const SheetEntry& entry : entries) {
        platform::Picture picture;
        picture.Name = entry.Name;
        picture.PatternWidth = entry.PatternWidth;
        picture.PatternHeight = entry.PatternHeight;
        picture.Transparent = entry.Transparent;
        picture.Pixels = ApplySwaps(ReadSheet(entry), entry);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

void Pack(const std::filesystem::path& manifest, const std::filesystem::path& output)
{
    const auto bytes = platform::EncodePictureFile(BuildPictures(ReadManifest(manifest)));
    WriteWholeFile(output, bytes);
}

void Unpack(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    const auto pictures = platform::ReadPictureFile(file.string());
    std::error_code fault;
    std::filesystem::create_directories(folder, fault);
    if (fault) throw platform::Error(folder.string() + ": フォルダーを作れません");
    std::string manifest;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const platform::Picture& picture = pictures[i];
        // The name becomes part of a file name and a manifest word.
        if (!IsPlainName(picture.Name))
            throw platform::Error(file.string() + ": 画像 " + std::to_string(i) + " の名前はファイル名に使えません");
        const std::string sheet = std::to_string(i) + "-" + picture.Name + ".png";
        WriteWholeFile(folder / sheet, platform::EncodePicturePng(picture.Pixels, picture.Transparent));
        manifest += "picture " + picture.Name + " " + sheet + " " + SizeText(picture) + " " + TransparentText(picture) + "\n";
    }
    WriteWholeFile(folder / "manifest", AsBytes(manifest));
}

std::string ListPictures(const std::vector<platform::Picture>& pictures)
{
    std::string text;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const platform::Picture& picture = pictures[i];
        text += std::to_string(i) + " " + picture.Name + " " + SizeText(picture) +
                " patterns=" + std::to_string(picture.PatternCount()) + " " + TransparentText(picture) + "\n";
    }
    return text;
}

}  // namespace piclist
