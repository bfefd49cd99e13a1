/*
 * Feeds short texts to ReadSettings and compares the values, the complaints and the foreign mark
 * it returns with a table of exact expectations. A second test goes the other way: it writes
 * settings with SettingsText, reads that text back and wants the same values without a complaint,
 * so writer and reader have to change together. The last test looks up the table of key names in
 * both directions, from name to key and from key to name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/key_names.h"
#include "program/settings.h"
#include "support/cases.h"

// The settings file's reader: whatever it cannot use is named and keeps its default; a text that
// is no settings file at all is marked so that it is never written over.
namespace {

using program::ReadSettings;
using program::Settings;

// Takes the settings by value and returns the changed copy, so calls nest to set several keys: the
// inner call's result is where the outer one starts.
Settings WithKey(Settings settings, std::size_t slot, int key)
{
    settings.Keys[slot] = key;
    return settings;
}

// Complaints are compared whole, in order and to the letter, so rewording a message or reporting
// one line more fails its case. Foreign comes last and has a default, so that only texts refused
// as a whole need to spell it out.
struct Case {
    const char* Name;
    std::string Text;
    Settings Expected;
    std::vector<std::string> Complaints;
    bool Foreign = false;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

// Places in Settings::Keys, whose order these tests rely on: slot 0 is left, as the case with
// named keys shows.
constexpr std::size_t Fire = 4, Jump = 5;

// Fullscreen keeps its default here. Cases whose text says fullscreen = no expect this same value,
// which pins the default to off.
Settings Doubled()
{
    Settings settings;
    settings.ClientWidth = 512;
    settings.ClientHeight = 448;
    return settings;
}

// Fire has Z and jump has X by default, so this trades them. The line fire = X alone is refused as
// jump's key, yet with jump = Z after it both are taken: clashes have to be judged on the whole
// text, not as each line is read.
Settings Swapped()
{
    Settings settings = WithKey(WithKey(Settings{}, Fire, platform::VK_X), Jump, platform::VK_Z);
    settings.Buttons = {1, 0};
    return settings;
}

// The binary text gives its length because a plain literal would end at the zero byte: 9 bytes of
// section line, 15 of size line and 3 more make 27. Cut at 24, it would be a good settings file.
// The text over 64 KiB also starts with a usable size, 24 + 65536 = 65560 bytes in all, and still
// gives plain defaults: a foreign text is dropped whole.
const Case Cases[] = {
    {"empty", "", Settings{}, {}},
    {"only comments and blank lines", "# mine\n\n; also a comment\n   \n", Settings{}, {}},
    {"size and fullscreen", "[window]\nsize = 512x448\nfullscreen = no\n", Doubled(), {}},
    {"CRLF, a byte-order mark and spaces", "\xEF\xBB\xBF[window]\r\n  size=512x448  \r\n", Doubled(), {}},
    {"CR alone ends lines", "[window]\rsize = 512x448\rfullscreen = no\r", Doubled(), {}},
    {"a key by name in any case", "[keys]\njump = c\n", WithKey(Settings{}, Jump, 'C'), {}},
    {"named keys", "[keys]\nfire = LeftCtrl\njump = space\nleft = Numpad4\n",
     WithKey(WithKey(WithKey(Settings{}, Fire, platform::keys::LeftCtrl), Jump, platform::keys::Space), 0,
             platform::keys::Numpad0 + 4),
     {}},
    {"fire and jump swapped, keys and buttons", "[keys]\nfire = X\njump = Z\n[controller]\nfire = 1\njump = 0\n",
     Swapped(), {}},
    {"binary", std::string("[window]\nsize = 512x448\n\0\x01\x02", 27), Settings{}, {"not text: no settings file"}, true},
    {"not UTF-8", "[keys]\njump = \xC3\x28\n", Settings{}, {"not text: no settings file"}, true},
    {"over 64 KiB", "[window]\nsize = 512x448\n" + std::string(64 * 1024, '#'), Settings{},
     {"larger than 64 KiB: no settings file"}, true},
    {"unknown section and names", "[sound]\nvolume = 3\n[window]\ncolour = red\nsize = 512x448\n[keys]\nshoot = C\n",
     Doubled(),
     {"line 1: unknown section [sound]: its lines are left out", "line 4: unknown name \"colour\" in [window]",
      "line 7: unknown name \"shoot\" in [keys]"}},
    {"a key name that does not exist", "[keys]\njump = Hyper\nfire = F11\n", Settings{},
     {"line 2: no key is called \"Hyper\"; jump keeps its key", "line 3: no key is called \"F11\"; fire keeps its key"}},
    {"an escape sequence and a bidi override shown escaped", "[keys]\njump = \x1b[2J\n[\xe2\x80\xaesound]\n",
     Settings{},
     {"line 2: no key is called \"\\x1b[2J\"; jump keeps its key",
      "line 3: unknown section [U+202Esound]: its lines are left out"}},
    {"two actions on one key", "[keys]\nfire = C\njump = C\n", WithKey(Settings{}, Fire, 'C'),
     {"line 3: jump = C: that is fire's already; jump keeps X"}},
    {"a key another action has by default", "[keys]\nfire = X\n", Settings{},
     {"line 2: fire = X: that is jump's already; fire keeps Z"}},
    {"two buttons on one", "[controller]\nfire = 3\njump = 3\n",
     [] {
         Settings settings;
         // Fire, then jump. Fire's line comes first and takes 3; jump's is refused and falls back
         // to its default, 1.
         settings.Buttons = {3, 1};
         return settings;
     }(),
     {"line 3: jump = button 3: that is fire's already; jump keeps button 1"}},
    {"bad values", "[window]\nsize = huge\nfullscreen = maybe\n[controller]\nfire = 32\njump = -1\n", Settings{},
     {"line 2: size = huge is not a size such as 512x448 (1 to 8192 a side); the default is used",
      "line 3: fullscreen = maybe is not yes or no; the default is used",
      "line 5: fire = 32 is not a button number from 0 to 31; the default is used",
      "line 6: jump = -1 is not a button number from 0 to 31; the default is used"}},
    {"sizes out of range", "[window]\nsize = 0x224\n", Settings{},
     {"line 2: size = 0x224 is not a size such as 512x448 (1 to 8192 a side); the default is used"}},
    {"a name given twice", "[window]\nsize = 512x448\nsize = 256x224\n", Doubled(),
     {"line 3: size is given again; the first one is used"}},
    {"lines that are no settings", "size = 512x448\n[window\n[keys]\njump\n", Settings{},
     {"line 1: size comes before any section", "line 2: \"[window\" is not a section's [name]",
      "line 4: \"jump\" is not name = value"}},
};

class SettingsRead : public testing::TestWithParam<Case> {};

TEST_P(SettingsRead, UsesWhatItCanAndNamesTheRest)
{
    const Case& c = GetParam();
    const program::SettingsReading reading = ReadSettings(c.Text);
    EXPECT_EQ(reading.Values, c.Expected);
    EXPECT_EQ(reading.Complaints, c.Complaints);
    EXPECT_EQ(reading.Foreign, c.Foreign);
}

INSTANTIATE_TEST_SUITE_P(Texts, SettingsRead, testing::ValuesIn(Cases), CaseName());

TEST(SettingsText, ReadsBackAsTheSameSettingsWithoutComplaint)
{
    Settings dragged = Swapped();
    // No whole multiple of 256x224, so the size has to survive as two numbers, not as a scale.
    dragged.ClientWidth = 398;
    dragged.ClientHeight = 364;
    dragged.Fullscreen = true;
    // Replaces the keys from Swapped and keeps its buttons. The eight keys must differ from one
    // another, or the reader would complain of two actions on one key.
    dragged.Keys = {platform::keys::Numpad0 + 4, platform::keys::Numpad0 + 8, platform::keys::Numpad0 + 6,
                    platform::keys::Numpad0 + 2, platform::keys::LeftCtrl, platform::keys::Space, '1', '0'};
    for (const Settings& settings : {Settings{}, Doubled(), dragged}) {
        const program::SettingsReading reading = ReadSettings(program::SettingsText(settings));
        EXPECT_EQ(reading.Values, settings) << program::SettingsText(settings);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(reading.Complaints.empty()) << reading.Complaints.front();
    }
}

TEST(KeyNames, EachNameAndKeyOnce)
{
    // Two entries with one name but different keys, or one key under two names, fail here, as a
    // lookup can give back only one of them.
    for (const platform::KeyName& key : platform::KeyNames()) {
        EXPECT_EQ(platform::KeyByName(key.Name), key.VirtualKey) << key.Name;
        EXPECT_EQ(platform::NameOfKey(key.VirtualKey), key.Name);
    }
}

}  // namespace
