#include <gtest/gtest.h>

#include <string>

#include "program/controller_back.h"
#include "support/cases.h"

// The controller's Back rewinds unless the player gave it to fire or jump; then one line says so.
namespace {

using program::Bindings;

struct Case {
    const char* Name;
    Bindings Fire;
    Bindings Jump;
    std::string Note;  // empty: Back rewinds
};

const Case Cases[] = {
    {"the defaults", {0}, {1}, ""},
    {"other buttons", {0, 5}, {7, 1}, ""},
    {"fire on Back", {6}, {1}, "fire has the controller's Back (button 6): it no longer rewinds, Backspace does"},
    {"jump on Back beside its own", {0}, {1, 6}, "jump has the controller's Back (button 6): it no longer rewinds, Backspace does"},
};

class BackButton : public testing::TestWithParam<Case> {};

TEST_P(BackButton, RewindsUnlessTheBindingGaveItAway)
{
    program::Settings settings;
    settings.Buttons = {GetParam().Fire, GetParam().Jump};
    EXPECT_EQ(program::BackButtonNote(settings), GetParam().Note);
    EXPECT_EQ(program::BackRewinds(settings), GetParam().Note.empty());
}

INSTANTIATE_TEST_SUITE_P(Bindings, BackButton, testing::ValuesIn(Cases), CaseName());

}  // namespace
