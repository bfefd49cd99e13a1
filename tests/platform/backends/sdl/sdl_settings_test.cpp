/*
 * Checks which settings folder follows from XDG_CONFIG_HOME and HOME, and what becomes of a
 * mappings file handed to SDL. Each folder case runs with both variables replaced by scoped
 * guards, which put the old values back when the test body ends. The mapping tests work on real
 * files in the build folder and judge the outcome by the message that AddControllerMappings
 * returns.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/desktop.h"
#include "support/cases.h"
#include "support/sdl_dummy_fixture.h"

// Where the Linux program keeps its settings, and the controller mappings it hands to SDL.
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts back what it was.
class Environment {
public:
    Environment(const char* name, const char* value) : name_(name)
    {
        // The old value is copied at once, since the pointer from getenv need not stay valid after
        // the variable is changed below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment()
    {
        // No stored value means the variable did not exist, which differs from one set to an empty
        // string, so it is removed rather than blanked.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would put the old value back a second time, at the end of its own scope.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the callers here pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* Name;
    const char* ConfigHome;  // nullptr: not set
    const char* Home;
    std::string Folder;
};

class SettingsFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(SettingsFolder, FollowsTheBaseDirectoryRules)
{
    const FolderCase& c = GetParam();
    const Environment config("XDG_CONFIG_HOME", c.ConfigHome);
    const Environment home("HOME", c.Home);
    EXPECT_EQ(platform::SettingsFolder(), c.Folder);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SettingsFolder,
    testing::Values(FolderCase{"config home", "/cfg", "/home/p", "/cfg/tavrin"},
                    FolderCase{"home only", nullptr, "/home/p", "/home/p/.config/tavrin"},
                    FolderCase{"empty config home", "", "/home/p", "/home/p/.config/tavrin"},
                    FolderCase{"relative config home is ignored", "cfg", "/home/p", "/home/p/.config/tavrin"},
                    FolderCase{"neither", nullptr, nullptr, ""},
                    FolderCase{"relative home", nullptr, "home", ""}),
    CaseName());

using ControllerMappings = SdlDummyPlatform;

TEST_F(ControllerMappings, AFileOfMappingsReachesSdl)
{
    const fs::path file = fs::path(TAVRIN_BINARY_DIR) / "sdl-mappings-test.txt";
    constexpr const char* Guid = "03000000ad1b00000000000001000000";
    // SDL passes over entries whose platform field names another system, so this one counts only
    // where SDL reports Linux.
    std::ofstream(file) << "# a pad SDL does not know\n"
                        << Guid << ",Tavrin Test Pad,a:b2,b:b3,leftx:a0,lefty:a1,platform:Linux,\n";
    EXPECT_EQ(platform::AddControllerMappings(file.string()), "");
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(Guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Tavrin Test Pad"), std::string::npos) << mapping;
    // SDL allocates the returned string and leaves it to the caller to free.
    SDL_free(mapping);
    fs::remove(file);
}

// A file of a gigabyte (sparse: nothing is written) is refused from its size, never read.
TEST_F(ControllerMappings, AFileOverTheBoundIsNotRead)
{
    const fs::path file = fs::path(TAVRIN_BINARY_DIR) / "sdl-mappings-huge.txt";
    std::ofstream(file) << "";
    fs::resize_file(file, std::uint64_t{1} << 30);
    EXPECT_EQ(platform::AddControllerMappings(file.string()),
              "the file holds 1073741824 bytes, more than the 1024 KiB a mappings file may hold: not used");
    // Cut down to exactly the bound, the same file is accepted: the limit is inclusive, and a file
    // of zero bytes without a single mapping is no error.
    fs::resize_file(file, platform::MaxControllerMappingsSize);
    EXPECT_EQ(platform::AddControllerMappings(file.string()), "");
    fs::remove(file);
}

TEST_F(ControllerMappings, AFileThatCannotBeReadIsNamedNotFatal)
{
    EXPECT_NE(platform::AddControllerMappings((fs::path(TAVRIN_BINARY_DIR) / "no-such-mappings.txt").string()), "");
}

}  // namespace
