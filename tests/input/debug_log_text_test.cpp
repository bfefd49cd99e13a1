#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "input/Ddidex.h"
#include "platform/headless/headless.h"

namespace {

// A system whose files carry text in brackets, so the log shows whether it was asked.
class BracketingSystem : public platform::headless::HeadlessSystem {
public:
    std::string ToSystemText(const std::string& utf8) override { return "[" + utf8 + "]"; }
};

TEST(DebugLog, LinesAreWrittenInTheSystemsTextEncoding)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrin-log-text";
    std::filesystem::create_directories(folder);
    BracketingSystem system;
    Ddidex::DebugFolder = folder.string();
    Ddidex::DebugMessageOn = true;
    Ddidex::ExceptOnErrorOn = false;
    Ddidex::DebugCount = 0;
    Ddidex::HostSystem = &system;

    Ddidex::DebugOut("キーボード");

    Ddidex::HostSystem = nullptr;
    Ddidex::DebugMessageOn = false;
    Ddidex::DebugCount = 0;
    std::ostringstream text;
    {
        std::ifstream in(folder / "ddid.debug", std::ios::binary);
        text << in.rdbuf();
    }
    EXPECT_EQ(text.str(), "debug#00001 ... [キーボード]\r\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
