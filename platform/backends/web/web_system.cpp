/*
 * Reads key state from the input object and hands over the pending sleep flag once.
 */
#include "platform/backends/web/web_system.h"

#include "platform/backends/web/key_codes.h"

namespace platform::web {

std::int16_t WebSystem::GetKeyState(int virtualKey)
{
    const auto code = ScanCodeOfVirtualKey(virtualKey);
    // Down sets the sign bit, giving -32768; a key without a scan code reads as up.
    return code && input_.KeyDown(*code) ? static_cast<std::int16_t>(0x8000) : std::int16_t{0};
}

bool WebSystem::TakeSleep()
{
    const bool slept = slept_;
    slept_ = false;
    return slept;
}

}  // namespace platform::web
