#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/backends/headless/headless.h"

namespace {

// The desktop backends' current folder is the system's own (System::CurrentFolder, which the
// headless backend replaces with the folder the tests name): it follows the process's folder.
TEST(SystemFolder, TheCurrentFolderIsTheProcesssFolder)
{
    platform::headless::HeadlessSystem system;
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path elsewhere = std::filesystem::temp_directory_path() / "tavrin-current-folder";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::current_path(elsewhere);
    const std::filesystem::path folder(system.platform::System::CurrentFolder());
    std::filesystem::current_path(before);
    // A file put there is found through the folder's name.
    std::ofstream(elsewhere / "marker").put('x');
    EXPECT_TRUE(std::filesystem::exists(folder / "marker")) << folder.string();
    std::filesystem::remove_all(elsewhere);
}

}  // namespace
