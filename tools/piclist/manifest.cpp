// Reading a picture tool manifest: which sheets make which pictures, and their recoloured
// copies; its directives, comments and checks are in docs/picture-list-format.md ("Manifests").

#include "tools/piclist/manifest.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "platform/error.h"
#include "toolbox/text/text_lines.h"
#include "toolbox/text/escaped_text.h"
#include "platform/native_file.h"
#include "platform/pictures/picture_file.h"
#include "tools/piclist/files.h"

namespace piclist {
namespace {

// Keeps a pattern's area within 4096 × 4096 = 16,777,216 pixels, so the int product PatternWidth *
// PatternHeight in SwapLine cannot overflow.
constexpr int MaxPatternSide = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A '#' inside a word stays, because colours are written with one: "palette red #ff0000=#00ff00"
// passes whole, while "swap 0-3 +4 red # lighter" is cut before the '#'. As the first non-blank of
// a line it starts a comment whatever follows it.
std::string_view StripComment(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '#') continue;
        const bool startsLine = line.find_first_not_of(" \t") == i;
        const bool standsAlone = i > 0 && IsBlank(line[i - 1]) && (i + 1 == line.size() || IsBlank(line[i + 1]));
        if (startsLine || standsAlone) return line.substr(0, i);
    }
    return line;
}

