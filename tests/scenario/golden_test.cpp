/*
 * Plays scripts up to a chosen frame and compares the picture pixel for pixel with a stored PNG.
 * The cases come from a text file, so a new one needs a line there, its script and its picture,
 * but no code. On a mismatch a three-panel image is written to the build directory and its path is
 * put in the failure message.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/tavrin-replay/replay_session.h"
#include "support/cases.h"

namespace {

namespace fs = std::filesystem;

struct GoldenCase {
    std::string Name;
    int Width = 0, Height = 0;
    long Frame = 0;
    std::string Script;
};

std::vector<GoldenCase> ReadCases()
{
    std::vector<GoldenCase> cases;
    std::ifstream in(fs::path(TAVRIN_SOURCE_DIR) / "tests" / "golden" / "cases.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        GoldenCase c;
        std::string size;
        words >> c.Name >> size >> c.Frame >> c.Script;
        // A size such as 320x240 splits at index 3 into 320 and 240.
        const auto x = size.find('x');
        c.Width = std::stoi(size.substr(0, x));
        c.Height = std::stoi(size.substr(x + 1));
        cases.push_back(c);
    }
    return cases;
}

platform::Surface PlayedFrame(const GoldenCase& c)
{
    std::ifstream in(fs::path(TAVRIN_SOURCE_DIR) / "tests" / "scripts" / c.Script);
    replay::Session session(replay::ParseScript(in), {TAVRIN_BINARY_DIR, c.Width, c.Height});
    platform::Surface picture;
    // Each call overwrites the picture, so the one returned belongs to the last view the run hands
    // over.
    session.Run(c.Frame, [&](const replay::FrameView& view) { picture = view.Picture; });
    return picture;
}

bool LoadPng(const fs::path& path, platform::Surface& surface)
{
    int width = 0, height = 0, channels = 0;
    // The final 3 asks for RGB whatever the file holds, which the 3-byte steps below rely on.
    unsigned char* data = stbi_load(path.string().c_str(), &width, &height, &channels, 3);
    if (!data) return false;
    surface.Resize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = data + 3 * (static_cast<std::size_t>(y) * width + x);
            // Packs red, green and blue as 0xRRGGBB: bytes 0x12, 0x34, 0x56 become 0x123456.
            surface.Set(x, y, (platform::Pixel{p[0]} << 16) | (platform::Pixel{p[1]} << 8) | p[2]);
        }
    stbi_image_free(data);
    return true;
}

// Expected | actual | differing pixels in red, side by side.
fs::path WriteDiff(const std::string& name, const platform::Surface& expected, const platform::Surface& actual)
{
    // The larger of each dimension is taken so that pictures of different sizes both fit their
    // panels; the area one of them lacks stays black in its own panel and turns red in the third.
    const int width = std::max(expected.Width(), actual.Width());
    const int height = std::max(expected.Height(), actual.Height());
    std::vector<unsigned char> rgb(static_cast<std::size_t>(3 * width) * 3 * height, 0);
    auto put = [&](int panel, int x, int y, platform::Pixel p) {
        unsigned char* out = rgb.data() + 3 * (static_cast<std::size_t>(y) * 3 * width + panel * width + x);
        out[0] = static_cast<unsigned char>(p >> 16);
        out[1] = static_cast<unsigned char>(p >> 8);
        out[2] = static_cast<unsigned char>(p);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inE = x < expected.Width() && y < expected.Height();
            const bool inA = x < actual.Width() && y < actual.Height();
            if (inE) put(0, x, y, expected.At(x, y));
            if (inA) put(1, x, y, actual.At(x, y));
            const bool same = inE && inA && expected.At(x, y) == actual.At(x, y);
            // Matching pixels are dimmed to a quarter so the red stands out. The mask clears bits
            // shifted in from the neighbouring channel: 0xff8040 becomes 0x3f2010.
            put(2, x, y, same ? (expected.At(x, y) >> 2) & 0x3f3f3f : 0xff0000);
        }
    const fs::path dir = fs::path(TAVRIN_BINARY_DIR) / "golden-diff";
    fs::create_directories(dir);
    const fs::path path = dir / (name + ".png");
    stbi_write_png(path.string().c_str(), 3 * width, height, 3, rgb.data(), 3 * width * 3);
    return path;
}

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, FrameMatchesItsPicture)
{
    const GoldenCase& c = GetParam();
    platform::Surface expected;
    const fs::path file = fs::path(TAVRIN_SOURCE_DIR) / "tests" / "golden" / (c.Name + ".png");
    ASSERT_TRUE(LoadPng(file, expected)) << file << " is missing: run scripts/regenerate-golden";
    const platform::Surface actual = PlayedFrame(c);
    // The sizes are compared as well because 2x3 and 3x2 pictures hold equally many pixels.
    const bool same = expected.Width() == actual.Width() && expected.Height() == actual.Height()
                      && expected.Pixels() == actual.Pixels();
    if (!same) ADD_FAILURE() << c.Name << " differs; expected | actual | difference: " << WriteDiff(c.Name, expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Frames, Golden, testing::ValuesIn(ReadCases()), CaseName());

}  // namespace
