#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program/settings_file.h"
#include "support/cases.h"
#include "support/runner_fixture.h"

// The settings file on the disk: read whatever it holds without failing, each problem told once,
// written whole when the settings changed, and never written over when it could not be read.
namespace {

namespace fs = std::filesystem;
using runner_test::ReadAll;

class SettingsOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(TAVRIN_BINARY_DIR) / "settings-test" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    program::SettingsFile Open(const fs::path& folder)
    {
        return program::SettingsFile(folder.string(), [this](const std::string& line) { told_.push_back(line); });
    }
    void Put(const std::string& text)
    {
        std::ofstream(dir_ / "settings.ini", std::ios::binary) << text;
    }
    fs::path File() const { return dir_ / "settings.ini"; }

    static program::Settings Doubled()
    {
        program::Settings settings;
        settings.ClientWidth = 512;
        settings.ClientHeight = 448;
        return settings;
    }

    fs::path dir_;
    std::vector<std::string> told_;
};

TEST_F(SettingsOnDisk, AMissingFileAndFolderAreMadeWithWhatTheGameHad)
{
    program::SettingsFile settings = Open(dir_ / "config" / "tavrin");
    EXPECT_EQ(settings.Read(), program::Settings{});
    settings.Save(Doubled());
    EXPECT_TRUE(told_.empty());
    EXPECT_EQ(Open(dir_ / "config" / "tavrin").Read(), Doubled()) << "the next run starts with it";
    EXPECT_TRUE(told_.empty()) << told_.front();
}

TEST_F(SettingsOnDisk, AFileIsWrittenOnlyWhenTheSettingsChanged)
{
    Put("# the player's own comment\n[window]\nsize = 512x448\n");
    program::SettingsFile settings = Open(dir_);
    EXPECT_EQ(settings.Read(), Doubled());
    settings.Save(Doubled());
    EXPECT_EQ(ReadAll(File()), "# the player's own comment\n[window]\nsize = 512x448\n");
    settings.Save(program::Settings{});
    EXPECT_EQ(ReadAll(File()), program::SettingsText(program::Settings{}));
}

// Problems are told once each, with the path, and then that the file stays as it is.
TEST_F(SettingsOnDisk, AFileWithProblemsIsToldAndKept)
{
    const std::string text = "[window]\nsize = 512x448\n[keys]\njump = Hyper\n";
    Put(text);
    program::SettingsFile settings = Open(dir_);
    EXPECT_EQ(settings.Read(), Doubled()) << "what could be read is used";
    ASSERT_EQ(told_.size(), 2u);
    EXPECT_EQ(told_[0], File().string() + ": line 4: no key is called \"Hyper\"; jump keeps its key");
    EXPECT_NE(told_[1].find("leaves this file as it is"), std::string::npos) << told_[1];
    settings.Save(program::Settings{});
    EXPECT_EQ(ReadAll(File()), text);
    EXPECT_EQ(told_.size(), 2u) << "nothing more is told";
}

struct Damage {
    const char* Name;
    std::string Text;
};

