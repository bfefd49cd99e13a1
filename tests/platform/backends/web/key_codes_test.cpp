/*
 * Checks the translations between browser key strings, DirectInput scan codes, Windows virtual
 * keys and the program's own keys. Key positions such as "KeyZ" lead to scan codes, while the
 * character or name a key types leads to a program key, so the two kinds of string are not
 * interchangeable. The last test walks KeyNames() and closes the circle from virtual key to
 * position and back, with both ends agreeing on the scan code.
 */
#include "platform/backends/web/key_codes.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/devices/key_names.h"
#include "platform/dinput.h"
#include "platform/system.h"

namespace {

using namespace platform;
using namespace platform::web;

// The match is exact, case included: "KeyA" has a scan code, "keya" has none.
TEST(KeyCodes, BrowserKeyPositionsAsScanCodes)
{
    const struct {
        const char* Code;
        std::optional<std::uint8_t> ScanCode;
    } cases[] = {
        {"ArrowLeft", dinput::DIK_LEFT}, {"ArrowUp", dinput::DIK_UP},     {"ArrowRight", dinput::DIK_RIGHT},
        {"ArrowDown", dinput::DIK_DOWN}, {"KeyZ", dinput::DIK_Z},         {"KeyX", dinput::DIK_X},
        {"KeyA", dinput::DIK_A},         {"KeyS", dinput::DIK_S},         {"Numpad8", dinput::DIK_NUMPAD8},
        {"Digit0", dinput::DIK_0},       {"Space", dinput::DIK_SPACE},    {"Escape", dinput::DIK_ESCAPE},
        {"Backspace", dinput::DIK_BACK},
        {"KeyQ", dinput::DIK_Q},         {"KeyM", dinput::DIK_M},         {"ControlRight", dinput::DIK_RCONTROL},
        {"PageDown", dinput::DIK_NEXT},
        // Tab moves the page's focus; keys no game key may have stay the browser's.
        {"Tab", std::nullopt},           {"F5", std::nullopt},            {"AltLeft", std::nullopt},
        {"keya", std::nullopt},          {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ScanCodeOf(c.Code), c.ScanCode) << c.Code;
}

// The virtual key of a letter or digit is its ASCII capital or digit, so 'Q' and '7' stand for
// themselves, and the numpad digits count up from VK_NUMPAD0.
TEST(KeyCodes, VirtualKeysByPosition)
{
    const struct {
        int VirtualKey;
        std::optional<std::uint8_t> ScanCode;
    } cases[] = {
        {VK_LEFT, dinput::DIK_LEFT}, {VK_UP, dinput::DIK_UP}, {VK_RIGHT, dinput::DIK_RIGHT}, {VK_DOWN, dinput::DIK_DOWN},
        {VK_Z, dinput::DIK_Z},       {VK_X, dinput::DIK_X},   {VK_A, dinput::DIK_A},         {VK_S, dinput::DIK_S},
        {VK_BACK, dinput::DIK_BACK}, {'Q', dinput::DIK_Q},    {'7', dinput::DIK_7},          {VK_NUMPAD0 + 7, dinput::DIK_NUMPAD7},
        {VK_TAB, std::nullopt},      {0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ScanCodeOfVirtualKey(c.VirtualKey), c.ScanCode) << c.VirtualKey;
}

TEST(KeyCodes, ProgramKeysByWhatTheyType)
{
    // A letter counts in either case, so "p" and "P" both give P. The modifier flag overrides the
    // match: "F5" is reported alone but not with the flag set.
    const struct {
        const char* Key;
        bool WithModifier;
        std::optional<ProgramKey> Reported;
    } cases[] = {
        {"p", false, ProgramKey::P},     {"P", false, ProgramKey::P},         {"Pause", false, ProgramKey::Pause},
        {"F1", false, ProgramKey::F1},   {"F3", false, ProgramKey::F3},       {"F5", false, ProgramKey::F5},
        {"F6", false, ProgramKey::F6},   {"F8", false, ProgramKey::F8},       {"F9", false, ProgramKey::F9},
        {" ", false, ProgramKey::Space}, {"?", false, ProgramKey::Question},  {"[", false, ProgramKey::LeftBracket},
        {"Home", false, ProgramKey::Home},
        // Ctrl+F5 and the like stay the browser's; M is the page's sound switch; F2, F4 nobody's.
        {"F5", true, std::nullopt},      {"p", true, std::nullopt},           {"m", false, std::nullopt},
        {"F2", false, std::nullopt},     {"F4", false, std::nullopt},         {"", false, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramKeyOf(c.Key, c.WithModifier), c.Reported) << c.Key;
}

// The keys dialog on the page can give a game key any key the desktop can, but Tab; the game
// reads each at its own place.
TEST(KeyCodes, EveryBindableKeyButTabHasOnePlace)
{
    // Scan codes met so far; an insert that fails means two bindable keys would be read at the
    // same place.
    std::set<std::uint8_t> places;
    for (const KeyName& key : KeyNames()) {
        const std::string_view code = CodeOfVirtualKey(key.VirtualKey);
        // Tab leaves the loop early, because the checks below demand a position for each key that
        // reaches them.
        if (key.VirtualKey == VK_TAB) {
            EXPECT_EQ(code, "");
            continue;
        }
        ASSERT_NE(code, "") << key.Name;
        EXPECT_EQ(VirtualKeyOf(code), key.VirtualKey) << key.Name;
        const auto scanCode = ScanCodeOf(code);
        // This has to be an ASSERT: the value is dereferenced below, which an empty optional does
        // not allow.
        ASSERT_TRUE(scanCode) << key.Name;
        // Two routes must agree, one through the position string and one straight from the virtual
        // key; for 'Q' both end at DIK_Q.
        EXPECT_EQ(ScanCodeOfVirtualKey(key.VirtualKey), scanCode) << key.Name;
        EXPECT_TRUE(places.insert(*scanCode).second) << key.Name << " shares its scan code";
    }
    EXPECT_EQ(VirtualKeyOf("Escape"), 0) << "Escape is the window's";
    EXPECT_EQ(CodeOfVirtualKey(0), "");
}

}  // namespace
