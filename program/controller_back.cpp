/*
 * One lookup finds which game button holds the controller's Back, and both the yes or no on
 * rewinding and the player's note come from it, so the two cannot disagree.
 */
#include "program/controller_back.h"

#include <algorithm>

namespace program {

namespace {

// The game button that has Back, or GameButtonCount for none.
std::size_t BackOwner(const Settings& settings)
{
    for (std::size_t button = 0; button < GameButtonCount; ++button) {
        const Bindings& bound = settings.Buttons[button];
        // With Back bound to both game buttons the lower index wins, so the note names one button.
        if (std::find(bound.begin(), bound.end(), BackButton) != bound.end()) return button;
    }
    return GameButtonCount;
}

}  // namespace

bool BackRewinds(const Settings& settings) { return BackOwner(settings) == GameButtonCount; }

std::string BackButtonNote(const Settings& settings)
{
    const std::size_t owner = BackOwner(settings);
    if (owner == GameButtonCount) return {};
    return std::string(ButtonSettings[owner]) + " has the controller's Back (button " + std::to_string(BackButton)
           + "): it no longer rewinds, Backspace does";
}

}  // namespace program