class DamagedSettings : public SettingsOnDisk, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedSettings, AreDefaultsAndTheFileStays)
{
    Put(GetParam().Text);
    program::SettingsFile settings = Open(dir_);
    EXPECT_EQ(settings.Read(), program::Settings{});
    EXPECT_FALSE(told_.empty());
    settings.Save(Doubled());
    EXPECT_EQ(ReadAll(File()), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettings,
                         testing::Values(Damage{"binary", std::string("\x7F" "ELF\0\0\x01", 7)},
                                         Damage{"over 64 KiB", "[window]\nsize = 512x448\n" + std::string(70000, ' ')}),
                         CaseName());

// A file with any problem, whole or in one line: what could be read is used, each problem is
// told once with the file's path, then once that the file stays; saving other settings neither
// writes it nor tells more.
struct Problem {
    const char* Name;
    std::string Text;
    program::Settings Expected;
};

void PrintTo(const Problem& problem, std::ostream* os) { *os << problem.Name; }

program::Settings JumpOn(int key)
{
    program::Settings settings;
    settings.Keys[5] = key;
    return settings;
}

class FileWithProblems : public SettingsOnDisk, public testing::WithParamInterface<Problem> {};

TEST_P(FileWithProblems, IsToldOnceAndNeverWrittenOver)
{
    Put(GetParam().Text);
    program::SettingsFile settings = Open(dir_);
    EXPECT_EQ(settings.Read(), GetParam().Expected);
    ASSERT_FALSE(told_.empty());
    for (std::size_t i = 0; i < told_.size(); ++i) {
        EXPECT_TRUE(told_[i].starts_with(File().string() + ": ")) << told_[i];
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(told_[i], told_[j]) << "told twice";
    }
    EXPECT_TRUE(told_.back().ends_with("leaves this file as it is: mend it (or remove it) to keep new settings")
                || told_.back().ends_with("the file is left alone"))
        << told_.back();
    const std::size_t toldOnReading = told_.size();
    program::Settings changed = GetParam().Expected;
    changed.ClientWidth = 300;
    settings.Save(changed);
    EXPECT_EQ(ReadAll(File()), GetParam().Text);
    EXPECT_EQ(told_.size(), toldOnReading) << told_.back();
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileWithProblems,
    testing::Values(Problem{"binary", std::string("[keys]\njump = C\n\0\xFF", 18), program::Settings{}},
                    Problem{"not UTF-8", "[keys]\njump = C\nfire = \xC3\x28\n", program::Settings{}},
                    Problem{"over 64 KiB", "[keys]\njump = C\n#" + std::string(64 * 1024, '-') + "\n", program::Settings{}},
                    Problem{"unknown section", "[sound]\nvolume = 3\n[keys]\njump = C\n", JumpOn('C')},
                    Problem{"unknown name", "[keys]\njump = C\nshoot = V\n", JumpOn('C')},
                    Problem{"unknown key name", "[keys]\njump = C\nfire = Hyper\n", JumpOn('C')},
                    Problem{"two actions on one key", "[keys]\njump = C\nfire = C\n", JumpOn('C')},
                    Problem{"a line that is no setting", "[keys]\njump = C\nfire\n", JumpOn('C')}),
    CaseName());

// An empty file holds nothing to lose: the defaults, nothing told, and it is written once the
// settings change.
TEST_F(SettingsOnDisk, AnEmptyFileGivesTheDefaultsAndIsWrittenWhenTheyChange)
{
    Put("");
    program::SettingsFile settings = Open(dir_);
    EXPECT_EQ(settings.Read(), program::Settings{});
    settings.Save(program::Settings{});
    EXPECT_EQ(ReadAll(File()), "");
    settings.Save(Doubled());
    EXPECT_TRUE(told_.empty()) << told_.front();
    EXPECT_EQ(Open(dir_).Read(), Doubled());
}

TEST_F(SettingsOnDisk, AFolderWhereTheFileShouldBeIsToldAndLeftAlone)
{
    fs::create_directories(File() / "inside");
    program::SettingsFile settings = Open(dir_);
    EXPECT_EQ(settings.Read(), program::Settings{});
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_NE(told_[0].find("is a folder"), std::string::npos) << told_[0];
    settings.Save(Doubled());
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    EXPECT_EQ(told_.size(), 1u);
}

// A settings folder that cannot be made (a file in its way, a read-only place): the game goes on
// with the defaults and says once what is wrong: on reading when a file is in the way, on saving
// when the folder cannot be made.
TEST_F(SettingsOnDisk, AFolderThatCannotBeMadeIsToldWhenSaving)
{
    std::ofstream(dir_ / "config") << "a file";
    std::vector<fs::path> folders = {dir_ / "config" / "tavrin"};
#ifndef _WIN32
    folders.push_back("/proc/tavrin-settings-test");
#endif
    for (const fs::path& folder : folders) {
        told_.clear();
        program::SettingsFile settings = Open(folder);
        EXPECT_EQ(settings.Read(), program::Settings{});
        settings.Save(Doubled());
        ASSERT_EQ(told_.size(), 1u) << folder;
        EXPECT_TRUE(told_[0].find("is a file, not a folder") != std::string::npos
                    || told_[0].starts_with("cannot keep the settings in "))
            << told_[0];
        EXPECT_FALSE(fs::exists(folder));
    }
}

#ifndef _WIN32
// A settings folder that is there but takes no files (as /proc, even for root): the defaults,
// and the one failure told when saving.
TEST_F(SettingsOnDisk, AFolderThatTakesNoFilesIsToldWhenSaving)
{
    program::SettingsFile settings = Open("/proc");
    EXPECT_EQ(settings.Read(), program::Settings{});
    EXPECT_TRUE(told_.empty()) << told_.front();
    settings.Save(Doubled());
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_TRUE(told_[0].starts_with("cannot keep the settings in /proc/")) << told_[0];
    EXPECT_FALSE(fs::exists("/proc/settings.ini"));
}
#endif

TEST_F(SettingsOnDisk, NoFolderMeansNoFile)
{
    program::SettingsFile settings = Open("");
    settings.Save(Doubled());
    EXPECT_TRUE(told_.empty());
    EXPECT_TRUE(settings.ControllerMappings().empty());
}

TEST_F(SettingsOnDisk, ControllerMappingsBesideItAreFound)
{
    EXPECT_TRUE(Open(dir_).ControllerMappings().empty());
    std::ofstream(dir_ / "gamecontrollerdb.txt") << "# none\n";
    EXPECT_EQ(Open(dir_).ControllerMappings(), (dir_ / "gamecontrollerdb.txt").string());
}

}  // namespace
