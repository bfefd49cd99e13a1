#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/ddidex_fixture.h"

// The steps of Initialize that report their failure, each made to fail in turn; the fault tests
// run them under the policies not covered here.

inline const std::string Code = "(Error Code(8004D000))";  // DIERR_GENERIC, the failure injected below

struct StepCase {
    const char* Title;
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

class FailingStep : public DdidexTest, public ::testing::WithParamInterface<StepCase> {
protected:
    void SetUp() override
    {
        DdidexTest::SetUp();
        devices.AddController("Plain Pad", false);
        for (const std::string& call : GetParam().Failing) devices.Fail(call, dinput::DIERR_GENERIC);
    }

    std::string Report() const { return GetParam().Text + Code; }
    std::string LogLine(int number) const
    {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "debug#%.5d ... ", number);
        return prefix + Report() + "\r\n";
    }
    // Whether a call on one of the untouched objects came after the failure.
    void ExpectUntouched() const
    {
        const auto failed = std::find(devices.Calls.begin(), devices.Calls.end(), GetParam().Failing.back());
        ASSERT_NE(failed, devices.Calls.end());
        for (auto call = failed + 1; call != devices.Calls.end(); ++call)
            for (const std::string& object : GetParam().Untouched) EXPECT_FALSE(call->starts_with(object)) << *call;
    }
    // Initialize went on to its last step: acquiring the devices that exist.
    void ExpectFinished() const
    {
        const std::vector<std::string>& untouched = GetParam().Untouched;
        const auto missing = [&](const char* object) {
            return std::find(untouched.begin(), untouched.end(), object) != untouched.end();
        };
        const std::string last = !missing("mouse.") ? "mouse.Acquire"
            : !missing("keyboard.")                 ? "keyboard.Acquire"
                                                    : GetParam().Failing.back();
        EXPECT_EQ(devices.Calls.back(), last);
    }
    void ExpectReads()
    {
        const StepCase& c = GetParam();
        EXPECT_EQ(component->ReadDevice(0), c.KeyboardReads);
        EXPECT_EQ(component->ReadDevice(1), c.MouseReads);
        EXPECT_EQ(component->ReadDevice(2), c.ControllerReads);
    }
};
