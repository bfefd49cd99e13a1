/*
 * Translates the browser's key names into the game's scan codes and virtual keys and back, through
 * one table built on first use and searched from the top by code or by virtual key. The lookups by
 * position share that table and turn a miss into an empty or zero answer. ProgramKeyOf stands
 * apart: it matches the typed text against a table of its own, so one press of P can yield both a
 * scan code and a program key.
 */
#include "platform/backends/web/key_codes.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/dinput.h"
#include "platform/system.h"

namespace platform::web {

using namespace dinput;

namespace {

struct KeyPosition {
    std::string Code;  // KeyboardEvent.code
    std::uint8_t ScanCode;
    int VirtualKey;  // 0: no game key may have it
};

std::vector<KeyPosition> MakeKeyPositions()
{
    // Escape carries virtual key 0, so it has a scan code by position but cannot be found by
    // virtual key.
    std::vector<KeyPosition> keys = {
        {"Escape", DIK_ESCAPE, 0},
        {"Backspace", DIK_BACK, VK_BACK},
        {"Enter", DIK_RETURN, VK_RETURN},
        {"Space", DIK_SPACE, VK_SPACE},
        {"ArrowLeft", DIK_LEFT, VK_LEFT},
        {"ArrowUp", DIK_UP, VK_UP},
        {"ArrowRight", DIK_RIGHT, VK_RIGHT},
        {"ArrowDown", DIK_DOWN, VK_DOWN},
        {"Insert", DIK_INSERT, VK_INSERT},
        {"Delete", DIK_DELETE, VK_DELETE},
        {"Home", DIK_HOME, VK_HOME},
        {"End", DIK_END, VK_END},
        {"PageUp", DIK_PRIOR, VK_PRIOR},
        {"PageDown", DIK_NEXT, VK_NEXT},
        {"ShiftLeft", DIK_LSHIFT, VK_LSHIFT},
        {"ShiftRight", DIK_RSHIFT, VK_RSHIFT},
        {"ControlLeft", DIK_LCONTROL, VK_LCONTROL},
        {"ControlRight", DIK_RCONTROL, VK_RCONTROL},
    };
    // The letters' scan codes go by rows, not by the alphabet.
    constexpr std::uint8_t Letters[26] = {DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F, DIK_G, DIK_H, DIK_I,
                                          DIK_J, DIK_K, DIK_L, DIK_M, DIK_N, DIK_O, DIK_P, DIK_Q, DIK_R,
                                          DIK_S, DIK_T, DIK_U, DIK_V, DIK_W, DIK_X, DIK_Y, DIK_Z};
    // A letter's virtual key is its capital's character code: letter 25 gives "KeyZ", DIK_Z and
    // 90.
    for (int letter = 0; letter < 26; ++letter)
        keys.push_back({"Key" + std::string(1, static_cast<char>('A' + letter)), Letters[letter], 'A' + letter});
    constexpr std::uint8_t Digits[10] = {DIK_0, DIK_1, DIK_2, DIK_3, DIK_4, DIK_5, DIK_6, DIK_7, DIK_8, DIK_9};
    constexpr std::uint8_t Keypad[10] = {DIK_NUMPAD0, DIK_NUMPAD1, DIK_NUMPAD2, DIK_NUMPAD3, DIK_NUMPAD4,
                                         DIK_NUMPAD5, DIK_NUMPAD6, DIK_NUMPAD7, DIK_NUMPAD8, DIK_NUMPAD9};
    // The digit row and the keypad stay separate keys: digit 7 gives Digit7 with '7' and Numpad7
    // with VK_NUMPAD0 + 7.
    for (int digit = 0; digit < 10; ++digit) {
        keys.push_back({"Digit" + std::to_string(digit), Digits[digit], '0' + digit});
        keys.push_back({"Numpad" + std::to_string(digit), Keypad[digit], VK_NUMPAD0 + digit});
    }
    return keys;
}

const std::vector<KeyPosition>& KeyPositions()
{
    // Never changed after it is built, so the pointers and string views handed out from it stay
    // valid.
    static const std::vector<KeyPosition> keys = MakeKeyPositions();
    return keys;
}

const KeyPosition* AtCode(std::string_view code)
{
    for (const KeyPosition& key : KeyPositions())
        if (key.Code == code) return &key;
    return nullptr;
}

const KeyPosition* OfVirtualKey(int virtualKey)
{
    // Without this, 0 would find Escape, whose entry holds 0 for no virtual key.
    if (virtualKey == 0) return nullptr;
    for (const KeyPosition& key : KeyPositions())
        if (key.VirtualKey == virtualKey) return &key;
    return nullptr;
}

// The match is exact, so P is listed in both cases: Shift or Caps Lock changes the typed text.
constexpr std::array<std::pair<std::string_view, ProgramKey>, 17> ProgramKeys{{
    {" ", ProgramKey::Space},  {".", ProgramKey::Period}, {",", ProgramKey::Comma}, {"[", ProgramKey::LeftBracket},
    {"]", ProgramKey::RightBracket}, {"Home", ProgramKey::Home}, {"p", ProgramKey::P}, {"P", ProgramKey::P},
    {"Pause", ProgramKey::Pause}, {"?", ProgramKey::Question}, {"F1", ProgramKey::F1}, {"F3", ProgramKey::F3},
    {"F5", ProgramKey::F5}, {"F6", ProgramKey::F6}, {"F7", ProgramKey::F7}, {"F8", ProgramKey::F8},
    {"F9", ProgramKey::F9},
}};

}  // namespace

std::optional<ProgramKey> ProgramKeyOf(std::string_view key, bool withModifier)
{
    // Shift is not among the modifiers OnKey passes on, so a "?" typed with it still matches.
    if (withModifier) return std::nullopt;
    for (const auto& [name, programKey] : ProgramKeys)
        if (name == key) return programKey;
    return std::nullopt;
}

std::optional<std::uint8_t> ScanCodeOf(std::string_view code)
{
    const KeyPosition* key = AtCode(code);
    return key ? std::optional(key->ScanCode) : std::nullopt;
}

std::optional<std::uint8_t> ScanCodeOfVirtualKey(int virtualKey)
{
    const KeyPosition* key = OfVirtualKey(virtualKey);
    return key ? std::optional(key->ScanCode) : std::nullopt;
}

int VirtualKeyOf(std::string_view code)
{
    const KeyPosition* key = AtCode(code);
    return key ? key->VirtualKey : 0;
}

std::string_view CodeOfVirtualKey(int virtualKey)
{
    const KeyPosition* key = OfVirtualKey(virtualKey);
    return key ? std::string_view(key->Code) : std::string_view();
}

}  // namespace platform::web
