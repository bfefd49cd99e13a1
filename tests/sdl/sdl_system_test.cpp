/*
 * Checks that CurrentFolder names the process's working folder, by moving the process to a
 * temporary folder and looking up a file through the result.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/sdl/sdl_system.h"

namespace {

TEST(SdlSystem, CurrentFolderIsTheProcesssFolder)
{
    platform::sdl::SdlSystem system;
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path elsewhere = std::filesystem::temp_directory_path() / "tavrin-current-folder";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::current_path(elsewhere);
    const std::filesystem::path folder(system.CurrentFolder());
    // Moving back first means a relative answer such as "." would miss the marker.
    std::filesystem::current_path(before);
    // A file put there is found through the folder's name.
    std::ofstream(elsewhere / "marker").put('x');
    EXPECT_TRUE(std::filesystem::exists(folder / "marker")) << folder.string();
    std::filesystem::remove_all(elsewhere);
}

}  // namespace
