/*
 * Checks the settings as text with no file opened: ReadSettings turns a text into values and
 * complaints, SettingsText writes settings out whole, and UpdatedSettingsText puts changes into a
 * text that is already there. Two tables drive most of it, one pairing a text with its expected
 * reading, the other a text and a change with the expected new text. The small builders before the
 * tables all start from default Settings, so a row states only what differs from the defaults. The
 * last test checks the key names that the texts are written with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/key_names.h"
#include "program/settings.h"
#include "support/cases.h"

// The settings file's reader: whatever it cannot use is named and keeps its default; a text that
// is no settings file at all is marked so that it is never written over. The player's bindings
// win over the defaults; two of the player's own lines on one key: the later is refused.
namespace {

using program::Bindings;
using program::ReadSettings;
using program::Settings;

// Places in Settings::Keys, whose order is left, up, right, down, fire, jump, button2, button3.
// Settings::Buttons is counted on its own: 0 is fire and 1 is jump, so these constants must not
// index it.
constexpr std::size_t Left = 0, Fire = 4, Jump = 5, Button2 = 6;

// Takes the settings by value and returns them, so calls can be nested to set several slots: each
// call replaces the whole list of one slot and leaves the others alone. An empty list means the
// action has no key, which is not the same as its default.
Settings WithKeys(Settings settings, std::size_t slot, Bindings keys)
{
    settings.Keys[slot] = std::move(keys);
    return settings;
}

// One text and everything that reading it must give. Complaints are compared as a whole list, so
// their order and exact wording count, and a row with an empty list demands silence.
struct Case {
    const char* Name;
    std::string Text;
    Settings Expected;
    std::vector<std::string> Complaints;
    // Last and false by default, so only the rows whose text is refused as a whole need to give
    // it.
    bool NotASettingsFile = false;
};

// Twice the default 256x224 on each side. Fullscreen stays at its default, which is why a text
// saying "fullscreen = no" also reads as this.
Settings Doubled()
{
    Settings settings;
    settings.ClientWidth = 512;
    settings.ClientHeight = 448;
    return settings;
}

// Both slots have to be set: with only fire changed to X, jump would keep X as its default and the
// two would share a key. The same goes for the buttons, fire on 1 and jump on 0.
Settings Swapped()
{
    Settings settings = WithKeys(WithKeys(Settings{}, Fire, {platform::VK_X}), Jump, {platform::VK_Z});
    settings.Buttons = {Bindings{1}, Bindings{0}};
    return settings;
}

// The common layout on the letters: A and S were button2's and button3's, which do nothing yet.
Settings Wasd()
{
    Settings settings;
    settings.Keys = {Bindings{'A'}, Bindings{'W'}, Bindings{'D'}, Bindings{'S'}, Bindings{'J'},
                     Bindings{'K'}, Bindings{},    Bindings{}};
    return settings;
}

// Runs a change on default settings, for rows that touch more than one field. The parameter is a
// plain function pointer, so the lambdas given to it cannot capture; they can still use the slot
// constants, which are at namespace scope.
Settings With(void (*change)(Settings&))
{
    Settings settings;
    change(settings);
    return settings;
}

Settings Sounding(int volume, bool mute)
{
    Settings settings;
    settings.Volume = volume;
    settings.Mute = mute;
    return settings;
}

const Case Cases[] = {
    {"empty", "", Settings{}, {}},
    {"only comments and blank lines", "# mine\n\n; also a comment\n   \n", Settings{}, {}},
    {"size and fullscreen", "[window]\nsize = 512x448\nfullscreen = no\n", Doubled(), {}},
    {"CRLF, a byte-order mark and spaces", "\xEF\xBB\xBF[window]\r\n  size=512x448  \r\n", Doubled(), {}},
    {"CR alone ends lines", "[window]\rsize = 512x448\rfullscreen = no\r", Doubled(), {}},
    {"a key by name in any case", "[keys]\njump = c\n", WithKeys(Settings{}, Jump, {'C'}), {}},
    {"named keys", "[keys]\nfire = LeftCtrl\njump = space\nleft = Numpad4\n",
     WithKeys(WithKeys(WithKeys(Settings{}, Fire, {platform::VK_LCONTROL}), Jump, {platform::VK_SPACE}), Left,
              {platform::VK_NUMPAD0 + 4}),
     {}},
    {"fire and jump swapped, keys and buttons", "[keys]\nfire = X\njump = Z\n[controller]\nfire = 1\njump = 0\n",
     Swapped(), {}},
    {"the letters' layout takes A and S from the unused buttons without a word",
     "# mine\n[keys]\nleft = A\nup = W\nright = D\ndown = S\nfire = J\njump = K\n", Wasd(), {}},
    {"several keys for one action", "[keys]\nleft = Left, A\nfire = Z,J ,  Z\n[controller]\njump = 1, 3\n",
     With([](Settings& s) {
         // The keys stay in the order the line lists them.
         s.Keys[Left] = {platform::VK_LEFT, 'A'};
         // "Z,J ,  Z" gives two keys: spaces round the commas do not matter, and a key repeated
         // within its own line is dropped without a complaint.
         s.Keys[Fire] = {'Z', 'J'};
         // A is button2's default, and left has taken it. No complaint is expected, unlike the row
         // where fire takes X from jump, because button2 does nothing in the game yet.
         s.Keys[Button2] = {};
         // Index 1 is jump. Button 1 is its default, but a line replaces the default list, so it
         // has to be named again to be kept beside 3.
         s.Buttons[1] = {1, 3};
     }),
     {}},
    {"a default taken from an action the game uses", "[keys]\nfire = X\n",
     WithKeys(WithKeys(Settings{}, Fire, {platform::VK_X}), Jump, {}),
     {"line 2: fire takes X, jump's by default: jump has none now"}},
    {"a button taken from the other", "[controller]\nfire = 1\n",
     With([](Settings& s) { s.Buttons = {Bindings{1}, Bindings{}}; }),
     {"line 2: fire takes button 1, jump's by default: jump has none now"}},
    {"two of the player's lines on one key: the later refused", "[keys]\nfire = C\njump = C\n",
     WithKeys(Settings{}, Fire, {'C'}), {"line 3: jump = C: C is fire's already; jump keeps its default"}},
    {"a refused key in a list: the others taken", "[keys]\nfire = C\njump = C, V\n",
     WithKeys(WithKeys(Settings{}, Fire, {'C'}), Jump, {'V'}), {"line 3: jump = C, V: C is fire's already; jump takes V"}},
    {"every action on one key: the first line has it",
     "[keys]\nleft = Q\nup = Q\nright = Q\ndown = Q\nfire = Q\njump = Q\n", WithKeys(Settings{}, Left, {'Q'}),
     {"line 3: up = Q: Q is left's already; up keeps its default",
      "line 4: right = Q: Q is left's already; right keeps its default",
      "line 5: down = Q: Q is left's already; down keeps its default",
      "line 6: fire = Q: Q is left's already; fire keeps its default",
      "line 7: jump = Q: Q is left's already; jump keeps its default"}},
    {"two buttons on one", "[controller]\nfire = 3\njump = 3\n",
     With([](Settings& s) { s.Buttons[0] = {3}; }),
     {"line 3: jump = 3: button 3 is fire's already; jump keeps its default"}},
    {"an action bound to nothing", "[keys]\nfire =\n[controller]\njump = \n", Settings{},
     {"line 2: fire is bound to nothing; it keeps its default", "line 4: jump is bound to nothing; it keeps its default"}},
    {"none: an action on no key or button", "[keys]\nbutton2 = none\n[controller]\njump = none\n",
     With([](Settings& s) {
         // The word none empties the list and is accepted in silence; a line with nothing after
         // the equals sign, as in the row before, is a complaint and leaves the default in place.
         s.Keys[Button2] = {};
         s.Buttons[1] = {};
     }),
     {}},
    {"the pause key is the game's", "[keys]\njump = P\nfire = p, C\n", WithKeys(Settings{}, Fire, {'C'}),
     {"line 2: P is the game's pause key; jump does not take it", "line 3: p is the game's pause key; fire does not take it"}},
    {"a key name that does not exist", "[keys]\njump = Hyper\nfire = F11\nleft = Left, Meta\n", Settings{},
     {"line 2: no key is called \"Hyper\"; jump does not take it", "line 3: no key is called \"F11\"; fire does not take it",
      "line 4: no key is called \"Meta\"; left does not take it"}},
    {"an escape sequence and a bidi override shown escaped", "[keys]\njump = \x1b[2J\n[\xe2\x80\xaesound]\n",
     Settings{},
     {"line 2: no key is called \"\\x1b[2J\"; jump does not take it",
      "line 3: unknown section [U+202Esound]: its lines are left out"}},
    {"a controller button past the count", "[controller]\nfire = 32\njump = -1, 2\n",
     With([](Settings& s) { s.Buttons[1] = {2}; }),
     {"line 2: 32 is not a button number from 0 to 31; fire does not take it",
      "line 3: -1 is not a button number from 0 to 31; jump does not take it"}},
    {"speed, scaling, the pause on leaving and the input display",
     "[window]\nscaling = whole\n[game]\nspeed = 50\npause_when_unfocused = yes\ninput_display = yes\n",
     With([](Settings& s) {
         s.WindowScaling = program::Scaling::Whole;
         // The lowest speed that is taken; the next row's complaint lists all six.
         s.Speed = 50;
         s.PauseWhenUnfocused = true;
         s.InputDisplay = true;
     }),
     {}},
    {"speeds and scalings there are not", "[game]\nspeed = 0\nspeed = 300\n[window]\nscaling = maybe\n[game]\nspeed = 75\n",
     Settings{},
     {"line 2: speed = 0 is not 100, 90, 80, 70, 60 or 50; the default is used",
      "line 3: speed is given again; the first one is used",
      "line 5: scaling = maybe is not stretch or whole; the default is used",
      "line 7: speed is given again; the first one is used"}},
    {"a speed too high", "[game]\nspeed = 300\npause_when_unfocused = sometimes\ninput_display = on\n", Settings{},
     {"line 2: speed = 300 is not 100, 90, 80, 70, 60 or 50; the default is used",
      "line 3: pause_when_unfocused = sometimes is not yes or no; the default is used",
      "line 4: input_display = on is not yes or no; the default is used"}},
    {"binary", std::string("[window]\nsize = 512x448\n\0\x01\x02", 27), Settings{}, {"not text: no settings file"}, true},
    {"not UTF-8", "[keys]\njump = \xC3\x28\n", Settings{}, {"not text: no settings file"}, true},
    {"over 64 KiB", "[window]\nsize = 512x448\n" + std::string(64 * 1024, '#'), Settings{},
     {"larger than 64 KiB: no settings file"}, true},
    {"unknown section and names", "[music]\nvolume = 3\n[window]\ncolour = red\nsize = 512x448\n[keys]\nshoot = C\n",
     Doubled(),
     {"line 1: unknown section [music]: its lines are left out", "line 4: unknown name \"colour\" in [window]",
      "line 7: unknown name \"shoot\" in [keys]"}},
    {"volume and mute", "[sound]\nvolume = 0\nmute = yes\n", Sounding(0, true), {}},
    {"the loudest volume", "[sound]\nvolume = 100\n", Sounding(100, false), {}},
    {"bad sound values", "[sound]\nvolume = 101\nmute = off\n", Settings{},
     {"line 2: volume = 101 is not a number from 0 to 100; the default is used",
      "line 3: mute = off is not yes or no; the default is used"}},
    {"a volume that is no number", "[sound]\nvolume = loud\nvolume = 50\nlevel = 3\n", Settings{},
     {"line 2: volume = loud is not a number from 0 to 100; the default is used",
      "line 3: volume is given again; the first one is used", "line 4: unknown name \"level\" in [sound]"}},
    {"bad values", "[window]\nsize = huge\nfullscreen = maybe\n", Settings{},
     {"line 2: size = huge is not a size such as 512x448 (1 to 8192 a side); the default is used",
      "line 3: fullscreen = maybe is not yes or no; the default is used"}},
    {"sizes out of range", "[window]\nsize = 0x224\n", Settings{},
     {"line 2: size = 0x224 is not a size such as 512x448 (1 to 8192 a side); the default is used"}},
    {"a name given twice", "[window]\nsize = 512x448\nsize = 256x224\n", Doubled(),
     {"line 3: size is given again; the first one is used"}},
    {"lines that are no settings", "size = 512x448\n[window\n[keys]\njump\n", Settings{},
     {"line 1: size comes before any section", "line 2: \"[window\" is not a section's [name]",
      "line 4: \"jump\" is not name = value"}},
};

class SettingsRead : public testing::TestWithParam<Case> {};

// Values are compared whole, so a line that disturbs a setting it does not name fails the row as
// well.
TEST_P(SettingsRead, UsesWhatItCanAndNamesTheRest)
{
    const Case& c = GetParam();
    const program::SettingsReading reading = ReadSettings(c.Text);
    EXPECT_EQ(reading.Values, c.Expected);
    EXPECT_EQ(reading.Complaints, c.Complaints);
    EXPECT_EQ(reading.NotASettingsFile, c.NotASettingsFile);
}

INSTANTIATE_TEST_SUITE_P(Texts, SettingsRead, testing::ValuesIn(Cases), CaseName());

// Settings written whole and read again must be equal, with no complaint about the program's own
// text. This ties the writer to the reader: a value written in a form the reader refuses would
// come back as its default.
TEST(SettingsText, ReadsBackAsTheSameSettingsWithoutComplaint)
{
    Settings dragged = Swapped();
    dragged.ClientWidth = 398;
    dragged.ClientHeight = 364;
    dragged.Fullscreen = true;
    dragged.WindowScaling = program::Scaling::Whole;
    dragged.Speed = 70;
    dragged.PauseWhenUnfocused = true;
    dragged.Volume = 35;
    dragged.Mute = true;
    // Covers a list of two keys, numpad and named keys, a digit, and an action with no key. The
    // empty last slot has to be written out as bound to nothing: S, button3's default, is used by
    // no other action here, so a missing line would bring it back.
    dragged.Keys = {Bindings{platform::VK_NUMPAD0 + 4, platform::VK_LEFT}, Bindings{platform::VK_NUMPAD0 + 8},
                    Bindings{platform::VK_NUMPAD0 + 6}, Bindings{platform::VK_NUMPAD0 + 2},
                    Bindings{platform::VK_LCONTROL}, Bindings{platform::VK_SPACE}, Bindings{'1'}, Bindings{}};
    // Jump's empty list is the same case for the controller: fire holds 0 and 2, so button 1 is
    // free and would return as jump's default if nothing were written for it.
    dragged.Buttons = {Bindings{0, 2}, Bindings{}};
    for (const Settings& settings : {Settings{}, Doubled(), dragged, Wasd()}) {
        const program::SettingsReading reading = ReadSettings(program::SettingsText(settings));
        EXPECT_EQ(reading.Values, settings) << program::SettingsText(settings);
        // The message is evaluated only when the check fails, so front() is reached only when
        // there is a complaint to show.
        EXPECT_TRUE(reading.Complaints.empty()) << reading.Complaints.front();
    }
}

// The player's file written back: only what changed, in place, every other line as it was.
struct Update {
    const char* Name;
    std::string Text;
    // Applied to what Text reads as, not to the defaults, and without captures, as it is a plain
    // function pointer.
    void (*Change)(Settings&);
    std::string Expected;
};

// In the refused-line row "size = huge" reads as the default 256x224, so a width of 400 gives
// 400x224. It goes into the first size line, since the first is the one a reader uses; the second
// stays as it was. An action left without keys becomes "fire = none" instead of losing its line,
// because without the line the default would return. With nothing changed, even a line with a bad
// value comes back byte for byte.
const Update Updates[] = {
    {"nothing changed", "# mine\n[window]\nsize = bogus\n", [](Settings&) {}, "# mine\n[window]\nsize = bogus\n"},
    {"a size in place, comments and order kept",
     "# my keys\n[keys]\nleft = A ; mine\n\n[window]\n  size = 256x224\n# after\n",
     [](Settings& s) {
         // Width and height share one line, so both changes make a single edit. The line's leading
         // spaces stay, as do the comments and blank lines around it.
         s.ClientWidth = 400;
         s.ClientHeight = 350;
     },
     "# my keys\n[keys]\nleft = A ; mine\n\n[window]\n  size = 400x350\n# after\n"},
    {"a refused line set anew", "[window]\nsize = huge\nsize = 300x300\n",
     [](Settings& s) { s.ClientWidth = 400; },
     "[window]\nsize = 400x224\nsize = 300x300\n"},
    {"a name added after its section's last setting", "[window]\nsize = 256x224\n\n# keys below\n[keys]\njump = C\n",
     [](Settings& s) { s.Fullscreen = true; },
     "[window]\nsize = 256x224\nfullscreen = yes\n\n# keys below\n[keys]\njump = C\n"},
    {"a section added at the end, CRLF kept", "[keys]\r\njump = C",
     [](Settings& s) {
         // The text has no [game] section, so one is added at the end after a blank line, with the
         // CRLF the file already uses.
         s.Speed = 50;
         // The [keys] section is there, so the new line goes under its last setting. That line,
         // "jump = C", has no line end and must be given one first, or the two would run together.
         s.Keys[Fire] = {'V', 'B'};
     },
     "[keys]\r\njump = C\r\nfire = V, B\r\n\r\n[game]\r\nspeed = 50\r\n"},
    {"an empty file", "", [](Settings& s) { s.Fullscreen = true; }, "[window]\nfullscreen = yes\n"},
    {"an unbound action", "[keys]\nfire = Z\n", [](Settings& s) { s.Keys[Fire] = {}; }, "[keys]\nfire = none\n"},
};

class SettingsUpdate : public testing::TestWithParam<Update> {};

// Reads the text, changes a copy, writes the difference into the text and reads the result again.
TEST_P(SettingsUpdate, ChangesOnlyWhatChanged)
{
    const Update& c = GetParam();
    // Kept apart from the changed copy because UpdatedSettingsText is given both: a setting that
    // is equal in the two leaves its line alone.
    const Settings read = ReadSettings(c.Text).Values;
    Settings changed = read;
    c.Change(changed);
    const std::string written = program::UpdatedSettingsText(c.Text, read, changed);
    EXPECT_EQ(written, c.Expected);
    // The exact text is checked above; this shows that the edited line is also the one the reader
    // uses, which matters where a name stands in the file twice.
    Settings reread = ReadSettings(written).Values;
    EXPECT_EQ(reread.ClientWidth, changed.ClientWidth) << "the next run reads what changed";
    EXPECT_EQ(reread.Speed, changed.Speed);
    EXPECT_EQ(reread.Fullscreen, changed.Fullscreen);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsUpdate, testing::ValuesIn(Updates), CaseName());

// Looks up each entry in both directions. Two keys under one name, or two names for one key, would
// fail, as a lookup gives a single answer. The settings need this: bindings are written by name
// and must come back as the same key.
TEST(KeyNames, EachNameAndKeyOnce)
{
    for (const platform::KeyName& key : platform::KeyNames()) {
        EXPECT_EQ(platform::KeyByName(key.Name), key.VirtualKey) << key.Name;
        EXPECT_EQ(platform::NameOfKey(key.VirtualKey), key.Name);
    }
}

}  // namespace
