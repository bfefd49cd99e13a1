/*
 * Builds the JSON by appending to a single string, in one pass: KeysText writes the actions with
 * their keys and buttons, then the speed and volume, and hands the end to Refusal. Both work from
 * the same list of actions, because the refusal names its action by index into it.
 */
#include "platform/backends/web/keys_text.h"

#include <string_view>
#include <vector>

#include "platform/devices/key_names.h"
#include "platform/backends/web/key_codes.h"
#include "platform/backends/web/pad_layout.h"

namespace platform::web {

namespace {

// Every name here comes from the program's own tables (settings names, key names, codes): plain
// ASCII letters and digits, nothing to escape. Written by appending, each piece once: the page's
// program stays small.
void Quoted(std::string& text, std::string_view name)
{
    text += '"';
    text += name;
    text += '"';
}

// No refusal writes null and returns before the object is opened; the other reasons only choose a
// word and share the text below.
void Refusal(std::string& text, const KeysRefusal& refusal, const std::vector<KeysDialogAction>& actions)
{
    const char* why = nullptr;
    switch (refusal.Why) {
    case KeysRefusal::Reason::None: text += "null"; return;
    case KeysRefusal::Reason::ProgramKey: why = "program-key"; break;
    case KeysRefusal::Reason::KeyTaken: why = "key-taken"; break;
    case KeysRefusal::Reason::LastKey: why = "last-key"; break;
    case KeysRefusal::Reason::ButtonTaken: why = "button-taken"; break;
    }
    text += "{\"why\": ";
    Quoted(text, why);
    // Key holds a button number for this reason and a virtual key for the others, so it is written
    // as a number or as a name.
    if (refusal.Why == KeysRefusal::Reason::ButtonTaken) {
        text += ", \"button\": ";
        text += std::to_string(refusal.Key);
    } else {
        text += ", \"key\": ";
        Quoted(text, NameOfKey(refusal.Key));
    }
    text += ", \"action\": ";
    // An index past the list gives an empty name instead of a read out of range.
    Quoted(text, refusal.Action < actions.size() ? actions[refusal.Action].Name : "");
    text += '}';
}

}  // namespace

std::string KeysText(const KeysDialog& keys)
{
    const std::vector<KeysDialogAction> actions = keys.Actions();
    std::string text = "{\"actions\": [";
    for (const KeysDialogAction& action : actions) {
        // The first element is known by its address, so the loop variable must stay a reference.
        if (&action != &actions.front()) text += ", ";
        text += "{\"name\": ";
        Quoted(text, action.Name);
        text += ", \"keys\": [";
        for (const int& key : action.Keys) {
            if (&key != &action.Keys.front()) text += ", ";
            text += "{\"name\": ";
            Quoted(text, NameOfKey(key));
            text += ", \"code\": ";
            Quoted(text, CodeOfVirtualKey(key));
            text += '}';
        }
        text += "], \"buttons\": [";
        for (const int& button : action.Buttons) {
            if (&button != &action.Buttons.front()) text += ", ";
            text += "{\"number\": ";
            text += std::to_string(button);
            text += ", \"place\": ";
            // Buttons numbered 10 and up have no place and get an empty string here.
            Quoted(text, StandardButtonPlace(button));
            text += '}';
        }
        text += "], \"hasButtons\": ";
        text += action.HasButtons ? "true}" : "false}";
    }
    text += "], \"speed\": ";
    text += std::to_string(keys.Speed());
    text += ", \"volume\": ";
    text += std::to_string(keys.Volume());
    text += ", \"refusal\": ";
    Refusal(text, keys.Refusal(), actions);
    text += '}';
    return text;
}

}  // namespace platform::web
