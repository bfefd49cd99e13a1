#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "game/Unit1.h"
#include "platform/desktop.h"
#include "program/options.h"
#include "program/version.h"

namespace {

constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

}  // namespace

int main(int argc, char** argv)
{
    program::Options options;
    try {
        options = program::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const program::UsageError& error) {
        std::fprintf(stderr, "tavrin: %s (%s)\n", error.what(), program::Usage);
        return ExitUsage;
    }
    if (options.Help) {
        std::fputs(program::Help, stdout);
        return 0;
    }
    if (options.Version) {
        std::puts("tavrin " TAVRIN_VERSION);
        return 0;
    }
    try {
        const auto platform = platform::CreateDesktopPlatform();
        TForm1 Form1(*platform);
        platform->App().Run();
        return 0;
    } catch (const std::exception& error) {
        // A failure before the message loop runs (no window, no font) ends the program with its text.
        std::fprintf(stderr, "%s\n", error.what());
        return ExitFailed;
    }
}
