#include <cstdio>
#include <exception>

#include "game/Unit1.h"
#include "platform/desktop.h"

int main()
{
    try {
        const auto platform = platform::CreateDesktopPlatform();
        TForm1 Form1(*platform);
        platform->App().Run();
        return 0;
    } catch (const std::exception& error) {
        // A failure before the message loop runs (no window, no font) ends the program with its text.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
