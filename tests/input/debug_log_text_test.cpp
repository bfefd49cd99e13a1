#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "input/Ddidex.h"
#include "platform/backends/headless/dinput_scripted.h"
#include "platform/backends/headless/headless.h"
#include "platform/native_file.h"

namespace {

// A system whose files carry text in brackets, so the log shows whether it was asked.
class BracketingSystem : public platform::headless::HeadlessSystem {
public:
    std::string ToSystemText(const std::string& utf8) override { return "[" + utf8 + "]"; }
};

// The log's text after these lines, written by a component on that system into folder, its
// program folder (made and removed again here).
std::string LogOf(const std::filesystem::path& folder, platform::headless::HeadlessSystem& system,
                  std::initializer_list<const char*> lines)
{
    std::filesystem::create_directories(folder);
    system.ProgramFolderPath = platform::native::Utf8Path(folder);
    platform::headless::ScriptedDirectInput devices;
    int window = 0;
    TDDIDEX ddid("DDIDEX1", devices, &window, system);
    ddid.SetDebugOption({dioDebugMessage});
    Ddidex::DebugCount = 0;

    for (const char* line : lines) ddid.DebugOut(line);

    ddid.SetDebugOption({});
    Ddidex::DebugCount = 0;
    std::ostringstream text;
    {
        std::ifstream in(folder / "ddid.debug", std::ios::binary);
        text << in.rdbuf();
    }
    std::filesystem::remove_all(folder);
    return text.str();
}

TEST(DebugLog, LinesAreWrittenInTheSystemsTextEncoding)
{
    BracketingSystem system;
    EXPECT_EQ(LogOf(std::filesystem::temp_directory_path() / "tavrin-log-text", system, {"キーボード"}),
              "debug#00001 ... [キーボード]\r\n");
}

TEST(DebugLog, GoesIntoAFolderWithBlanksAndJapaneseCharacters)
{
    platform::headless::HeadlessSystem system;
    EXPECT_EQ(LogOf(std::filesystem::temp_directory_path() / u8"ログ フォルダ", system, {"first", "second"}),
              "debug#00001 ... first\r\ndebug#00002 ... second\r\n");
}

}  // namespace
