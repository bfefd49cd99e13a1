#pragma once

#include <memory>
#include <string>

#include "platform/app.h"
#include "platform/dinput.h"
#include "platform/display.h"
#include "platform/system.h"

namespace platform {

// Everything the game gets from the machine, provided by one backend (SDL for the real program,
// headless for tests and the replay runner).
class Platform {
public:
    virtual ~Platform() = default;

    virtual Application& App() = 0;
    virtual System& Sys() = 0;
    virtual dinput::DirectInput& DInput() = 0;
    virtual std::unique_ptr<Display> CreateDisplay(const std::string& name) = 0;
};

}  // namespace platform
