/*
 * Plugs scripted controllers into a fake DirectInput, opens the component and checks which
 * controllers it holds, in which slots, and how it opens and releases them. Devices are numbered
 * with the keyboard at 0, the mouse at 1 and controller slot n at n + 2, so FFMarks and ReadDevice
 * take the slot plus two while JoyNames takes the slot itself. Controllers and scripted failures
 * have to be in place before Open, because the enumeration runs while the component opens. Many
 * checks compare the recorded call texts, so the wording and order of those calls matter here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ddidex_fixture.h"
#include "support/cases.h"

using namespace dinput;

namespace {

struct Plugged {
    std::string Name;
    bool ForceFeedback;
    // Defaults to true so that a row mentions it only for a controller that is known but
    // unplugged.
    bool Attached = true;
};

struct EnumerationCase {
    const char* Name;
    std::vector<Plugged> Controllers;
    // Slot by slot: which scripted controller it holds and whether it came in the first pass.
    std::vector<int> Slots;
    // Must be as long as Slots, since the test indexes both with the same slot number.
    std::vector<bool> Marks;
};

// Rows show the two passes at work. With a plain pad, a wheel with force feedback and a plain
// stick, the first pass takes controller 1 and the second adds 0 and 2, giving {1, 0, 2}. The
// second pass passes over names that are already marked: a plain "Rumble Pad" next to a
// force-feedback one of the same name gets no slot, although two marked ones both do.
const EnumerationCase EnumerationCases[] = {
    {"NoController", {}, {}, {}},
    {"OneForceFeedbackOpenedOnce", {{"Rumble Pad", true}}, {0}, {true}},
    {"TwoForceFeedbackOfOneModel", {{"Rumble Pad", true}, {"Rumble Pad", true}}, {0, 1}, {true, true}},
    {"PlainSharingAMarkedNameIsNotOpened", {{"Rumble Pad", false}, {"Rumble Pad", true}}, {1}, {true}},
    {"TwoPlainOfOneModelInOrder", {{"Plain Pad", false}, {"Plain Pad", false}}, {0, 1}, {false, false}},
    {"ForceFeedbackTakesTheLowestSlots",
     {{"Plain Pad", false}, {"Wheel", true}, {"Stick", false}},
     {1, 0, 2},
     {true, false, false}},
    {"DetachedIsNotEnumerated", {{"Gone", false, false}, {"Plain Pad", false}}, {1}, {false}},
};

class Enumeration : public DdidexTest, public ::testing::WithParamInterface<EnumerationCase> {};

TEST_P(Enumeration, FillsTheSlotsInPassOrder)
{
    const EnumerationCase& c = GetParam();
    for (const Plugged& plugged : c.Controllers) {
        auto& pad = devices.AddController(plugged.Name, plugged.ForceFeedback);
        // Set before Open, since an unplugged controller has to be missing from the enumeration
        // itself.
        pad.Attached = plugged.Attached;
    }
    // The dead zone is 0 here; the small X values used below, such as 1000, would otherwise read
    // as 0.
    TDDIDEX& ddid = Open({}, false, 0);

    ASSERT_EQ(ddid.JoyCount, static_cast<int>(c.Slots.size()));
    // An assertion that stops the test, because the loop below indexes JoyNames by slot.
    ASSERT_EQ(ddid.JoyNames.size(), c.Slots.size());
    for (std::size_t slot = 0; slot < c.Slots.size(); ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_EQ(ddid.JoyNames[slot], c.Controllers[c.Slots[slot]].Name);
        EXPECT_EQ(ddid.FFMarks[slot + 2], c.Marks[slot]);
        // The slot reads the controller it names: each one's X axis is its own number + 1.
        for (int n = 0; n < devices.ControllerCount(); ++n) devices.Controller(n).Axes[0] = 1000 * (n + 1);
        ASSERT_TRUE(ddid.ReadDevice(static_cast<int>(slot) + 2));
        // Identifies the controller by its data, which the name cannot do when two share a model.
        // If slot 0 holds controller 1, X reads 2000.
        EXPECT_EQ(ddid.State.lX, 1000 * (c.Slots[slot] + 1));
    }
    // Devices 0 and 1 are the keyboard and the mouse, so the marks of controllers start at index
    // 2.
    EXPECT_FALSE(ddid.FFMarks[0]);
    EXPECT_FALSE(ddid.FFMarks[1]);
    for (std::size_t device = c.Slots.size() + 2; device < ddid.FFMarks.size(); ++device) EXPECT_FALSE(ddid.FFMarks[device]);
    // The first number past the last filled slot: with three controllers, devices 2 to 4 read and
    // 5 fails.
    EXPECT_FALSE(ddid.ReadDevice(static_cast<int>(c.Slots.size()) + 2));
    // Each opened controller was created exactly once.
    EXPECT_EQ(CallsOf("dinput.CreateDevice(pad"), static_cast<int>(c.Slots.size()));
}

INSTANTIATE_TEST_SUITE_P(Ddidex, Enumeration, ::testing::ValuesIn(EnumerationCases), CaseName());

TEST_F(DdidexTest, NoControllerReadsNothing)
{
    TDDIDEX& ddid = Open();
    // Repeated because a failed read must leave the state at zero on later frames as well, not
    // just on the first.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(ddid.ReadDevice(2));
        EXPECT_EQ(ddid.State.lX, 0);
        TDDIDAxes axes{};
        ddid.GetAxes(axes);
        EXPECT_EQ(axes.X, 0);
        EXPECT_EQ(axes.Y, 0);
        EXPECT_FALSE(ddid.ButtonDown(0));
    }
}

// The recorded argument is the flag sum: 257 is DIEDFL_FORCEFEEDBACK (256) plus
// DIEDFL_ATTACHEDONLY (1), and 1 is the attached flag alone. The position in the call list gives
// the order of the passes.
TEST_F(DdidexTest, TheEnumerationRunsTheForceFeedbackPassFirst)
{
    Open();
    const auto first = std::find(devices.Calls.begin(), devices.Calls.end(), "dinput.EnumDevices(257)");
    const auto second = std::find(devices.Calls.begin(), devices.Calls.end(), "dinput.EnumDevices(1)");
    ASSERT_NE(first, devices.Calls.end());
    EXPECT_LT(first, second);
}

TEST_F(DdidexTest, ASeventeenthControllerIsNotOpened)
{
    // Only the last one, number 16, has force feedback. It takes slot 0, pads 0 to 14 fill slots 1
    // to 15, and pad 15 is left over.
    for (int n = 0; n < 17; ++n) devices.AddController("Pad " + std::to_string(n), n == 16);
    TDDIDEX& ddid = Open();
    EXPECT_EQ(ddid.JoyCount, 16);
    ASSERT_EQ(ddid.JoyNames.size(), 16u);
    // The force-feedback one came first; the last plain one found the slots full.
    EXPECT_EQ(ddid.JoyNames[0], "Pad 16");
    EXPECT_EQ(ddid.JoyNames[15], "Pad 14");
    EXPECT_FALSE(Called("dinput.CreateDevice(pad15)"));
    // Device 17 is slot 15, the last of the sixteen; 18 lies past the end.
    EXPECT_TRUE(ddid.ReadDevice(17));
    EXPECT_FALSE(ddid.ReadDevice(18));
    // Destroying the component shows that a full set of slots is released completely.
    component.reset();
    EXPECT_EQ(devices.LiveObjects(), 0);
}

// Exclusive is the level tried first on a controller. Shared is the level it falls back to, and
// the one the keyboard and mouse are given.
struct LevelCase {
    const char* Name;
    bool BackGround;
    DWORD Exclusive;
    DWORD Shared;
};

class CooperativeLevel : public DdidexTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CooperativeLevel, ARefusedExclusiveLevelFallsBackSilently)
{
    const LevelCase& c = GetParam();
    devices.AddController("Plain Pad", false);
    // Failures are matched by the recorded call text, so the flags must appear as a decimal
    // number. In the foreground case the exclusive level is 1 + 4 = 5 and the shared one 2 + 4 =
    // 6; refusing 5 leaves 6 to succeed.
    const std::string exclusive = "pad0.SetCooperativeLevel(" + std::to_string(c.Exclusive) + ")";
    devices.Fail(exclusive, DIERR_GENERIC);
    // With these options a reported failure would write a log line and throw. Open returning with
    // no log therefore proves that the refusal was not reported.
    TDDIDEX& ddid = Open({dioDebugMessage, dioExceptOnError}, c.BackGround);

    EXPECT_TRUE(Called(exclusive));
    EXPECT_TRUE(Called("pad0.SetCooperativeLevel(" + std::to_string(c.Shared) + ")"));
    EXPECT_TRUE(Called("keyboard.SetCooperativeLevel(" + std::to_string(c.Shared) + ")"));
    EXPECT_TRUE(Called("mouse.SetCooperativeLevel(" + std::to_string(c.Shared) + ")"));
    EXPECT_FALSE(LogExists());
    EXPECT_EQ(ddid.JoyCount, 1);
    EXPECT_TRUE(ddid.ReadDevice(2));
}

TEST_P(CooperativeLevel, AnAcceptedExclusiveLevelIsKept)
{
    const LevelCase& c = GetParam();
    devices.AddController("Plain Pad", false);
    Open({}, c.BackGround);
    EXPECT_TRUE(Called("pad0.SetCooperativeLevel(" + std::to_string(c.Exclusive) + ")"));
    EXPECT_FALSE(Called("pad0.SetCooperativeLevel(" + std::to_string(c.Shared) + ")"));
}

INSTANTIATE_TEST_SUITE_P(Ddidex, CooperativeLevel,
                         ::testing::Values(LevelCase{"ForeGround", false, DISCL_EXCLUSIVE | DISCL_FOREGROUND, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND},
                                           LevelCase{"BackGround", true, DISCL_EXCLUSIVE | DISCL_BACKGROUND, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND}),
                         CaseName());

// A failed creation uses up no slot: the second controller moves into slot 0, and nothing is
// logged or thrown although both options are on.
TEST_F(DdidexTest, AControllerThatCannotBeCreatedIsSkippedSilently)
{
    devices.AddController("Broken", false);
    devices.AddController("Plain Pad", false);
    devices.Fail("dinput.CreateDevice(pad0)", DIERR_GENERIC);
    TDDIDEX& ddid = Open({dioDebugMessage, dioExceptOnError});
    EXPECT_EQ(ddid.JoyCount, 1);
    EXPECT_EQ(ddid.JoyNames, std::vector<std::string>{"Plain Pad"});
    EXPECT_FALSE(LogExists());
}

TEST_F(DdidexTest, EveryAxisGetsTheFullRangeAndMissingAxesAreIgnored)
{
    auto& pad = devices.AddController("Two Axes", false);
    // Only X and Y exist on this pad. The range is still requested for eight axes, and the missing
    // ones must not raise even with dioExceptOnError.
    pad.AxisCount = 2;
    pad.Axes = {-32768, 32767};
    TDDIDEX& ddid = Open({dioExceptOnError}, false, 0);

    std::vector<std::string> ranges;
    for (const std::string& call : devices.Calls)
        if (call.starts_with("pad0.SetProperty")) ranges.push_back(call);
    // The numbers are byte offsets into DIJOYSTATE: eight 4-byte axis fields from lX at 0 to the
    // second slider at 28.
    EXPECT_EQ(ranges, (std::vector<std::string>{"pad0.SetProperty(0)", "pad0.SetProperty(4)", "pad0.SetProperty(8)",
                                                "pad0.SetProperty(12)", "pad0.SetProperty(16)", "pad0.SetProperty(20)",
                                                "pad0.SetProperty(24)", "pad0.SetProperty(28)"}));
    ASSERT_TRUE(ddid.ReadDevice(2));
    // Without the range the axes would read 0 .. 65535.
    EXPECT_EQ(ddid.State.lX, -32768);
    EXPECT_EQ(ddid.State.lY, 32767);
    EXPECT_EQ(ddid.State.lZ, 0);
}

TEST_F(DdidexTest, InitializeAgainReleasesWhatItOpened)
{
    devices.AddController("Rumble Pad", true);
    devices.AddController("Plain Pad", false);
    TDDIDEX& ddid = Open();
    const int opened = devices.LiveObjects();
    EXPECT_EQ(opened, 5);  // the input object, keyboard, mouse, two controllers
    // Unplugged between the two openings, so the count falls from 5 to 4. Objects kept from the
    // first opening would push it higher instead.
    devices.Controller(0).Attached = false;
    ddid.Initialize();
    EXPECT_EQ(devices.LiveObjects(), 4);
    EXPECT_EQ(ddid.JoyNames, std::vector<std::string>{"Plain Pad"});
    // Device 2 was the marked Rumble Pad before and is the plain one now, so the old mark has to
    // be cleared.
    EXPECT_FALSE(ddid.FFMarks[2]);
}

TEST_F(DdidexTest, DestroyReleasesEverythingInOrder)
{
    devices.AddController("Rumble Pad", true);
    devices.AddController("Plain Pad", false);
    Open();
    // Drops the calls made while opening, leaving just the teardown to compare.
    devices.Calls.clear();
    component.reset();
    // The order is part of the check: a device is unacquired before its release, and the input
    // object goes last, after the devices created from it.
    EXPECT_EQ(devices.Calls,
              (std::vector<std::string>{"keyboard.Unacquire", "keyboard.Release", "mouse.Unacquire", "mouse.Release",
                                        "pad0.Unacquire", "pad0.Release", "pad1.Unacquire", "pad1.Release",
                                        "dinput.Release"}));
    EXPECT_EQ(devices.LiveObjects(), 0);
}

TEST_F(DdidexTest, LoadedOpensOnlyWithAutoInitialize)
{
    // Built directly instead of through Open, so that AutoInitialize can be switched off before
    // Loaded runs.
    TDDIDEX ddid("DDIDEX1", devices, &window, system);
    ddid.AutoInitialize = false;
    ddid.Loaded();
    // Neither construction nor Loaded without AutoInitialize may touch DirectInput.
    EXPECT_TRUE(devices.Calls.empty());
    EXPECT_FALSE(ddid.ReadDevice(0));
    ddid.AutoInitialize = true;
    ddid.Loaded();
    EXPECT_TRUE(ddid.ReadDevice(0));
}

}  // namespace
