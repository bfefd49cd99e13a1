/*
 * Checks the exact bytes that the debug log writes to its file. LogOf sets the shared Ddidex
 * switches, writes the lines, resets the host system, the message switch and the count, and
 * returns the file's contents, so the tests only compare text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "input/Ddidex.h"
#include "platform/backends/headless/headless.h"
#include "platform/native_file.h"

namespace {

// A system whose files carry text in brackets, so the log shows whether it was asked.
class BracketingSystem : public platform::headless::HeadlessSystem {
public:
    std::string ToSystemText(const std::string& utf8) override { return "[" + utf8 + "]"; }
};

// The log's text after these lines, written into folder (made and removed again here).
std::string LogOf(const std::filesystem::path& folder, platform::System* system, std::initializer_list<const char*> lines)
{
    std::filesystem::create_directories(folder);
    Ddidex::DebugFolder = platform::native::Utf8Path(folder);
    Ddidex::DebugMessageOn = true;
    Ddidex::ExceptOnErrorOn = false;
    Ddidex::DebugCount = 0;
    Ddidex::HostSystem = system;

    for (const char* line : lines) Ddidex::DebugOut(line);

    // The system belongs to the calling test and dies with it, so the pointer must not outlive
    // this call.
    Ddidex::HostSystem = nullptr;
    Ddidex::DebugMessageOn = false;
    Ddidex::DebugCount = 0;
    std::ostringstream text;
    {
        // Binary mode keeps the line ends as written, and the inner block closes the file before
        // its folder is removed, which Windows can refuse while it is open.
        std::ifstream in(folder / "ddid.debug", std::ios::binary);
        text << in.rdbuf();
    }
    std::filesystem::remove_all(folder);
    return text.str();
}

TEST(DebugLog, LinesAreWrittenInTheSystemsTextEncoding)
{
    BracketingSystem system;
    EXPECT_EQ(LogOf(std::filesystem::temp_directory_path() / "tavrin-log-text", &system, {"キーボード"}),
              "debug#00001 ... [キーボード]\r\n");
}

TEST(DebugLog, GoesIntoAFolderWithBlanksAndJapaneseCharacters)
{
    EXPECT_EQ(LogOf(std::filesystem::temp_directory_path() / u8"ログ フォルダ", nullptr, {"first", "second"}),
              "debug#00001 ... first\r\ndebug#00002 ... second\r\n");
}

}  // namespace
