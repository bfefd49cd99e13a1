// Any bytes given to the picture-list reader either come back as pictures or raise Error. What it
// accepts must draw anywhere without touching memory outside the surfaces, and must write and read
// back as the same pictures. Each input is read as it is (mostly refused by its checksums) and,
// when it is a version-2 file, once more with its checksums repaired, so that what lies behind
// them is reached too.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz/checksum_repair.h"
#include "platform/display.h"
#include "platform/error.h"
#include "platform/pictures/picture_file.h"
#include "toolbox/picture_file/picture_file_write.h"

namespace {

// Sheets up to this many pixels are also written back; bigger ones only cost time.
constexpr std::size_t RoundTripPixels = std::size_t{1} << 20;

void DrawEverywhere(const platform::Picture& picture)
{
    platform::Surface dest(40, 24);
    const int count = picture.PatternCount();
    const int places[][2] = {{0, 0}, {-3, 5}, {37, -7}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}};
    for (const int pattern : {-1, 0, count / 2, count - 1, count, INT_MAX}) {
        for (const auto& place : places) {
            picture.Draw(dest, place[0], place[1], pattern);
            picture.DrawMirrored(dest, place[0], place[1], pattern);
        }
    }
}

bool Same(const platform::Picture& a, const platform::Picture& b)
{
    return a.Name == b.Name && a.PatternWidth == b.PatternWidth && a.PatternHeight == b.PatternHeight
        && a.Transparent == b.Transparent && a.Pixels.Width() == b.Pixels.Width()
        && a.Pixels.Height() == b.Pixels.Height() && a.Pixels.Pixels() == b.Pixels.Pixels();
}

void CheckRoundTrip(const std::vector<platform::Picture>& pictures)
{
    for (const platform::Picture& picture : pictures)
        if (picture.Pixels.Pixels().size() > RoundTripPixels) return;
    // An Error here is a fault: the writer refused what the reader accepted.
    const std::vector<platform::Picture> again = platform::ParsePictureFile(toolbox::EncodePictureFile(pictures));
    if (again.size() != pictures.size()) std::abort();
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (!Same(pictures[i], again[i])) std::abort();
}

void Read(std::span<const std::uint8_t> bytes)
{
    std::vector<platform::Picture> pictures;
    try {
        pictures = platform::ParsePictureFile(bytes);
    } catch (const platform::Error&) {
        return;
    }
    for (const platform::Picture& picture : pictures) DrawEverywhere(picture);
    CheckRoundTrip(pictures);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    Read(bytes);
    const std::vector<std::uint8_t> repaired = fuzz_support::WithChecksumsRepaired(bytes);
    if (!std::equal(repaired.begin(), repaired.end(), bytes.begin(), bytes.end())) Read(repaired);
    return 0;
}
