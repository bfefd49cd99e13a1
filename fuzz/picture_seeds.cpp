// Writes the seed corpus of the picture-file fuzz target: the real picture files as they are, and
// broken files made from the first of them, each spoiling one field the way a damaged or foreign
// file would.
//
//   tavrin-picture-seeds OUTPUT_DIR REAL.dxg [REAL.dxg ...]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool WriteAll(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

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

// Where the first picture's fields lie in a well-formed file (see platform/picture_file.cpp).
struct FirstPicture {
    std::size_t NameLength = 12;
    std::size_t Name = 16;
    std::size_t Width, Height, Flag, PngLength, Png, End;

    explicit FirstPicture(const Bytes& file)
    {
        Width = Name + GetU32(file, NameLength);
        Height = Width + 4;
        Flag = Height + 4;
        PngLength = Flag + 4;
        Png = PngLength + 4;
        End = Png + GetU32(file, PngLength);
    }
};

struct Variant {
    const char* Name;
    std::function<void(Bytes&, const FirstPicture&)> Spoil;
};

Bytes Cut(const Bytes& bytes, std::size_t size) { return Bytes(bytes.begin(), bytes.begin() + std::min(size, bytes.size())); }

const Variant Variants[] = {
    {"empty", [](Bytes& b, const FirstPicture&) { b.clear(); }},
    {"magic-only", [](Bytes& b, const FirstPicture&) { b = Cut(b, 4); }},
    {"no-pictures", [](Bytes& b, const FirstPicture&) { b = Cut(b, 12); PutU32(b, 8, 0); }},
    {"count-without-pictures", [](Bytes& b, const FirstPicture&) { b = Cut(b, 12); }},
    {"wrong-magic", [](Bytes& b, const FirstPicture&) { b[3] = 'X'; }},
    {"version-2", [](Bytes& b, const FirstPicture&) { PutU32(b, 4, 2); }},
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
         const std::size_t half = (p.End - p.Png) / 2;
         b = Cut(b, p.Png + half);
         PutU32(b, p.PngLength, static_cast<std::uint32_t>(half));
         PutU32(b, 8, 1);
     }},
    {"png-data-spoiled", [](Bytes& b, const FirstPicture& p) {
         for (std::size_t at = p.Png + 41; at < p.End; at += 7) b[at] ^= 0x5a;
     }},
    {"one-byte-short", [](Bytes& b, const FirstPicture&) { b.pop_back(); }},
    {"byte-after-end", [](Bytes& b, const FirstPicture&) { b.push_back(0); }},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tavrin-picture-seeds OUTPUT_DIR REAL.dxg [REAL.dxg ...]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::vector<Bytes> reals;
    for (int i = 2; i < argc; ++i) {
        reals.push_back(ReadAll(argv[i]));
        const std::string name = "real-" + std::filesystem::path(argv[i]).stem().string() + ".dxg";
        if (reals.back().size() < 16 || !WriteAll(out / name, reals.back())) {
            std::fprintf(stderr, "tavrin-picture-seeds: cannot use %s\n", argv[i]);
            return 1;
        }
    }
    const FirstPicture fields(reals.front());
    if (fields.End > reals.front().size()) {
        std::fprintf(stderr, "tavrin-picture-seeds: %s is not a well-formed picture file\n", argv[2]);
        return 1;
    }
    for (const Variant& variant : Variants) {
        Bytes bytes = reals.front();
        variant.Spoil(bytes, fields);
        if (!WriteAll(out / (std::string("broken-") + variant.Name + ".dxg"), bytes)) {
            std::fprintf(stderr, "tavrin-picture-seeds: cannot write into %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
