#include "program/settings.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/devices/key_names.h"
#include "toolbox/text/text_lines.h"
#include "toolbox/text/shown_text.h"
#include "toolbox/text/utf8.h"

namespace program {

namespace {

constexpr const char* KeySettings[GameKeyCount] = {"left", "up", "right", "down", "fire", "jump", "button2", "button3"};
constexpr const char* ButtonSettings[GameButtonCount] = {"fire", "jump"};

enum class Section { None, Window, Keys, Controller, Unknown };

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> Number(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return {};
    return value;
}

std::optional<bool> YesNo(std::string_view text)
{
    if (text == "yes") return true;
    if (text == "no") return false;
    return {};
}

// "512x448", each side 1 to MaxClientSide.
bool ReadSize(std::string_view text, Settings& settings)
{
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto width = Number(text.substr(0, x), 1, MaxClientSide);
    const auto height = Number(text.substr(x + 1), 1, MaxClientSide);
    if (!width || !height) return false;
    settings.ClientWidth = *width;
    settings.ClientHeight = *height;
    return true;
}

int IndexOf(std::span<const char* const> names, std::string_view name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

std::string At(long line) { return "line " + std::to_string(line) + ": "; }

// Reads the text line by line; the bindings' lines are kept for the check of shared keys.
class Reader {
public:
    SettingsReading Reading;
    long KeyLines[GameKeyCount] = {};
    long ButtonLines[GameButtonCount] = {};

    void Line(long number, std::string_view text)
    {
        line_ = number;
        text = Trim(text);
        if (text.empty() || text.front() == '#' || text.front() == ';') return;
        if (text.front() == '[') return Header(text);
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) return Complain("\"" + std::string(text) + "\" is not name = value");
        const std::string_view name = Trim(text.substr(0, equals));
        const std::string_view value = Trim(text.substr(equals + 1));
        switch (section_) {
        case Section::None: return Complain(std::string(name) + " comes before any section");
        case Section::Unknown: return;
        case Section::Window: return Window(name, value);
        case Section::Keys: return Key(name, value);
        case Section::Controller: return Button(name, value);
        }
    }

private:
    // What the file holds is shown escaped: a complaint reaches the terminal.
    void Complain(const std::string& what) { Reading.Complaints.push_back(At(line_) + toolbox::ShownText(what)); }
    void BadValue(std::string_view name, std::string_view value, const std::string& expected)
    {
        Complain(std::string(name) + " = " + std::string(value) + " is not " + expected + "; the default is used");
    }
    void Unknown(std::string_view name, const char* section)
    {
        Complain("unknown name \"" + std::string(name) + "\" in [" + section + "]");
    }
    // The first line of a name counts; a later one is named.
    bool FirstTime(std::string_view name)
    {
        const std::string key = std::to_string(static_cast<int>(section_)) + std::string(name);
        for (const std::string& seen : seen_)
            if (seen == key) {
                Complain(std::string(name) + " is given again; the first one is used");
                return false;
            }
        seen_.push_back(key);
        return true;
    }

    void Header(std::string_view text)
    {
        if (text.back() != ']') {
            section_ = Section::Unknown;
            return Complain("\"" + std::string(text) + "\" is not a section's [name]");
        }
        const std::string_view name = Trim(text.substr(1, text.size() - 2));
        if (name == "window")
            section_ = Section::Window;
        else if (name == "keys")
            section_ = Section::Keys;
        else if (name == "controller")
            section_ = Section::Controller;
        else {
            section_ = Section::Unknown;
            Complain("unknown section [" + std::string(name) + "]: its lines are left out");
        }
    }

    void Window(std::string_view name, std::string_view value)
    {
        Settings& values = Reading.Values;
        if (name == "size") {
            if (!FirstTime(name)) return;
            if (!ReadSize(value, values))
                BadValue(name, value, "a size such as 512x448 (1 to " + std::to_string(MaxClientSide) + " a side)");
        } else if (name == "fullscreen") {
            if (!FirstTime(name)) return;
            const auto on = YesNo(value);
            if (on)
                values.Fullscreen = *on;
            else
                BadValue(name, value, "yes or no");
        } else {
            Unknown(name, "window");
        }
    }

    void Key(std::string_view name, std::string_view value)
    {
        const int slot = IndexOf(KeySettings, name);
        if (slot < 0) return Unknown(name, "keys");
        if (!FirstTime(name)) return;
        const int key = platform::KeyByName(value);
        if (key == 0) return Complain("no key is called \"" + std::string(value) + "\"; " + std::string(name) + " keeps its key");
        Reading.Values.Keys[slot] = key;
        KeyLines[slot] = line_;
    }

    void Button(std::string_view name, std::string_view value)
    {
        const int slot = IndexOf(ButtonSettings, name);
        if (slot < 0) return Unknown(name, "controller");
        if (!FirstTime(name)) return;
        const auto button = Number(value, 0, ControllerButtons - 1);
        if (!button) return BadValue(name, value, "a button number from 0 to " + std::to_string(ControllerButtons - 1));
        Reading.Values.Buttons[slot] = *button;
        ButtonLines[slot] = line_;
    }

    Section section_ = Section::None;
    long line_ = 0;
    std::vector<std::string> seen_;
};

// Two actions on one key or button: the binding of the later line goes back to its default, until
// no two share one (the defaults are all different, so that ends).
template <std::size_t N>
void Unshare(std::array<int, N>& bound, const std::array<int, N>& defaults, long (&lines)[N],
             const char* const (&names)[N], std::string (*describe)(int),
             std::vector<std::string>& complaints)
{
    for (;;) {
        int undo = -1;
        int other = -1;
        for (std::size_t i = 0; i < N; ++i)
            for (std::size_t j = 0; j < N; ++j)
                if (i != j && bound[i] == bound[j] && lines[i] > lines[j] && (undo < 0 || lines[i] > lines[undo])) {
                    undo = static_cast<int>(i);
                    other = static_cast<int>(j);
                }
        if (undo < 0) return;
        complaints.push_back(At(lines[undo]) + names[undo] + " = " + describe(bound[undo]) + ": that is "
                             + names[other] + "'s already; " + names[undo] + " keeps " + describe(defaults[undo]));
        bound[undo] = defaults[undo];
        lines[undo] = 0;
    }
}

std::string ButtonText(int button) { return "button " + std::to_string(button); }

}  // namespace

SettingsReading ReadSettings(std::string_view text)
{
    Reader reader;
    SettingsReading& reading = reader.Reading;
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (text.size() > MaxSettingsSize || text.find('\0') != std::string_view::npos || !toolbox::IsUtf8(bytes)) {
        reading.Foreign = true;
        reading.Complaints.push_back(text.size() > MaxSettingsSize ? "larger than 64 KiB: no settings file"
                                                                   : "not text: no settings file");
        return reading;
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    long number = 0;
    for (std::size_t at = 0; at < text.size();) reader.Line(++number, toolbox::NextLine(text, at));
    const Settings defaults;
    Unshare(reading.Values.Keys, defaults.Keys, reader.KeyLines, KeySettings, platform::NameOfKey, reading.Complaints);
    Unshare(reading.Values.Buttons, defaults.Buttons, reader.ButtonLines, ButtonSettings, ButtonText, reading.Complaints);
    return reading;
}

std::string SettingsText(const Settings& settings)
{
    std::string text =
        "# Tavrin's settings, written when the game ends (see docs/settings.md or tavrin(6)).\n"
        "[window]\n";
    text += "size = " + std::to_string(settings.ClientWidth) + "x" + std::to_string(settings.ClientHeight) + "\n";
    text += std::string("fullscreen = ") + (settings.Fullscreen ? "yes" : "no") + "\n\n[keys]\n";
    for (std::size_t i = 0; i < GameKeyCount; ++i)
        text += std::string(KeySettings[i]) + " = " + platform::NameOfKey(settings.Keys[i]) + "\n";
    text += "\n[controller]\n";
    for (std::size_t i = 0; i < GameButtonCount; ++i)
        text += std::string(ButtonSettings[i]) + " = " + std::to_string(settings.Buttons[i]) + "\n";
    return text;
}

}  // namespace program
