/*
 * Checks who owns the controller's Back and Start: the program, or the game once either is bound
 * to fire or jump. Each case gives the two bindings and the exact notes expected, and the
 * ownership answers are then derived from those notes, so the notes and ProgramHas cannot
 * disagree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program/controller_buttons.h"
#include "support/cases.h"

// The controller's Back rewinds and its Start pauses unless the player gave them to fire or jump;
// then one line each says so.
namespace {

using program::Bindings;

struct Case {
    const char* Name;
    Bindings Fire;
    Bindings Jump;
    std::vector<std::string> Notes;  // none: both are the program's
};

// Notes follow the controller's buttons, not the actions: with fire on 7 and jump on 6, the line
// about Back (6) comes first although it concerns jump. The lists are compared in order.
const Case Cases[] = {
    {"the defaults", {0}, {1}, {}},
    {"other buttons", {0, 5}, {8, 1}, {}},
    {"fire on Back", {6}, {1}, {"fire has the controller's Back (button 6): it no longer rewinds, Backspace does"}},
    {"jump on Start beside its own", {0}, {1, 7}, {"jump has the controller's Start (button 7): it no longer pauses, P does"}},
    {"both taken",
     {7},
     {6},
     {"jump has the controller's Back (button 6): it no longer rewinds, Backspace does",
      "fire has the controller's Start (button 7): it no longer pauses, P does"}},
};

class ProgramButtons : public testing::TestWithParam<Case> {};

TEST_P(ProgramButtons, AreTheProgramsUnlessTheBindingGaveThemAway)
{
    program::Settings settings;
    settings.Buttons = {GetParam().Fire, GetParam().Jump};
    const std::vector<std::string>& notes = GetParam().Notes;
    EXPECT_EQ(program::ProgramButtonNotes(settings), notes);
    // Searching for "Back" also matches "Backspace", which does no harm because that word appears
    // only in the note about Back.
    const auto told = [&](const char* name) {
        return std::any_of(notes.begin(), notes.end(), [&](const std::string& n) { return n.find(name) != std::string::npos; });
    };
    EXPECT_EQ(program::ProgramHas(settings, program::BackButton), !told("Back"));
    EXPECT_EQ(program::ProgramHas(settings, program::StartButton), !told("Start"));
}

INSTANTIATE_TEST_SUITE_P(Bindings, ProgramButtons, testing::ValuesIn(Cases), CaseName());

}  // namespace
