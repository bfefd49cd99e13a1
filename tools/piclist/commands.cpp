#include "tools/piclist/commands.h"

#include <memory>
#include <set>

#include "platform/error.h"
#include "toolbox/text/escaped_text.h"
#include "platform/pictures/picture_file.h"
#include "platform/pictures/picture_png.h"
#include "platform/pictures/png_check.h"
#include "toolbox/files/input_clash.h"
#include "toolbox/files/output_folder.h"
#include "tools/piclist/cell_sheet.h"
#include "tools/piclist/files.h"
#include "tools/piclist/palette_swap.h"
#include "toolbox/png/png_encode.h"
#include "toolbox/picture_file/picture_file_write.h"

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

// Runs one sheet's step; its errors name the manifest line and the sheet.
template <typename Step>
auto ForSheet(const SheetEntry& entry, Step step)
{
    try {
        const auto png = ReadWholeFile(entry.Sheet);  // its errors name the sheet already
        try {
            return step(png);
        } catch (const platform::Error& fault) {
            throw platform::Error(entry.Sheet.string() + ": " + fault.what());
        }
    } catch (const platform::Error& fault) {
        throw platform::Error(entry.Location + ": " + fault.what());
    }
}

// The sheet's header, with room for one pattern at least.
platform::PngHeader ReadSheetHeader(const SheetEntry& entry)
{
    return ForSheet(entry, [&](const std::vector<std::uint8_t>& png) {
        const platform::PngHeader header = platform::CheckPngChunks(png);
        platform::CheckSheetSize(header.Width, header.Height);
        if (entry.PatternWidth > header.Width || entry.PatternHeight > header.Height)
            throw platform::Error("パターン " + std::to_string(entry.PatternWidth) + "x" +
                                  std::to_string(entry.PatternHeight) + " がシート (" + std::to_string(header.Width) +
                                  "x" + std::to_string(header.Height) + ") に収まりません");
        return header;
    });
}

// Where unpack may write: a folder that is not there yet or is empty, unless force.
void CheckTargetFolder(const std::filesystem::path& folder, bool force)
{
    std::error_code fault;
    // A link is not followed, as --png does not: the folder is replaced, never written through.
    const auto status = std::filesystem::symlink_status(folder, fault);
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (status.type() != std::filesystem::file_type::directory)
        throw platform::Error(folder.string() + ": フォルダーではありません");
    if (!force && !std::filesystem::is_empty(folder, fault))
        throw platform::Error(folder.string() + ": フォルダーが空ではありません (中身を置き換えるには --force を付けます)");
}

// A name cut to at most size bytes, at a character's start so that it stays UTF-8.
std::string CutName(const std::string& name, std::size_t size)
{
    if (name.size() <= size) return name;
    while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xc0) == 0x80) --size;
    return name.substr(0, size);
}

// The names the pictures unpack under, each different so that pack takes the manifest back: a
// name an earlier picture has already taken gets the first free ending "-2", "-3", ...
std::vector<std::string> UnpackedNames(const std::vector<platform::Picture>& pictures)
{
    std::set<std::string> taken;
    for (const platform::Picture& picture : pictures) taken.insert(picture.Name);
    std::set<std::string> given;
    std::vector<std::string> names;
    for (const platform::Picture& picture : pictures) {
        std::string name = picture.Name;
        for (int n = 2; given.contains(name); ++n) {
            const std::string ending = "-" + std::to_string(n);
            name = CutName(picture.Name, MaxNameLength - ending.size()) + ending;
            if (taken.contains(name)) name = picture.Name;
        }
        taken.insert(name);
        given.insert(name);
        names.push_back(name);
    }
    return names;
}

// An output that would replace what the command reads is refused before anything is read further.
void RefuseManifestClash(const std::filesystem::path& manifest, const std::vector<SheetEntry>& entries, const toolbox::FileRole& output)
{
    std::vector<toolbox::FileRole> inputs{{"マニフェスト", platform::native::Utf8Path(manifest)}};
    for (const SheetEntry& entry : entries) inputs.push_back({"シート", platform::native::Utf8Path(entry.Sheet)});
    piclist::RefuseClash({output}, inputs);
}

}  // namespace

void RefuseClash(const std::vector<toolbox::FileRole>& outputs, const std::vector<toolbox::FileRole>& inputs)
{
    if (const auto clash = toolbox::FindClash(outputs, inputs))
        throw Refusal(clash->Output.Role + " '" + toolbox::QuotedPath(clash->Output.Path) + "' は" + clash->Input.Role + " '"
                      + toolbox::QuotedPath(clash->Input.Path) + "' を置き換えてしまいます");
}

