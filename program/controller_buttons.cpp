/*
 * Searches the game buttons' bindings for a controller button; finding no owner means the program
 * keeps it, and each program button that does have an owner yields one line of text.
 */
#include "program/controller_buttons.h"

#include <algorithm>

namespace program {

namespace {

// The game button that has the controller's button, or GameButtonCount for none.
std::size_t Owner(const Settings& settings, int button)
{
    // The count itself serves as "no owner", so a result must be compared with it before it
    // indexes ButtonSettings.
    for (std::size_t game = 0; game < GameButtonCount; ++game) {
        const Bindings& bound = settings.Buttons[game];
        if (std::find(bound.begin(), bound.end(), button) != bound.end()) return game;
    }
    return GameButtonCount;
}

}  // namespace

bool ProgramHas(const Settings& settings, int button) { return Owner(settings, button) == GameButtonCount; }

std::vector<std::string> ProgramButtonNotes(const Settings& settings)
{
    struct Work {
        int Button;
        const char* Name;
        const char* Lost;
    };
    constexpr Work Works[] = {{BackButton, "Back", "it no longer rewinds, Backspace does"},
                              {StartButton, "Start", "it no longer pauses, P does"}};
    std::vector<std::string> notes;
    // Notes follow the order of Works: with 6 and 7 both bound to jump, Back's line comes first.
    for (const Work& work : Works)
        if (const std::size_t owner = Owner(settings, work.Button); owner != GameButtonCount)
            notes.push_back(std::string(ButtonSettings[owner]) + " has the controller's " + work.Name + " (button "
                            + std::to_string(work.Button) + "): " + work.Lost);
    return notes;
}

}  // namespace program
