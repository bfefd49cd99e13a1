/*
 * Builds one table pairing key names with virtual-key codes and searches it in both directions.
 * The table is made on first use and never changes afterwards, so callers can hold the span for
 * the rest of the run. Both lookups walk it from the front and stop at the first match.
 */
#include "platform/devices/key_names.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/system.h"

namespace platform {

namespace {

std::vector<KeyName> MakeKeyNames()
{
    std::vector<KeyName> names = {
        {"Left", VK_LEFT},         {"Up", VK_UP},
        {"Right", VK_RIGHT},       {"Down", VK_DOWN},
        {"Space", VK_SPACE},       {"Enter", VK_RETURN},
        {"Tab", VK_TAB},           {"Backspace", VK_BACK},
        {"Insert", VK_INSERT},     {"Delete", VK_DELETE},
        {"Home", VK_HOME},         {"End", VK_END},
        {"PageUp", VK_PRIOR},      {"PageDown", VK_NEXT},
        {"LeftShift", VK_LSHIFT},  {"RightShift", VK_RSHIFT},
        {"LeftCtrl", VK_LCONTROL}, {"RightCtrl", VK_RCONTROL},
    };
    // A letter's or digit's virtual-key code equals its upper-case ASCII character, so one
    // character gives both name and code: 'Z' becomes "Z" with 90.
    for (char letter = 'A'; letter <= 'Z'; ++letter) names.push_back({std::string(1, letter), letter});
    for (char digit = '0'; digit <= '9'; ++digit) names.push_back({std::string(1, digit), digit});
    for (int digit = 0; digit <= 9; ++digit) names.push_back({"Numpad" + std::to_string(digit), VK_NUMPAD0 + digit});
    return names;
}

bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative values, which bytes
               // above 127 become where char is signed.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::span<const KeyName> KeyNames()
{
    static const std::vector<KeyName> names = MakeKeyNames();
    return names;
}

int KeyByName(std::string_view name)
{
    for (const KeyName& key : KeyNames())
        if (SameLetters(key.Name, name)) return key.VirtualKey;
    return 0;
}

std::string NameOfKey(int virtualKey)
{
    for (const KeyName& key : KeyNames())
        if (key.VirtualKey == virtualKey) return key.Name;
    return {};
}

}  // namespace platform
