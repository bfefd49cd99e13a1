// Reading and writing the settings file's text; its sections, names and values, and what
// happens to a wrong file, are in docs/settings.md.
#include "program/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/devices/key_names.h"
#include "toolbox/text/escaped_text.h"
#include "toolbox/text/text_lines.h"
#include "toolbox/text/utf8.h"

namespace program {

namespace {

// The five named sections stand in the order of SectionNames, one place later because None is 0.
// Header adds 1 to an index and Unknown takes it off again: "sound" is index 4 and Section 5. A
// change to one list needs the same change in the other.
enum class Section { None, Window, Game, Keys, Controller, Sound, Unknown };

constexpr std::array<const char*, 5> SectionNames = {"window", "game", "keys", "controller", "sound"};

// The result is a view into the caller's text and lives only as long as that text. A carriage
// return counts as blank, so one left at the end of a line does not become part of a value.
std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The whole text must be the number: "90x", " 90" and an empty text are refused, since from_chars
// has to stop exactly at the end. A number too large for int comes back as an error, not as a
// wrapped value.
std::optional<int> Number(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return {};
    return value;
}

// Exact lower-case words only; anything else gives no value, which lets Flag tell a wrong word
// from "no".
std::optional<bool> YesNo(std::string_view text)
{
    if (text == "yes") return true;
    if (text == "no") return false;
    return {};
}

const char* YesNoText(bool on) { return on ? "yes" : "no"; }

// "512x448", each side 1 to MaxClientSide.
bool ReadSize(std::string_view text, Settings& settings)
{
    // Split at the first x, so "512x448x2" leaves "448x2" for the height and is refused. Both
    // sides are checked before either is stored: a bad height never leaves a new width beside the
    // default height.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto width = Number(text.substr(0, x), 1, MaxClientSide);
    const auto height = Number(text.substr(x + 1), 1, MaxClientSide);
    if (!width || !height) return false;
    settings.ClientWidth = *width;
    settings.ClientHeight = *height;
    return true;
}

// The position doubles as the action's slot in the bindings arrays. The comparison is
// case-sensitive, and -1 means not found.
int IndexOf(std::span<const char* const> names, std::string_view name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

std::string At(long line) { return "line " + std::to_string(line) + ": "; }

std::string ButtonText(int button) { return std::to_string(button); }
// Complaints say "button 3" where the file's own value says "3", hence two functions to pass as
// describe.
std::string ButtonName(int button) { return "button " + std::to_string(button); }

// The items of a list such as "Left, A", trimmed; none for an empty value.
std::vector<std::string_view> Items(std::string_view value)
{
    std::vector<std::string_view> items;
    if (value.empty()) return items;
    for (std::size_t at = 0;;) {
        const std::size_t comma = value.find(',', at);
        // An empty item is kept for the caller to refuse: "Left," ends with at equal to the size,
        // where substr still gives an empty view. The items are views into value.
        items.push_back(Trim(value.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
        if (comma == std::string_view::npos) return items;
        at = comma + 1;
    }
}

// The value of an action the player took every key or button from.
constexpr std::string_view NoBinding = "none";

// Writes a list in the form the reader takes back. No bindings become "none" and not an empty
// value, because the reader answers an empty value by keeping the default.
std::string ListText(const Bindings& bound, std::string (*describe)(int))
{
    if (bound.empty()) return std::string(NoBinding);
    std::string text;
    for (const int item : bound) text += (text.empty() ? "" : ", ") + describe(item);
    return text;
}

// One action's line of the player's: what it asks for, already checked one by one.
struct Asked {
    long Line = 0;  // 0: the player did not bind the action
    std::string Text;
    // Empty with Line above 0 means the player wrote "none", which is not the same as a line that
    // was never given.
    Bindings Wanted;
};

// The bindings of one kind (keys or controller buttons). The player's own lines are taken in
// their order, a binding that an earlier line took refused; the actions the player left alone
// keep their defaults, without the bindings the player gave to others.
template <std::size_t N>
void Resolve(std::array<Bindings, N>& bound, const std::array<Bindings, N>& defaults, std::array<Asked, N>& asked,
             const std::array<const char*, N>& names, std::size_t used, std::string (*describe)(int),
             std::vector<std::string>& complaints)
{
    // The first of two passes: the actions the player bound, which fill taken. The second gives
    // the others what is left of their defaults.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < N; ++i)
        if (asked[i].Line > 0) order.push_back(i);
    // The slots follow the order of names, not of the file, so they are sorted by line to let the
    // earlier line win a binding that two lines ask for.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return asked[a].Line < asked[b].Line; });
    // Who took each binding, and on which line.
    std::vector<std::pair<int, std::size_t>> taken;
    // The pointer goes into taken and is good only until the next push_back; both uses below are
    // done with it before anything is added.
    const auto owner = [&](int item) -> const std::pair<int, std::size_t>* {
        for (const auto& entry : taken)
            if (entry.first == item) return &entry;
        return nullptr;
    };
    for (const std::size_t action : order) {
        Asked& line = asked[action];
        Bindings kept;
        std::string refused;
        for (const int item : line.Wanted) {
            if (const auto* other = owner(item)) {
                if (other->second != action)
                    refused += (refused.empty() ? "" : "; ") + describe(item) + " is " + names[other->second] + "'s already";
                continue;
            }
            kept.push_back(item);
            taken.push_back({item, action});
        }
        if (!refused.empty()) {
            const std::string rest = kept.empty() ? std::string(names[action]) + " keeps its default"
                                                  : std::string(names[action]) + " takes " + ListText(kept, describe);
            complaints.push_back(At(line.Line) + names[action] + " = " + line.Text + ": " + refused + "; " + rest);
        }
        if (kept.empty() && !line.Wanted.empty())
            line.Line = 0;
        else
            bound[action] = kept;
    }
    // This has to wait until every line of the player's is in taken, or a default could keep a key
    // that a later line claims. Defaults are held only against the player's bindings, not against
    // each other, as they are not entered in taken.
    for (std::size_t action = 0; action < N; ++action) {
        if (asked[action].Line > 0) continue;
        Bindings kept;
        for (const int item : defaults[action]) {
            // An owner found here kept at least one binding, so its Line was not set back to 0 and
            // the complaint can name it.
            const auto* other = owner(item);
            if (other == nullptr) {
                kept.push_back(item);
                continue;
            }
            // A game key that does nothing yet gives its key up without a word.
            if (action < used)
                complaints.push_back(At(asked[other->second].Line) + names[other->second] + " takes "
                                     + describe(item) + ", " + names[action] + "'s by default: " + names[action]
                                     + " has none now");
        }
        bound[action] = kept;
    }
}

// Reads the text line by line; the bindings' lines are kept for resolving them once all are read.
class Reader {
public:
    // Starts out with the default values; a handler stores a value only once it has passed its
    // checks, so a refused line needs no undoing.
    SettingsReading Reading;
    // One place for each name in KeySettings, by the same index; Buttons goes with ButtonSettings
    // in the same way. Line fills these, and ReadSettings passes them to Resolve after the last
    // line.
    std::array<Asked, GameKeyCount> Keys;
    std::array<Asked, GameButtonCount> Buttons;

    void Line(long number, std::string_view text)
    {
        line_ = number;
        text = Trim(text);
        // A comment mark counts only at the start of a line. In "volume = 50 # low" the value is
        // "50 # low", which is refused as a number.
        if (text.empty() || text.front() == '#' || text.front() == ';') return;
        if (text.front() == '[') return Header(text);
        // The first = divides the line, so a value may itself hold the character: "name = =" has
        // the value "=".
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) return Complain("\"" + std::string(text) + "\" is not name = value");
        const std::string_view name = Trim(text.substr(0, equals));
        const std::string_view value = Trim(text.substr(equals + 1));
        switch (section_) {
        case Section::None: return Complain(std::string(name) + " comes before any section");
        // Header has already complained about the section, so its lines pass without a complaint
        // each.
        case Section::Unknown: return;
        case Section::Window: return Window(name, value);
        case Section::Game: return Game(name, value);
        case Section::Keys: return Key(name, value);
        case Section::Controller: return Button(name, value);
        case Section::Sound: return Sound(name, value);
        }
    }

private:
    // What the file holds is shown escaped: a complaint reaches the terminal.
    void Complain(const std::string& what) { Reading.Complaints.push_back(At(line_) + toolbox::EscapedText(what)); }
    // Only reports. The default stays in use because the caller has not stored anything.
    void BadValue(std::string_view name, std::string_view value, const std::string& expected)
    {
        Complain(std::string(name) + " = " + std::string(value) + " is not " + expected + "; the default is used");
    }
    void Unknown(std::string_view name)
    {
        // The index holds for the five named sections only; None and Unknown never get here, as
        // Line deals with them before it calls a section's handler.
        Complain("unknown name \"" + std::string(name) + "\" in [" + SectionNames[static_cast<int>(section_) - 1] + "]");
    }
    // The first line of a name counts; a later one is named.
    bool FirstTime(std::string_view name)
    {
        // The section's number goes in front, so the same name in two sections is no repeat, while
        // a section opened twice in the file still counts as one.
        const std::string key = std::to_string(static_cast<int>(section_)) + std::string(name);
        if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) {
            Complain(std::string(name) + " is given again; the first one is used");
            return false;
        }
        // Noted before the value is looked at: after "volume = loud", a later "volume = 50" is
        // still a repeat, and the default stays.
        seen_.push_back(key);
        return true;
    }

    void Header(std::string_view text)
    {
        // A header that is not closed must end the section before it, or the lines that follow
        // would be read as that section's settings.
        if (text.back() != ']') {
            section_ = Section::Unknown;
            return Complain("\"" + std::string(text) + "\" is not a section's [name]");
        }
        // At least two characters are certain here, as Line saw the [ in front and the ] was just
        // found at the back; "[" alone fails the test above. So size - 2 cannot go below zero.
        const std::string_view name = Trim(text.substr(1, text.size() - 2));
        const int index = IndexOf(SectionNames, name);
        section_ = index < 0 ? Section::Unknown : static_cast<Section>(index + 1);
        if (index < 0) Complain("unknown section [" + std::string(name) + "]: its lines are left out");
    }

    void Window(std::string_view name, std::string_view value)
    {
        Settings& values = Reading.Values;
        if (name == "size") {
            if (FirstTime(name) && !ReadSize(value, values))
                BadValue(name, value, "a size such as 512x448 (1 to " + std::to_string(MaxClientSide) + " a side)");
        } else if (name == "fullscreen") {
            if (FirstTime(name)) Flag(name, value, values.Fullscreen);
        } else if (name == "scaling") {
            if (!FirstTime(name)) return;
            if (value == "stretch")
                values.WindowScaling = Scaling::Stretch;
            else if (value == "whole")
                values.WindowScaling = Scaling::Whole;
            else
                BadValue(name, value, "stretch or whole");
        } else {
            Unknown(name);
        }
    }

    void Game(std::string_view name, std::string_view value)
    {
        Settings& values = Reading.Values;
        if (name == "speed") {
            if (!FirstTime(name)) return;
            const auto speed = Number(value, 1, 100);
            // Being in range is not enough, the number must also be one of Speeds: 75 passes
            // Number and is refused here.
            if (speed && std::find(Speeds.begin(), Speeds.end(), *speed) != Speeds.end())
                values.Speed = *speed;
            else
                BadValue(name, value, "100, 90, 80, 70, 60 or 50");
        } else if (name == "pause_when_unfocused") {
            if (FirstTime(name)) Flag(name, value, values.PauseWhenUnfocused);
        } else if (name == "input_display") {
            if (FirstTime(name)) Flag(name, value, values.InputDisplay);
        } else {
            Unknown(name);
        }
    }

    // flag is a reference into Reading.Values and is written only for a clear yes or no.
    void Flag(std::string_view name, std::string_view value, bool& flag)
    {
        if (const auto on = YesNo(value))
            flag = *on;
        else
            BadValue(name, value, "yes or no");
    }

    void Key(std::string_view name, std::string_view value)
    {
        const int slot = IndexOf(KeySettings, name);
        if (slot < 0) return Unknown(name);
        // FirstTime goes first, so that a repeated line cannot unbind what the first one bound.
        // "none" has to be the whole value; in "none, A" it is looked up as a key's name like any
        // other item.
        if (!FirstTime(name) || Unbound(Keys[static_cast<std::size_t>(slot)], value)) return;
        Bindings wanted;
        for (const std::string_view item : Items(value)) {
            // A bad item drops out with its own complaint and the rest of the list goes on. A key
            // named twice in one line is taken once, without a complaint.
            const int key = platform::KeyByName(item);
            if (key == 0)
                Complain("no key is called \"" + std::string(item) + "\"; " + std::string(name) + " does not take it");
            else if (std::find(ProgramKeys.begin(), ProgramKeys.end(), key) != ProgramKeys.end())
                Complain(std::string(item) + " is the game's pause key; " + std::string(name) + " does not take it");
            else if (std::find(wanted.begin(), wanted.end(), key) == wanted.end())
                wanted.push_back(key);
        }
        Ask(Keys[slot], name, value, std::move(wanted));
    }

    void Button(std::string_view name, std::string_view value)
    {
        const int slot = IndexOf(ButtonSettings, name);
        if (slot < 0) return Unknown(name);
        if (!FirstTime(name) || Unbound(Buttons[static_cast<std::size_t>(slot)], value)) return;
        Bindings wanted;
        for (const std::string_view item : Items(value)) {
            // The same path as Key, but items are plain numbers, and there is no reserved button
            // to refuse.
            const auto button = Number(item, 0, ControllerButtons - 1);
            if (!button)
                Complain(std::string(item) + " is not a button number from 0 to " + std::to_string(ControllerButtons - 1)
                         + "; " + std::string(name) + " does not take it");
            else if (std::find(wanted.begin(), wanted.end(), *button) == wanted.end())
                wanted.push_back(*button);
        }
        Ask(Buttons[slot], name, value, std::move(wanted));
    }

    // A line that leaves its action nothing is refused whole: the action keeps its default.
    void Ask(Asked& asked, std::string_view name, std::string_view value, Bindings wanted)
    {
        if (value.empty()) Complain(std::string(name) + " is bound to nothing; it keeps its default");
        if (wanted.empty()) return;
        // Escaped now because Resolve puts this text into its complaints directly, without passing
        // through Complain.
        asked = {line_, toolbox::EscapedText(std::string(value)), std::move(wanted)};
    }
    // "none": the player wants the action on no key or button at all.
    bool Unbound(Asked& asked, std::string_view value)
    {
        if (value != NoBinding) return false;
        // The line number with an empty Wanted is what makes Resolve bind nothing instead of
        // falling back to the default.
        asked = {line_, std::string(value), {}};
        return true;
    }

    void Sound(std::string_view name, std::string_view value)
    {
        Settings& values = Reading.Values;
        if (name == "volume") {
            if (!FirstTime(name)) return;
            if (const auto volume = Number(value, 0, 100))
                values.Volume = *volume;
            else
                BadValue(name, value, "a number from 0 to 100");
        } else if (name == "mute") {
            if (FirstTime(name)) Flag(name, value, values.Mute);
        } else {
            Unknown(name);
        }
    }

    Section section_ = Section::None;
    long line_ = 0;
    std::vector<std::string> seen_;
};

// Has the signature that the describe parameter of ListText and Resolve asks for.
std::string KeyName(int key) { return platform::NameOfKey(key); }

// One setting as the file writes it.
struct Entry {
    const char* Section;
    std::string Name;
    std::string Value;
};

// The one list of what is written and in which order. The entries of a section must stay together:
// both writers below start a new header whenever the section changes, so a split section would get
// two. UpdatedSettingsText also finds changes by comparing these texts.
std::vector<Entry> Entries(const Settings& settings)
{
    std::vector<Entry> entries = {
        {"window", "size", std::to_string(settings.ClientWidth) + "x" + std::to_string(settings.ClientHeight)},
        {"window", "fullscreen", YesNoText(settings.Fullscreen)},
        {"window", "scaling", settings.WindowScaling == Scaling::Whole ? "whole" : "stretch"},
        {"game", "speed", std::to_string(settings.Speed)},
        {"game", "pause_when_unfocused", YesNoText(settings.PauseWhenUnfocused)},
        {"game", "input_display", YesNoText(settings.InputDisplay)},
    };
    for (std::size_t i = 0; i < GameKeyCount; ++i) entries.push_back({"keys", KeySettings[i], KeyListText(settings.Keys[i])});
    for (std::size_t i = 0; i < GameButtonCount; ++i)
        entries.push_back({"controller", ButtonSettings[i], ButtonListText(settings.Buttons[i])});
    entries.push_back({"sound", "volume", std::to_string(settings.Volume)});
    entries.push_back({"sound", "mute", YesNoText(settings.Mute)});
    return entries;
}

}  // namespace

std::string KeyListText(const Bindings& keys) { return ListText(keys, KeyName); }
std::string ButtonListText(const Bindings& buttons) { return ListText(buttons, ButtonText); }

SettingsReading ReadSettings(std::string_view text)
{
    Reader reader;
    SettingsReading& reading = reader.Reading;
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // The whole text is judged before any line is read, so a file refused here leaves every value
    // at its default and gives one complaint instead of one for each line.
    if (text.size() > MaxSettingsSize || text.find('\0') != std::string_view::npos || !toolbox::IsUtf8(bytes)) {
        reading.NotASettingsFile = true;
        reading.Complaints.push_back(text.size() > MaxSettingsSize ? "larger than 64 KiB: no settings file"
                                                                   : "not text: no settings file");
        return reading;
    }
    // A byte order mark would otherwise stick to the first line, and a header there would not
    // begin with [.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    long number = 0;
    // NextLine moves at forward. Blank lines and comments are counted too, so the numbers in
    // complaints match the file.
    for (std::size_t at = 0; at < text.size();) reader.Line(++number, toolbox::NextLine(text, at));
    const Settings defaults;
    // Last, because a binding depends on all lines of its kind. Key actions from UsedGameKeys on
    // lose a default without a complaint; for buttons the full count is passed, so each loss is
    // told.
    Resolve(reading.Values.Keys, defaults.Keys, reader.Keys, KeySettings, UsedGameKeys, KeyName, reading.Complaints);
    Resolve(reading.Values.Buttons, defaults.Buttons, reader.Buttons, ButtonSettings, GameButtonCount, ButtonName,
            reading.Complaints);
    return reading;
}

std::string SettingsText(const Settings& settings)
{
    std::string text = "# Tavrin's settings, written by the game (see docs/settings.md or tavrin(6)).\n";
    std::string section;
    for (const Entry& entry : Entries(settings)) {
        if (entry.Section != section) {
            text += (section.empty() ? "[" : "\n[") + std::string(entry.Section) + "]\n";
            section = entry.Section;
        }
        text += entry.Name + " = " + entry.Value + "\n";
    }
    return text;
}

// Carries the difference between read and settings into the player's text and leaves the other
// lines, comments and order alone. It works in three steps: find the changed entries, rewrite the
// lines that already name them, then place those without a line.
std::string UpdatedSettingsText(std::string_view text, const Settings& read, const Settings& settings)
{
    const std::vector<Entry> before = Entries(read);
    std::vector<Entry> changed;
    for (const Entry& entry : Entries(settings))
        if (std::none_of(before.begin(), before.end(), [&](const Entry& old) {
                return old.Name == entry.Name && old.Section == entry.Section && old.Value == entry.Value;
            }))
            changed.push_back(entry);
    // Nothing changed, so the text goes back as it came, even where its last line has no end.
    if (changed.empty()) return std::string(text);

    // The lines with their own ends, and for each section the line a new setting goes after.
    struct Line {
        std::string Text;
        std::string End;
    };
    std::vector<Line> lines;
    std::string section;
    // The end for added lines: that of the first line that has one, so they match the file, or a
    // plain newline when there is none to copy.
    std::string end = "\n";
    bool endSeen = false;
    std::vector<std::pair<std::string, std::size_t>> lastOf;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view content = toolbox::NextLine(text, at);
        // content is a view into text, so the distance between the two pointers is its offset;
        // what lies between its end and at is the line's own end, kept to be written back
        // unchanged.
        const std::size_t contentEnd = static_cast<std::size_t>(content.data() - text.data()) + content.size();
        Line line{std::string(content), std::string(text.substr(contentEnd, at - contentEnd))};
        if (!endSeen && !line.End.empty()) {
            end = line.End;
            endSeen = true;
        }
        std::string_view trimmed = Trim(content);
        // Taken off only to recognise the line; line.Text still holds the mark. A setting on the
        // first line has no section and so matches no entry, which means the rewrite below cannot
        // drop it.
        if (lines.empty() && trimmed.starts_with("\xEF\xBB\xBF")) trimmed.remove_prefix(3);
        if (trimmed.starts_with('[') && trimmed.ends_with(']')) {
            section = std::string(Trim(trimmed.substr(1, trimmed.size() - 2)));
        }
        // A header counts as well, so a section with no settings yet still has a line to add
        // after. Blank lines and comments do not, which puts a new setting right below the last
        // one and not below a trailing comment.
        const bool setting = !trimmed.empty() && trimmed.front() != '#' && trimmed.front() != ';';
        if (setting) {
            const auto place = std::find_if(lastOf.begin(), lastOf.end(), [&](const auto& p) { return p.first == section; });
            if (place == lastOf.end())
                lastOf.push_back({section, lines.size()});
            else
                place->second = lines.size();
        }
        const std::size_t equals = trimmed.find('=');
        if (setting && trimmed.front() != '[' && equals != std::string_view::npos) {
            const std::string name(Trim(trimmed.substr(0, equals)));
            const auto entry = std::find_if(changed.begin(), changed.end(),
                                            [&](const Entry& e) { return e.Section == section && e.Name == name; });
            if (entry != changed.end()) {
                // The indent stays and the rest is written anew: "  volume=70" becomes "  volume =
                // 80".
                const std::size_t indent = content.find_first_not_of(" \t");
                line.Text = std::string(content.substr(0, indent)) + name + " = " + entry->Value;
                // Once erased, a repeat of the name further down is left as it is, in step with
                // the reader, which uses the first. What remains in changed after the loop had no
                // line at all.
                changed.erase(entry);
            }
        }
        lines.push_back(std::move(line));
    }
    // Without an end here, the first line added would run on from the file's last one.
    if (!lines.empty() && lines.back().End.empty()) lines.back().End = end;

    // What had no line: after its section's last setting, or in a new section at the end.
    std::vector<std::vector<std::string>> after(lines.size());
    std::vector<std::string> appended;
    std::string appendedSection;
    for (const Entry& entry : changed) {
        const auto place = std::find_if(lastOf.begin(), lastOf.end(), [&](const auto& p) { return p.first == entry.Section; });
        const std::string line = entry.Name + " = " + entry.Value;
        if (place != lastOf.end()) {
            // Several new settings for one section gather at the same line and keep the order of
            // Entries.
            after[place->second].push_back(line);
            continue;
        }
        if (appendedSection != entry.Section) {
            // A blank line sets the new section off, except at the very top of an empty file.
            if (!lines.empty() || !appended.empty()) appended.push_back("");
            appended.push_back("[" + std::string(entry.Section) + "]");
            appendedSection = entry.Section;
        }
        appended.push_back(line);
    }
    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Original lines go out with their own ends and only the added ones use end, so a file
        // with mixed line ends keeps them.
        result += lines[i].Text + lines[i].End;
        for (const std::string& line : after[i]) result += line + end;
    }
    for (const std::string& line : appended) result += line + end;
    return result;
}

}  // namespace program
