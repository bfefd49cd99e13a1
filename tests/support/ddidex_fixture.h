#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "input/Ddidex.h"
#include "platform/backends/headless/dinput_scripted.h"
#include "platform/backends/headless/headless.h"

// Halts that the component asked for, instead of ending the test program.
inline std::vector<std::string> RecordedHalts;
inline void RecordHalt(const std::string& report) { RecordedHalts.push_back(report); }

// The joystick component on the scripted devices, with the unit's switches reset, the debug log
// in a folder of the test's own (the system's program folder) and halts recorded.
class DdidexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ddidex::HaltOnErrorOn = Ddidex::DebugMessageOn = Ddidex::ExceptOnErrorOn = false;
        Ddidex::DebugCount = 0;
        RecordedHalts.clear();
        Ddidex::Halt = RecordHalt;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string folder = "tavrin-ddid-" + std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(folder.begin(), folder.end(), '/', '_');
        logFolder = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(logFolder);
        std::filesystem::create_directories(logFolder);
        system.ProgramFolderPath = logFolder.string();
    }

    void TearDown() override
    {
        component.reset();
        Ddidex::Halt = Ddidex::HaltProgram;
        std::filesystem::remove_all(logFolder);
    }

    // A new component with the given options, initialised.
    TDDIDEX& Open(TDDIDDebugOption option = {}, bool backGround = false, int deadZone = 30)
    {
        component = std::make_unique<TDDIDEX>("DDIDEX1", devices, &window, system);
        component->SetDebugOption(option);
        component->BackGround = backGround;
        component->DeadZone = deadZone;
        component->Loaded();
        return *component;
    }

    std::string Log() const
    {
        std::ifstream file(logFolder / "ddid.debug", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    bool LogExists() const { return std::filesystem::exists(logFolder / "ddid.debug"); }

    bool Called(const std::string& call) const
    {
        return std::find(devices.Calls.begin(), devices.Calls.end(), call) != devices.Calls.end();
    }
    // Calls whose name starts with prefix.
    int CallsOf(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& call : devices.Calls) count += call.starts_with(prefix);
        return count;
    }

    platform::headless::ScriptedDirectInput devices;
    platform::headless::HeadlessSystem system;
    int window = 0;  // stands for the owner window's handle
    std::unique_ptr<TDDIDEX> component;
    std::filesystem::path logFolder;
};
