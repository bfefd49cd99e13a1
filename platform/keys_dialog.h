#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// One of the game's actions in the keys dialog: its keys (virtual-key codes) and controller
// buttons.
struct KeysDialogAction {
    std::string Name;  // as a settings file names it: "left", "fire"
    std::string Caption;
    std::vector<int> Keys;
    std::vector<int> Buttons;
    bool HasButtons = false;  // the controller has a button for it
};

// Why the program refused the player's last change, for a window that says it in its own words.
struct KeysRefusal {
    enum class Reason {
        None,
        ProgramKey,   // Key is one the program keeps for itself (pause, sound)
        KeyTaken,     // Key is Action's already
        LastKey,      // Action needs at least one key
        ButtonTaken,  // controller button Key is Action's already
    };
    Reason Why = Reason::None;
    int Key = 0;              // the virtual key or controller button
    std::size_t Action = 0;   // the action that has it or needs it

    bool operator==(const KeysRefusal&) const = default;
};

// What the keys dialog shows and changes. The program keeps the settings and applies each change
// at once; the window only shows them and tells what the player did. A change the program
// refuses leaves its reason in Problem (a line to show) and Refusal (its parts).
class KeysDialog {
public:
    virtual ~KeysDialog() = default;

    virtual std::vector<KeysDialogAction> Actions() const = 0;
    virtual int Speed() const = 0;
    // The sound's volume, 0 (silent) to 100.
    virtual int Volume() const = 0;
    virtual std::string Problem() const = 0;
    virtual KeysRefusal Refusal() const = 0;

    virtual void AddKey(std::size_t action, int virtualKey) = 0;
    virtual void RemoveKey(std::size_t action, std::size_t index) = 0;
    virtual void AddButton(std::size_t action, int button) = 0;
    virtual void RemoveButton(std::size_t action, std::size_t index) = 0;
    // The next slower (-1) or faster (+1) speed.
    virtual void StepSpeed(int step) = 0;
    // The next quieter (-1) or louder (+1) volume, in tens.
    virtual void StepVolume(int step) = 0;
    virtual void Defaults() = 0;
    // The dialog closes: as it is now, or cancelled back to what it was when it opened.
    virtual void Close(bool cancelled) = 0;
};

}  // namespace platform
