/*
 * Builds a still keys dialog from two fixed actions and one refusal, and compares the whole string
 * KeysText returns with the expected one. ActionsText is the part shared by the cases and stops
 * before the refusal; each case's Said supplies that last member and closes the object. Spacing
 * and member order therefore count as much as the values.
 */
#include "platform/backends/web/keys_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/system.h"
#include "support/cases.h"
#include "support/still_keys_dialog.h"

// The page's keys dialog reads this as JSON: a list with a separator between its items and none
// after the last, whatever the number of keys and buttons, and a refusal in the page's terms.
namespace {

using platform::KeysDialogAction;
using platform::KeysRefusal;

// The first action has empty lists and the second has three entries in each, so both ends of the
// separator rule are met. The refusals name an action by its index here: 1 gives "fire", 0 gives
// "left".
const std::vector<KeysDialogAction> Actions = {
    {"left", "左", {}, {}, false},
    {"fire", "撃つ", {'C', platform::VK_NUMPAD0 + 4, platform::VK_LCONTROL}, {0, 3, 12}, true},
};
const std::string ActionsText =
    R"({"actions": [{"name": "left", "keys": [], "buttons": [], "hasButtons": false}, )"
    R"({"name": "fire", "keys": [{"name": "C", "code": "KeyC"}, {"name": "Numpad4", "code": "Numpad4"}, )"
    R"({"name": "LeftCtrl", "code": "ControlLeft"}], "buttons": [{"number": 0, "place": "south"}, )"
    R"({"number": 3, "place": "north"}, {"number": 12, "place": ""}], "hasButtons": true}], "speed": 70, "volume": 70, )";

struct Case {
    const char* Name;
    KeysRefusal Refusal;
    std::string Said;
};

// The refusal's second value is a key code, written as a name (VK_LEFT gives "Left"), except for
// ButtonTaken, where 3 is written as a number under "button".
const Case Cases[] = {
    {"none", {}, R"("refusal": null})"},
    {"a key another action has", {KeysRefusal::Reason::KeyTaken, 'X', 1},
     R"("refusal": {"why": "key-taken", "key": "X", "action": "fire"}})"},
    {"the program's key", {KeysRefusal::Reason::ProgramKey, 'P', 0},
     R"("refusal": {"why": "program-key", "key": "P", "action": "left"}})"},
    {"the last key", {KeysRefusal::Reason::LastKey, platform::VK_LEFT, 0},
     R"("refusal": {"why": "last-key", "key": "Left", "action": "left"}})"},
    {"a button another action has", {KeysRefusal::Reason::ButtonTaken, 3, 1},
     R"("refusal": {"why": "button-taken", "button": 3, "action": "fire"}})"},
};

class KeysText : public testing::TestWithParam<Case> {};

TEST_P(KeysText, ListsEveryActionAndSaysTheRefusal)
{
    EXPECT_EQ(platform::web::KeysText(StillKeysDialog(Actions, GetParam().Refusal, 70)), ActionsText + GetParam().Said);
}

INSTANTIATE_TEST_SUITE_P(Page, KeysText, testing::ValuesIn(Cases), CaseName());

}  // namespace
