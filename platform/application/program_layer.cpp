/*
 * Stores the overlay text and calls OverlayChanged only when it differs.
 */
#include "platform/program_layer.h"

#include <utility>

namespace platform {

void ProgramLayer::SetOverlay(std::string text)
{
    if (text == overlay_) return;
    overlay_ = std::move(text);
    OverlayChanged();
}

}  // namespace platform
