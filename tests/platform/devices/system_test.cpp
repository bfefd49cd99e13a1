#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backends/headless/headless.h"
#include "platform/native_file.h"
#include "platform/whole_file.h"

namespace {

namespace fs = std::filesystem;

// The desktop backends keep the system's own current folder (System::CurrentFolder; the headless
// backend replaces it with the folder the tests name). The game joins its picture paths to it as
// UTF-8, so a program started in a folder finds its data there, whatever the folder is called.
TEST(SystemFolder, AProgramStartedInAFolderFindsItsDataThere)
{
    platform::headless::HeadlessSystem system;
    const fs::path before = fs::current_path();
    const fs::path elsewhere = fs::temp_directory_path() / fs::path(u8"tavrin-起動フォルダー");
    fs::create_directories(elsewhere / "image");
    std::ofstream(elsewhere / "image" / "data.dxg", std::ios::binary) << "data";
    fs::current_path(elsewhere);
    const std::string folder = system.platform::System::CurrentFolder();
    fs::current_path(before);
    const fs::path data = platform::native::PathFromUtf8(folder) / "image" / "data.dxg";
    const auto bytes = platform::ReadWholeFile(platform::native::Utf8Path(data));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "data") << folder;
    fs::remove_all(elsewhere);
}

}  // namespace