// The words are views into the line, not copies, so they hold only as long as the manifest text
// does. A run of blanks separates like a single one, so no word is empty.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// Decimal digits only: no sign, no blanks, no overflow.
std::optional<int> ParseNumber(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    // from_chars accepts a leading minus for an int, hence the test for it; the empty test comes
    // first because text[0] needs a character. Trailing text such as "12a" leaves stop short of
    // end, and a value too large for int sets fault.
    if (text.empty() || text[0] == '-' || fault != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Reads one manifest; Fail raises the error for the current line.
class ManifestParser {
public:
    ManifestParser(const std::filesystem::path& folder, std::string fileName)
        : folder_(folder), fileName_(std::move(fileName))
    {
    }

    void Line(int number, std::string_view line)
    {
        // Set before anything is parsed, since Fail and the entries made from this line both take
        // their location from it.
        location_ = fileName_ + ":" + std::to_string(number);
        const auto words = Words(StripComment(line));
        // Blank and comment-only lines end here, which also makes words[0] and words.begin() + 1
        // valid below.
        if (words.empty()) return;
        const std::vector<std::string_view> args(words.begin() + 1, words.end());
        if (words[0] == "picture")
            PictureLine(args);
        else if (words[0] == "palette")
            PaletteLine(args);
        else if (words[0] == "swap")
            SwapLine(args);
        else
            Fail("不明な指示です: " + toolbox::QuotedText(words[0]));
    }

    // Moves the pictures out, so it is called once, after the last line.
    std::vector<SheetEntry> Take() { return std::move(pictures_); }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw platform::Error(location_ + ": " + what); }

    void PictureLine(const std::vector<std::string_view>& args)
    {
        if (pictures_.size() >= platform::MaxPictures)
            Fail("画像が多すぎます (上限 " + std::to_string(platform::MaxPictures) + ")");
        if (args.size() != 4) Fail("picture の書式は picture <名前> <シート.png> <幅>x<高さ> transparent=<#rrggbb|none> です");
        SheetEntry entry;
        // Tested ahead of IsPlainName, which also refuses long names, so that the message gives
        // the length instead of blaming a character.
        if (args[0].size() > MaxNameLength)
            Fail("画像名が長すぎます (" + std::to_string(args[0].size()) + " バイト、上限 " + std::to_string(MaxNameLength) + ")");
        if (!IsPlainName(args[0])) Fail("画像名に使えない文字があります: " + toolbox::QuotedText(args[0]));
        entry.Name = args[0];
        // A relative sheet path is joined to the manifest's folder; with the path operator an
        // absolute one replaces the folder.
        entry.Sheet = folder_ / platform::native::PathFromUtf8(args[1]);
        const std::size_t cross = args[2].find('x');
        const auto width = ParseNumber(args[2].substr(0, cross));
        // Without an 'x', cross + 1 would wrap to 0 and the whole word would be read again as the
        // height, making "32" pass as 32x32.
        const auto height = cross == std::string_view::npos ? std::nullopt : ParseNumber(args[2].substr(cross + 1));
        // The lower bound matters later too: ApplySwaps divides the sheet's size by these two
        // numbers.
        if (!width || !height || *width < 1 || *height < 1 || *width > MaxPatternSide || *height > MaxPatternSide)
            Fail("パターンの大きさが正しくありません: " + toolbox::QuotedText(args[2]));
        entry.PatternWidth = *width;
        entry.PatternHeight = *height;
        constexpr std::string_view key = "transparent=";
        if (!args[3].starts_with(key)) Fail("transparent=<#rrggbb|none> がありません: " + toolbox::QuotedText(args[3]));
        const std::string_view value = args[3].substr(key.size());
        // "none" leaves Transparent empty, which equals no pixel when CopyCell compares.
        if (value != "none") {
            entry.Transparent = ParseColour(value);
            if (!entry.Transparent) Fail("透明色が正しくありません: " + toolbox::QuotedText(value));
        }
        // emplace leaves an existing entry alone, so on a duplicate same->second is still the
        // place where the name was first given.
        const auto [same, added] = names_.emplace(entry.Name, location_);
        if (!added) Fail("画像名 " + entry.Name + " はもう使われています (" + same->second + ")");
        entry.Location = location_;
        pictures_.push_back(std::move(entry));
    }

    void PaletteLine(const std::vector<std::string_view>& args)
    {
        if (args.size() < 2) Fail("palette の書式は palette <id> #rrggbb=#rrggbb ... です");
        const std::string id(args[0]);
        if (palettes_.contains(id)) Fail("パレット " + toolbox::QuotedText(id) + " はもうあります");
        // Counts pairs over all palettes and before parsing them, so an oversized line is refused
        // before its mapping is built.
        colours_ += args.size() - 1;
        if (colours_ > MaxPaletteColours)
            Fail("パレットの色が多すぎます (全部で上限 " + std::to_string(MaxPaletteColours) + ")");
        Palette mapping;
        for (std::size_t i = 1; i < args.size(); ++i) {
            const std::size_t equals = args[i].find('=');
            const auto from = ParseColour(args[i].substr(0, equals));
            // As with the pattern size, a missing '=' must be caught here: equals + 1 would wrap
            // to 0 and a lone colour would map to itself.
            const auto to = equals == std::string_view::npos ? std::nullopt : ParseColour(args[i].substr(equals + 1));
            if (!from || !to) Fail("色の置き換えが正しくありません: " + toolbox::QuotedText(args[i]));
            // Duplicates are found by value, so "#FF0000" and "#ff0000" in one palette clash, even
            // when both map to the same colour.
            if (!mapping.emplace(*from, *to).second) Fail("色 " + FormatColour(*from) + " が二度置き換えられています");
        }
        palettes_.emplace(id, std::make_shared<const Palette>(std::move(mapping)));
    }

    // A swap belongs to the latest picture line above it and can name only palettes already read.
    // Whether its patterns exist is left to ApplySwaps, which has the sheet.
    void SwapLine(const std::vector<std::string_view>& args)
    {
        if (args.size() != 3) Fail("swap の書式は swap <最初>[-<最後>] +<ずらす数> <パレット id> です");
        if (pictures_.empty()) Fail("swap の前に picture がありません");
        if (++swaps_ > MaxSwaps) Fail("swap が多すぎます (上限 " + std::to_string(MaxSwaps) + ")");
        Swap swap;
        const std::size_t dash = args[0].find('-');
        const auto first = ParseNumber(args[0].substr(0, dash));
        // A single number is a range of one: "5" gives First and Last both 5.
        const auto last = dash == std::string_view::npos ? first : ParseNumber(args[0].substr(dash + 1));
        if (!first || !last || *last < *first) Fail("パターンの範囲が正しくありません: " + toolbox::QuotedText(args[0]));
        // The '+' is required and ParseNumber refuses a further sign, so the offset is zero or
        // more and targets never lie before their sources. ApplySwaps relies on this when it
        // checks only the last pattern.
        const auto offset = args[1].starts_with('+') ? ParseNumber(args[1].substr(1)) : std::nullopt;
        if (!offset) Fail("ずらす数は +<数> で書きます: " + toolbox::QuotedText(args[1]));
        const auto palette = palettes_.find(std::string(args[2]));
        if (palette == palettes_.end()) Fail("パレット " + toolbox::QuotedText(args[2]) + " がありません");
        const SheetEntry& picture = pictures_.back();
        // Widened before the arithmetic: a range may span 2^31 patterns of up to 2^24 pixels, 2^55
        // in all, which 64 bits hold. For "0-3" with 32x32 patterns it adds 4 * 1024 = 4096.
        swappedPixels_ += (std::uint64_t(*last) - std::uint64_t(*first) + 1) * std::uint64_t(picture.PatternWidth * picture.PatternHeight);
        if (swappedPixels_ > MaxSwappedPixels)
            Fail("swap で写す画素が多すぎます (全部で上限 " + std::to_string(MaxSwappedPixels) + ")");
        swap.First = *first;
        swap.Last = *last;
        swap.Offset = *offset;
        swap.Mapping = palette->second;
        swap.Location = location_;
        pictures_.back().Swaps.push_back(std::move(swap));
    }

    std::filesystem::path folder_;
    std::string fileName_;
    std::string location_;
    std::vector<SheetEntry> pictures_;
    std::unordered_map<std::string, std::string> names_;  // each picture's name and where it was given
    std::map<std::string, std::shared_ptr<const Palette>> palettes_;
    // This and the two totals below run over the whole manifest and are not reset at a new
    // picture.
    std::size_t colours_ = 0;
    std::size_t swaps_ = 0;
    std::uint64_t swappedPixels_ = 0;
};

}  // namespace

