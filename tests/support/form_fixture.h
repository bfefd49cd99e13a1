#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/Unit1.h"
#include "platform/backends/headless/headless.h"

// The game form on the headless platform, started from dataDir (the build directory, which holds
// image/, unless a test says otherwise).
class FormOnHeadless {
public:
    explicit FormOnHeadless(const std::filesystem::path& dataDir = TAVRIN_BINARY_DIR)
    {
        platform.Clock().CurrentFolderPath = dataDir.string();
        form = std::make_unique<TForm1>(platform);
    }

    // Raises the idle event until a frame has been presented (or the limit of calls is reached);
    // returns the number of calls it took.
    int IdleUntilFlip(int limit = 1000)
    {
        const int before = Screen().Flips;
        for (int calls = 1; calls <= limit; ++calls) {
            platform.Headless().IdleOnce();
            if (Screen().Flips != before) return calls;
        }
        return -1;
    }

    platform::headless::HeadlessDisplay& Screen() { return *platform.Screen(); }

    platform::headless::HeadlessPlatform platform;
    std::unique_ptr<TForm1> form;
};
