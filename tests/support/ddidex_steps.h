#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "support/ddidex_fixture.h"
#include "support/cases.h"

// The steps of Initialize that report their failure, each made to fail in turn.

inline const std::string Code = "(Error Code(8004D000))";  // DIERR_GENERIC, the failure injected below

struct StepCase {
    const char* Name;
    std::vector<std::string> Failing;  // the calls made to fail; the last is the reported one
    std::string Text;
    // Objects that must not be touched once the step has failed.
    std::vector<std::string> Untouched;
    bool KeyboardReads;
    bool MouseReads;
    bool ControllerReads;
};

inline const StepCase StepCases[] = {
    {"CreateInput", {"DirectInput8Create"}, "DirectInputの作成に失敗しました", {"dinput.", "keyboard.", "mouse.", "pad0."},
     false, false, false},
    {"CreateKeyboard", {"dinput.CreateDevice(keyboard)"}, "DirectInputDevice(キーボード)の作成に失敗しました", {"keyboard."},
     false, true, true},
    {"KeyboardFormat", {"keyboard.SetDataFormat"}, "DirectInputDeviceのデータフォーマット(キーボード)の指定に失敗しました", {},
     false, true, true},
    {"KeyboardLevel", {"keyboard.SetCooperativeLevel(6)"}, "DirectInputDeviceの協調レベルの設定に失敗しました", {},
     true, true, true},
    {"CreateMouse", {"dinput.CreateDevice(mouse)"}, "DirectInputDevice(マウス)の作成に失敗しました", {"mouse."},
     true, false, true},
    {"MouseFormat", {"mouse.SetDataFormat"}, "DirectInputDeviceのデータフォーマット(マウス)の指定に失敗しました", {},
     true, false, true},
    {"MouseLevel", {"mouse.SetCooperativeLevel(6)"}, "DirectInputDeviceの協調レベルの設定に失敗しました", {},
     true, true, true},
    {"JoystickFormat", {"pad0.SetDataFormat"}, "DirectInputDeviceのデータフォーマット(ジョイスティック)の指定に失敗しました", {},
     true, true, false},
    {"JoystickLevel", {"pad0.SetCooperativeLevel(5)", "pad0.SetCooperativeLevel(6)"},
     "DirectInputDeviceの協調レベルの設定に失敗しました", {}, true, true, true},
};

// What a reported failure does under each debug option: a line in the log, an EDDID that leaves
// the step at once, an end of the program. The exception comes after the log line and before the
// halt, so with both it wins and the halt never comes.
struct Policy {
    const char* Name;
    TDDIDDebugOption Option;
    bool Logs;
    bool Raises;
    bool Halts;
};

inline const Policy Policies[] = {
    {"None", {}, false, false, false},
    {"Halt", {dioHaltOnError}, false, false, true},
    {"Log", {dioDebugMessage}, true, false, false},
    {"Raise", {dioExceptOnError}, false, true, false},
    {"LogAndHalt", {dioDebugMessage, dioHaltOnError}, true, false, true},
    {"RaiseAndHalt", {dioExceptOnError, dioHaltOnError}, false, true, false},
    {"LogAndRaise", {dioDebugMessage, dioExceptOnError}, true, true, false},
    {"Everything", {dioDebugMessage, dioExceptOnError, dioHaltOnError}, true, true, false},
};

// One failing step under one policy.
class FailingStep : public DdidexTest, public ::testing::WithParamInterface<std::tuple<StepCase, Policy>> {
protected:
    const StepCase& Step() const { return std::get<0>(GetParam()); }
    const Policy& Rule() const { return std::get<1>(GetParam()); }

    void SetUp() override
    {
        DdidexTest::SetUp();
        devices.AddController("Plain Pad", false);
        for (const std::string& call : Step().Failing) devices.Fail(call, dinput::DIERR_GENERIC);
    }

    std::string Report() const { return Step().Text + Code; }
    std::string LogLine(int number) const
    {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "debug#%.5d ... ", number);
        return prefix + Report() + "\r\n";
    }
    // Whether a call on one of the untouched objects came after the failure.
    void ExpectUntouched() const
    {
        const auto failed = std::find(devices.Calls.begin(), devices.Calls.end(), Step().Failing.back());
        ASSERT_NE(failed, devices.Calls.end());
        for (auto call = failed + 1; call != devices.Calls.end(); ++call)
            for (const std::string& object : Step().Untouched) EXPECT_FALSE(call->starts_with(object)) << *call;
    }
    // Initialize went on to its last step: acquiring the devices that exist.
    void ExpectFinished() const
    {
        const std::vector<std::string>& untouched = Step().Untouched;
        const auto missing = [&](const char* object) {
            return std::find(untouched.begin(), untouched.end(), object) != untouched.end();
        };
        const std::string last = !missing("mouse.") ? "mouse.Acquire"
            : !missing("keyboard.")                 ? "keyboard.Acquire"
                                                    : Step().Failing.back();
        EXPECT_EQ(devices.Calls.back(), last);
    }
    void ExpectReads()
    {
        const StepCase& c = Step();
        EXPECT_EQ(component->ReadDevice(0), c.KeyboardReads);
        EXPECT_EQ(component->ReadDevice(1), c.MouseReads);
        EXPECT_EQ(component->ReadDevice(2), c.ControllerReads);
    }
};