std::vector<SheetEntry> ParseManifest(std::string_view text, const std::filesystem::path& folder,
                                      const std::string& fileName)
{
    ManifestParser parser(folder, fileName);
    int number = 1;
    // NextLine moves at past the line it returns; the loop itself advances only the line number.
    for (std::size_t at = 0; at < text.size(); ++number) parser.Line(number, toolbox::NextLine(text, at));
    std::vector<SheetEntry> pictures = parser.Take();
    // No single line is at fault, so this message names the file alone.
    if (pictures.empty()) throw platform::Error(fileName + ": picture の行がありません");
    return pictures;
}

std::vector<SheetEntry> ReadManifest(const std::filesystem::path& path)
{
    // The parser works on views into this buffer, which must outlive the call; the returned
    // entries own their strings.
    const auto text = ReadWholeFile(path);
    return ParseManifest(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), path.parent_path(),
                         path.string());
}

std::optional<platform::Pixel> ParseColour(std::string_view text)
{
    // With the length fixed, the six characters after '#' must all be hex digits: "#12345g" stops
    // from_chars early and is refused. "#ff8000" gives 0xff8000.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    platform::Pixel colour = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data() + 1, end, colour, 16);
    if (fault != std::errc{} || stop != end) return std::nullopt;
    return colour;
}

std::string FormatColour(platform::Pixel colour)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string text = "#";
    // Takes four bits at a time from the top, so leading zeros are kept: 0x00ff80 gives "#00ff80".
    // Bits above the lowest 24 are ignored.
    for (int shift = 20; shift >= 0; shift -= 4) text += digits[(colour >> shift) & 0xf];
    return text;
}

bool IsPlainName(std::string_view name)
{
    // Characters no Windows file name may hold, besides the control characters.
    constexpr std::string_view NotInFileNames = "/\\<>:\"|?*";
    if (name.empty() || name.size() > MaxNameLength || name[0] == '#' || !toolbox::ShowsAsItself(name)) return false;
    for (const char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters in the comparison below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f || NotInFileNames.find(c) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace piclist
