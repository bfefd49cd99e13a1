#include "platform/backends/web/pad_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::web;

// The standard mapping's 17 buttons, none pressed, and its four axes centred.
PadSnapshot StandardPad()
{
    PadSnapshot pad;
    pad.StandardMapping = true;
    pad.Axes.assign(4, 0.0);
    pad.ButtonValues.assign(17, 0.0);
    pad.ButtonsPressed.assign(17, false);
    return pad;
}

void Press(PadSnapshot& pad, std::size_t button, double value = 1.0)
{
    pad.ButtonsPressed[button] = true;
    pad.ButtonValues[button] = value;
}

dinput::DeviceValues Read(const PadSnapshot& pad)
{
    const PadCounts counts = CountsOf(pad);
    dinput::DeviceValues values(counts.Axes + counts.Buttons + counts.Hats, -1);
    ReadPad(pad, counts, values);
    return values;
}

// Value indexes of a standard pad: X, Y, Z, RX, RY, RZ, ten buttons, the hat.
constexpr std::size_t X = 0, Y = 1, Z = 2, RX = 3, RY = 4, RZ = 5, Button0 = 6, Hat = 16;

TEST(PadLayout, StandardPadReadsAsAKnownController)
{
    PadSnapshot pad = StandardPad();
    EXPECT_EQ(CountsOf(pad).Axes, 6);
    EXPECT_EQ(CountsOf(pad).Buttons, 10);
    EXPECT_EQ(CountsOf(pad).Hats, 1);
    dinput::DeviceValues centred = Read(pad);
    for (std::size_t i = 0; i < Hat; ++i) EXPECT_EQ(centred[i], 0) << i;
    EXPECT_EQ(static_cast<dinput::DWORD>(centred[Hat]), dinput::POV_CENTERED);

    pad.Axes = {1.0, -1.0, 0.5, -0.25};
    Press(pad, 6, 0.5);  // left trigger half down
    Press(pad, 7);       // right trigger
    const dinput::DeviceValues moved = Read(pad);
    EXPECT_EQ(moved[X], 32767);
    EXPECT_EQ(moved[Y], -32768);
    EXPECT_EQ(moved[RX], 16384);
    EXPECT_EQ(moved[RY], -8192);
    EXPECT_EQ(moved[Z], 16384);
    EXPECT_EQ(moved[RZ], 32767);
}

TEST(PadLayout, ButtonsInTheDesktopsOrder)
{
    // Standard buttons south, east, west, north, shoulders, back, start, sticks; triggers and the
    // d-pad are not buttons here.
    const std::size_t standard[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11};
    for (std::size_t n = 0; n < std::size(standard); ++n) {
        PadSnapshot pad = StandardPad();
        Press(pad, standard[n]);
        const dinput::DeviceValues values = Read(pad);
        for (std::size_t b = 0; b < 10; ++b) EXPECT_EQ(values[Button0 + b], b == n ? 0x80 : 0) << n << " " << b;
    }
}

// The keys dialog names each button by where it is: the place of the standard button it reads.
TEST(PadLayout, EachButtonNamedByItsPlace)
{
    const char* places[] = {"south", "east", "west", "north", "left-shoulder", "right-shoulder", "back", "start",
                            "left-stick", "right-stick"};
    for (int n = 0; n < 10; ++n) EXPECT_EQ(StandardButtonPlace(n), places[n]) << n;
    EXPECT_EQ(StandardButtonPlace(10), "");
    EXPECT_EQ(StandardButtonPlace(-1), "");
}

TEST(PadLayout, DpadFoldsIntoTheStickAndTheHat)
{
    const struct {
        std::vector<std::size_t> Pressed;  // 12 up, 13 down, 14 left, 15 right
        std::int32_t X, Y;  // with the stick's X at half right
        dinput::DWORD Pov;
    } cases[] = {
        {{12}, 16384, -32768, 0},
        {{15}, 32767, 0, 9000},
        {{12, 15}, 32767, -32768, 4500},
        {{13, 14}, -32768, 32767, 22500},
        {{14}, -32768, 0, 27000},
        // Opposite directions cancel: the stick's value stands.
        {{14, 15}, 16384, 0, dinput::POV_CENTERED},
    };
    for (const auto& c : cases) {
        PadSnapshot pad = StandardPad();
        pad.Axes[0] = 0.5;
        for (const std::size_t b : c.Pressed) Press(pad, b);
        const dinput::DeviceValues values = Read(pad);
        EXPECT_EQ(values[X], c.X) << c.Pressed.front();
        EXPECT_EQ(values[Y], c.Y) << c.Pressed.front();
        EXPECT_EQ(static_cast<dinput::DWORD>(values[Hat]), c.Pov) << c.Pressed.front();
    }
}

TEST(PadLayout, OtherPadsReadRaw)
{
    PadSnapshot pad;
    pad.Axes = {0.0, 1.0, -1.0, 0, 0, 0, 0, 0, 0.5, 0.5};
    pad.ButtonValues = {1.0, 0.0, 1.0};
    pad.ButtonsPressed = {true, false, true};
    const PadCounts counts = CountsOf(pad);
    EXPECT_EQ(counts.Axes, 8);
    EXPECT_EQ(counts.Buttons, 3);
    EXPECT_EQ(counts.Hats, 0);
    const dinput::DeviceValues values = Read(pad);
    EXPECT_EQ(values, (dinput::DeviceValues{0, 32767, -32768, 0, 0, 0, 0, 0, 0x80, 0, 0x80}));

    // A pad that reports fewer entries than it had reads them released and centred.
    pad.Axes.resize(1);
    pad.ButtonsPressed.resize(1);
    dinput::DeviceValues fewer(11, -1);
    ReadPad(pad, counts, fewer);
    EXPECT_EQ(fewer, (dinput::DeviceValues{0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0}));
}

}  // namespace
