#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program/settings_file.h"
#include "support/cases.h"
#include "support/folder_names.h"
#include "support/small_disk.h"
#include "support/runner_fixture.h"

// The settings file on the disk: read whatever it holds without failing, each problem told once,
// what changed written into the player's own lines, and never written over when it could not be
// read, is a link or is read-only.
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
    EXPECT_EQ(ReadAll(File()), "# the player's own comment\n[window]\nsize = 256x224\n");
}

// Problems are told once each, with the path; the file is still the player's, written back with
// what changed.
TEST_F(SettingsOnDisk, AFileWithProblemsIsToldAndStillWrittenBack)
{
    Put("# mine\n[window]\nsize = 512x448\n[keys]\njump = Hyper\n");
    program::SettingsFile settings = Open(dir_);
    EXPECT_EQ(settings.Read(), Doubled()) << "what could be read is used";
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0], File().string() + ": line 5: no key is called \"Hyper\"; jump does not take it");
    program::Settings dragged = Doubled();
    dragged.ClientWidth = 400;
    dragged.ClientHeight = 350;
    settings.Save(dragged);
    EXPECT_EQ(ReadAll(File()), "# mine\n[window]\nsize = 400x350\n[keys]\njump = Hyper\n");
    EXPECT_EQ(told_.size(), 1u) << "nothing more is told";
}

struct Damage {
    const char* Name;
    std::string Text;
};

class DamagedSettings : public SettingsOnDisk, public testing::WithParamInterface<Damage> {};

// A text that is no settings file: the defaults, told once with the path and that the file stays,
// and saving other settings neither writes it nor tells more.
TEST_P(DamagedSettings, AreDefaultsAndTheFileStays)
{
    Put(GetParam().Text);
    program::SettingsFile settings = Open(dir_);
    EXPECT_EQ(settings.Read(), program::Settings{});
    ASSERT_FALSE(told_.empty());
    for (const std::string& line : told_) EXPECT_TRUE(line.starts_with(File().string() + ": ")) << line;
    EXPECT_TRUE(told_.back().ends_with("leaves this file as it is: mend it (or remove it) to keep new settings")
                || told_.back().ends_with("the file is left alone"))
        << told_.back();
    const std::size_t toldOnReading = told_.size();
    settings.Save(Doubled());
    EXPECT_EQ(ReadAll(File()), GetParam().Text);
    EXPECT_EQ(told_.size(), toldOnReading);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettings,
                         testing::Values(Damage{"binary", std::string("[keys]\njump = C\n\0\xFF", 18)},
                                         Damage{"not UTF-8", "[keys]\njump = C\nfire = \xC3\x28\n"},
                                         Damage{"over 64 KiB", "[keys]\njump = C\n#" + std::string(64 * 1024, '-') + "\n"}),
                         CaseName());

// The WASD layout of a new player: nothing told, and a later drag kept with the lines as they were.
TEST_F(SettingsOnDisk, TheLettersLayoutIsTakenAndKeptWithTheDraggedSize)
{
    const std::string mine = "# WASD, J fires, K jumps\n[keys]\nleft = A\nup = W\nright = D\ndown = S\nfire = J\njump = K\n";
    Put(mine);
    program::SettingsFile settings = Open(dir_);
    EXPECT_TRUE(told_.empty()) << told_.front();
    EXPECT_EQ(settings.Read().Keys[0], program::Bindings{'A'});
    EXPECT_TRUE(settings.Read().Keys[6].empty()) << "A is no longer button2's";
    program::Settings dragged = settings.Read();
    dragged.ClientWidth = 400;
    dragged.ClientHeight = 350;
    settings.Save(dragged);
    EXPECT_EQ(ReadAll(File()), mine + "\n[window]\nsize = 400x350\n");
    EXPECT_EQ(Open(dir_).Read(), dragged);
    EXPECT_TRUE(told_.empty()) << told_.front();
}

#ifndef _WIN32
// A link (a dotfile manager's, through two links too): the settings are written at the file it
// leads to, which is replaced whole, and the link stays a link. A read-only file is read, said
// once that the game cannot save, and never written.
TEST_F(SettingsOnDisk, ALinkIsWrittenThroughAndAReadOnlyFileNever)
{
    const std::string mine = "[window]\nsize = 512x448\n";
    fs::create_directories(dir_ / "dotfiles");
    std::ofstream(dir_ / "dotfiles" / "real.ini") << mine;
    fs::create_symlink("dotfiles/real.ini", dir_ / "middle.ini");
    fs::create_symlink("middle.ini", File());
    {
        program::SettingsFile settings = Open(dir_);
        EXPECT_EQ(settings.Read(), Doubled());
        EXPECT_TRUE(told_.empty()) << told_.front();
        program::Settings dragged = settings.Read();
        dragged.ClientWidth = 400;
        dragged.ClientHeight = 350;
        settings.Save(dragged);
        EXPECT_TRUE(fs::is_symlink(File()));
        EXPECT_TRUE(fs::is_symlink(dir_ / "middle.ini"));
        EXPECT_EQ(ReadAll(dir_ / "dotfiles" / "real.ini"), "[window]\nsize = 400x350\n");
        EXPECT_EQ(test_support::FolderNames(dir_ / "dotfiles"), std::vector<std::string>{"real.ini"}) << "nothing is left beside it";
        EXPECT_TRUE(told_.empty()) << told_.front();
    }
    fs::remove(File());
    told_.clear();
    Put(mine);
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read);
    program::SettingsFile settings = Open(dir_);
    EXPECT_EQ(settings.Read(), Doubled());
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0], File().string() + ": is read-only: the game cannot save settings in it");
    settings.Save(program::Settings{});
    EXPECT_EQ(ReadAll(File()), mine);
    EXPECT_EQ(told_.size(), 1u);
}

// A full disk: the game goes on, says once that it cannot save, and the old file stays.
TEST_F(SettingsOnDisk, AFullDiskIsToldOnceAndTheFileStays)
{
    const test_support::SmallDisk disk("64k");
    if (!disk.Ready()) GTEST_SKIP() << "no small file system can be mounted here";
    std::ofstream(disk / "settings.ini") << "[window]\nsize = 512x448\n";
    std::ofstream(disk / "filler", std::ios::binary) << std::string(200 * 1024, 'x');
    program::SettingsFile settings = Open(disk.Path());
    program::Settings changed = Doubled();
    for (int width : {300, 301}) {
        changed.ClientWidth = width;
        changed.Keys[4] = {'C', 'V', 'B', 'N'};
        settings.Save(changed);
    }
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_TRUE(told_[0].starts_with("cannot keep the settings in ")) << told_[0];
    EXPECT_EQ(ReadAll(disk / "settings.ini"), "[window]\nsize = 512x448\n");
}
#endif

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