std::vector<platform::Picture> BuildPictures(const std::vector<SheetEntry>& entries)
{
    // Every sheet's header first: nothing is decoded for sheets too large together. Each sheet is
    // read again to decode it, so only one is in memory at a time.
    std::uint64_t pixels = 0;
    for (const SheetEntry& entry : entries) {
        const platform::PngHeader header = ReadSheetHeader(entry);
        pixels += static_cast<std::uint64_t>(header.Width * header.Height);
    }
    platform::CheckFilePixels(pixels);
    std::vector<platform::Picture> pictures;
    for (const SheetEntry& entry : entries) {
        platform::Picture picture;
        picture.Name = entry.Name;
        picture.PatternWidth = entry.PatternWidth;
        picture.PatternHeight = entry.PatternHeight;
        picture.Transparent = entry.Transparent;
        platform::Surface sheet = ForSheet(entry, [&](const std::vector<std::uint8_t>& png) {
            return platform::DecodePicturePng(png, entry.Transparent);
        });
        picture.Pixels = ApplySwaps(std::move(sheet), entry);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

void Pack(const std::filesystem::path& manifest, const std::filesystem::path& output)
{
    const std::vector<SheetEntry> entries = ReadManifest(manifest);
    RefuseManifestClash(manifest, entries, {"出力", platform::native::Utf8Path(output)});
    // The output is opened, and so its name checked, before any sheet is read.
    toolbox::OutputFile out(platform::native::Utf8Path(output));
    out.Write(toolbox::EncodePictureFile(BuildPictures(entries)));
    out.Commit();
}

std::vector<std::string> Unpack(const std::filesystem::path& file, const std::filesystem::path& folder, bool force)
{
    RefuseClash({{"出力フォルダー", platform::native::Utf8Path(folder), true}}, {{"入力", platform::native::Utf8Path(file)}});
    // Everything is checked before the first file is written.
    const auto pictures = platform::ReadPictureFile(platform::native::Utf8Path(file));
    const std::vector<std::string> names = UnpackedNames(pictures);
    std::vector<std::string> notes;
    std::string manifest;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const platform::Picture& picture = pictures[i];
        // The name becomes part of a file name and a manifest word.
        if (!IsPlainName(picture.Name))
            throw platform::Error(platform::native::Utf8Path(file) + ": 画像 " + std::to_string(i) + " の名前はファイル名に使えません");
        const std::string& name = names[i];
        if (name != picture.Name)
            notes.push_back("画像 " + std::to_string(i) + " の名前 " + picture.Name + " は前の画像と同じなので " + name +
                            " として書き出します");
        const std::string sheet = std::to_string(i) + "-" + name + ".png";
        files.emplace_back(sheet, toolbox::EncodePicturePng(picture.Pixels, picture.Transparent));
        manifest += "picture " + name + " " + sheet + " " + SizeText(picture) + " " + TransparentText(picture) + "\n";
    }
    files.emplace_back("manifest", std::vector<std::uint8_t>(manifest.begin(), manifest.end()));
    CheckTargetFolder(folder, force);
    // The files go into a fresh folder that takes the target's place whole, or not at all.
    toolbox::OutputFolder out(platform::native::Utf8Path(folder), [](const std::string&) { return false; }, force);
    for (const auto& [name, bytes] : files) out.Write(name, bytes);
    out.Commit();
    return notes;
}

void WriteCells(const std::filesystem::path& manifest, const std::filesystem::path& folder)
{
    const std::vector<SheetEntry> entries = ReadManifest(manifest);
    RefuseManifestClash(manifest, entries, {"出力フォルダー", platform::native::Utf8Path(folder), true});
    // Checked before any sheet is read; an earlier run's pictures are replaced, anything else refused.
    toolbox::OutputFolder out(platform::native::Utf8Path(folder), [](const std::string& name) { return name.ends_with(".png"); },
                              false);
    const auto pictures = BuildPictures(entries);
    for (const platform::Picture& picture : pictures)
        out.Write(picture.Name + ".png", toolbox::EncodePicturePng(NumberedCells(picture), std::nullopt));
    out.Commit();
}

std::string ListPictures(const std::vector<platform::Picture>& pictures)
{
    std::string text;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const platform::Picture& picture = pictures[i];
        text += std::to_string(i) + " " + toolbox::EscapedText(picture.Name) + " " + SizeText(picture) +
                " patterns=" + std::to_string(picture.PatternCount()) + " " + TransparentText(picture) + "\n";
    }
    return text;
}

}  // namespace piclist
