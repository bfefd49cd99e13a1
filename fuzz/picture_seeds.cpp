// Writes the seed corpus of the picture-file fuzz target: the real picture files as they are,
// broken files made from the first of them, each spoiling one field the way a damaged or foreign
// file would (as they are, and with their checksums repaired so that the reader looks further),
// and small sound files whose sheets come in the PNG forms a drawing program may save.
//
//   tavrin-picture-seeds OUTPUT_DIR REAL.dxg [REAL.dxg ...]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fuzz/checksum_repair.h"
#include "platform/error.h"
#include "platform/native_file.h"
#include "toolbox/files/output_file.h"
#include "platform/whole_file.h"
#include "support/png_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const std::filesystem::path& path) { return platform::ReadWholeFile(platform::native::Utf8Path(path)); }

void WriteAll(const std::filesystem::path& path, const Bytes& bytes)
{
    toolbox::WriteWholeFile(platform::native::Utf8Path(path), bytes);
}

// Each byte is widened to 32 bits before its shift, so a high byte of 0x80 or more stays unsigned.
// The caller keeps at + 3 inside the file.
std::uint32_t GetU32(const Bytes& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16
         | std::uint32_t{bytes[at + 3]} << 24;
}

void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutU32BigEndian(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Where the first picture's fields lie in a well-formed file (see platform/pictures/picture_file.cpp).
struct FirstPicture {
    std::size_t NameLength = 12;
    std::size_t Name = 16;
    std::size_t Width, Height, Flag, PngLength, Png, End;

    // Only the name and the PNG vary in length, so two stored lengths fix all the offsets. With a
    // 4-byte name, Width is 20, Height 24, Flag 28, PngLength 32 and Png 36.
    explicit FirstPicture(const Bytes& file)
    {
        Width = Name + GetU32(file, NameLength);
        Height = Width + 4;
        // The flag is one byte, and the three colour bytes after it complete the group of four.
        Flag = Height + 4;
        PngLength = Flag + 4;
        Png = PngLength + 4;
        // One past the PNG's last byte, which is where the picture's checksum starts.
        End = Png + GetU32(file, PngLength);
    }
};

// Spoil changes the file in place and may shorten or empty it. The offsets it gets are those of
// the unspoiled file, so after a cut it may only write to fields that lie before the cut.
struct Variant {
    const char* Name;
    std::function<void(Bytes&, const FirstPicture&)> Spoil;
};

Bytes Cut(const Bytes& bytes, std::size_t size) { return Bytes(bytes.begin(), bytes.begin() + std::min(size, bytes.size())); }

// The names become part of the output file names, so two entries must not share one.
const Variant Variants[] = {
    {"empty", [](Bytes& b, const FirstPicture&) { b.clear(); }},
    {"magic-only", [](Bytes& b, const FirstPicture&) { b = Cut(b, 4); }},
    {"no-pictures", [](Bytes& b, const FirstPicture&) { b = Cut(b, 12); PutU32(b, 8, 0); }},
    {"count-without-pictures", [](Bytes& b, const FirstPicture&) { b = Cut(b, 12); }},
    {"wrong-magic", [](Bytes& b, const FirstPicture&) { b[3] = 'X'; }},
    {"version-3", [](Bytes& b, const FirstPicture&) { PutU32(b, 4, 3); }},
    {"version-1", [](Bytes& b, const FirstPicture&) { PutU32(b, 4, 1); }},
    {"too-many-pictures", [](Bytes& b, const FirstPicture&) { PutU32(b, 8, 4097); }},
    {"one-picture-more", [](Bytes& b, const FirstPicture&) { PutU32(b, 8, GetU32(b, 8) + 1); }},
    {"name-past-end", [](Bytes& b, const FirstPicture& p) { PutU32(b, p.NameLength, 0xfffffff0); }},
    {"name-not-utf8", [](Bytes& b, const FirstPicture& p) { if (p.Width > p.Name) b[p.Name] = 0xff; }},
    {"cut-in-name", [](Bytes& b, const FirstPicture& p) { b = Cut(b, p.Name + 1); }},
    {"pattern-width-0", [](Bytes& b, const FirstPicture& p) { PutU32(b, p.Width, 0); }},
    {"pattern-height-4097", [](Bytes& b, const FirstPicture& p) { PutU32(b, p.Height, 4097); }},
    {"pattern-1x1", [](Bytes& b, const FirstPicture& p) { PutU32(b, p.Width, 1); PutU32(b, p.Height, 1); }},
    {"transparent-flag-2", [](Bytes& b, const FirstPicture& p) { b[p.Flag] = 2; }},
    {"png-past-end", [](Bytes& b, const FirstPicture& p) { PutU32(b, p.PngLength, GetU32(b, p.PngLength) + 1); }},
    {"png-signature", [](Bytes& b, const FirstPicture& p) { b[p.Png + 1] = 'Q'; }},
    // The PNG header's width and height (big-endian, 16 bytes into the PNG): too large, then
    // larger than the pixel data it carries.
    {"sheet-9000-wide", [](Bytes& b, const FirstPicture& p) { PutU32BigEndian(b, p.Png + 16, 9000); }},
    {"sheet-taller-than-data", [](Bytes& b, const FirstPicture& p) { PutU32BigEndian(b, p.Png + 20, 8192); }},
    // One picture whose PNG stops half way, with lengths that agree.
    {"png-half", [](Bytes& b, const FirstPicture& p) {
         // Rounded down: a PNG of 101 bytes keeps its first 50.
         const std::size_t half = (p.End - p.Png) / 2;
         b = Cut(b, p.Png + half);
         PutU32(b, p.PngLength, static_cast<std::uint32_t>(half));
         // The cut also removes every later picture, so the count has to say one.
         PutU32(b, 8, 1);
     }},
    {"png-data-spoiled", [](Bytes& b, const FirstPicture& p) {
         // The signature takes 8 bytes, the header chunk 25, and the next chunk's length and type
         // 8 more, so 41 is the first byte of that chunk's data. Every seventh byte from there on
         // is changed, which leaves the PNG header intact.
         for (std::size_t at = p.Png + 41; at < p.End; at += 7) b[at] ^= 0x5a;
     }},
    {"one-byte-short", [](Bytes& b, const FirstPicture&) { b.pop_back(); }},
    {"byte-after-end", [](Bytes& b, const FirstPicture&) { b.push_back(0); }},
};

// One picture of a 4 x 2 sheet in 2 x 2 patterns, as a version 2 file with sound checksums.
Bytes FileOf(const test_support::PngForm& form, bool transparent)
{
    const Bytes png = test_support::BuildPng(form);
    // After the four magic bytes come version 2, a count of 1, a name length of 4 and the name, 20
    // bytes in all.
    Bytes file{'T', 'V', 'P', 'L', 2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 's', 'e', 'e', 'd'};
    // Only the low byte of each value is written, which is enough for pattern sizes below 256.
    for (const std::uint32_t value : {2u, 2u}) file.insert(file.end(), {static_cast<std::uint8_t>(value), 0, 0, 0});
    file.insert(file.end(), {static_cast<std::uint8_t>(transparent ? 1 : 0), 0xff, 0x00, 0xff});
    const auto size = static_cast<std::uint32_t>(png.size());
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    file.insert(file.end(), png.begin(), png.end());
    // The room must be there before the repair, which overwrites checksums in place and never
    // lengthens the file. The zeros added here are replaced by it.
    file.resize(file.size() + 8);  // the picture's checksum and the file's
    return fuzz_support::WithChecksumsRepaired(file);
}

// Builds the rows of a 4 x 2 sheet. bytesPerRow must agree with depth and colour type: four RGB
// pixels of 16 bits a sample take 4 * 3 * 2 = 24 bytes. An interlaced form has its rows laid out
// differently and replaces them afterwards.
test_support::PngForm Form(std::uint8_t depth, std::uint8_t colourType, std::size_t bytesPerRow,
                           std::vector<Bytes> extra = {}, std::uint8_t interlace = 0)
{
    test_support::PngForm form;
    form.Width = 4;
    form.Height = 2;
    form.Depth = depth;
    form.ColourType = colourType;
    form.Interlace = interlace;
    form.Extra = std::move(extra);
    for (int row = 0; row < 2; ++row) {
        // Each PNG row starts with its filter number, so row 0 uses filter 0 and row 1 filter 1.
        form.Rows.push_back(static_cast<std::uint8_t>(row));  // the filters None and Sub
        // The bytes differ along and between the rows: 0, 37, 74, 111 in the first and 101, 138,
        // 175, 212 in the second. Longer rows wrap at 256.
        for (std::size_t i = 0; i < bytesPerRow; ++i) form.Rows.push_back(static_cast<std::uint8_t>(37 * i + 101 * row));
    }
    return form;
}

// Make is called only when main reaches the entry, so an Error raised while building a file is
// caught and reported there.
struct SoundFile {
    const char* Name;
    std::function<Bytes()> Make;
};

// In grey-trns the transparent grey is 101, which the sheet does contain: the second row's first
// byte is 101, and Sub adds nothing to it at the left edge.
const SoundFile SoundFiles[] = {
    {"palette-trns", [] {
         // 256 palette entries make every 8-bit index valid, whatever the filters produce. The
         // tRNS chunk gives alpha to the first three entries only, and PNG treats the others as
         // opaque.
         return FileOf(Form(8, 3, 4, {test_support::PngChunk("PLTE", Bytes(3 * 256, 0x55)),
                                       test_support::PngChunk("tRNS", {0, 128, 255})}),
                       true);
     }},
    {"palette-2-bit", [] { return FileOf(Form(2, 3, 1, {test_support::PngChunk("PLTE", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})}), false); }},
    {"grey-1-bit", [] { return FileOf(Form(1, 0, 1), false); }},
    {"grey-trns", [] { return FileOf(Form(8, 0, 4, {test_support::PngChunk("tRNS", {0, 101})}), true); }},
    {"grey-alpha-16-bit", [] { return FileOf(Form(16, 4, 16), true); }},
    {"rgb-16-bit", [] { return FileOf(Form(16, 2, 24), false); }},
    {"rgba-interlaced", [] {
         // The passes of 4 x 2 that hold pixels: rows of 1, 1, 2 and 4 of them.
         test_support::PngForm form = Form(8, 6, 0, {}, 1);
         // The rows must follow the interlace passes, not the lines of the sheet. Passes without
         // pixels have no rows at all, not even a filter byte.
         form.Rows.clear();
         for (const int pixels : {1, 1, 2, 4}) {
             form.Rows.push_back(0);
             // Four bytes for each RGBA pixel, so the four rows hold 4, 4, 8 and 16 bytes after
             // their filter bytes.
             for (int i = 0; i < 4 * pixels; ++i) form.Rows.push_back(static_cast<std::uint8_t>(i * 29));
         }
         return FileOf(form, true);
     }},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tavrin-picture-seeds OUTPUT_DIR REAL.dxg [REAL.dxg ...]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    try {
        std::filesystem::create_directories(out);
        std::vector<Bytes> reals;
        for (int i = 2; i < argc; ++i) {
            reals.push_back(ReadAll(argv[i]));
            // Only the stem of the input's name is kept, so dir/a.dxg is written as real-a.dxg.
            WriteAll(out / ("real-" + std::filesystem::path(argv[i]).stem().string() + ".dxg"), reals.back());
        }
        const FirstPicture fields(reals.front());
        if (reals.front().size() < 16 || fields.End > reals.front().size()) {
            std::fprintf(stderr, "tavrin-picture-seeds: %s is not a well-formed picture file\n", argv[2]);
            return 1;
        }
        for (const Variant& variant : Variants) {
            // A fresh copy for each variant, so that each file carries one kind of damage and the
            // offsets in fields hold when Spoil starts.
            Bytes bytes = reals.front();
            variant.Spoil(bytes, fields);
            WriteAll(out / (std::string("broken-") + variant.Name + ".dxg"), bytes);
            // The repair returns files under 16 bytes and files of another version unchanged, so
            // for variants such as magic-only and version-3 both outputs hold the same bytes.
            WriteAll(out / (std::string("sound-") + variant.Name + ".dxg"), fuzz_support::WithChecksumsRepaired(bytes));
        }
        for (const SoundFile& file : SoundFiles) WriteAll(out / (std::string("form-") + file.Name + ".dxg"), file.Make());
    } catch (const platform::Error& error) {
        std::fprintf(stderr, "tavrin-picture-seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
