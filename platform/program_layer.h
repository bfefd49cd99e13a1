#pragma once

#include <functional>
#include <string>

#include "platform/app.h"
#include "platform/keys_dialog.h"

namespace platform {

// The keys the window program takes for itself, above the game (the replay's controls, the
// pause, the keys dialog, live play's rewind keys); the game reads the key state instead. Characters are the ones the key
// types in the user's layout.
enum class ProgramKey {
    Space,
    Period,
    Comma,
    LeftBracket,
    RightBracket,
    Home,
    P,                // the character p or P: pause and go on
    Pause,            // the Pause key: the same
    F1,               // the keys dialog
    ControllerStart,  // a game controller's Start button: pause and go on
    Question,  // '?': the replay controls' keys named
    F3,  // live play's input display and clock
    F5,  // save the frame shown into the chosen slot
    F6,  // choose slot 2 (again: slot 1)
    F7,  // slot 3
    F8,  // slot 4
    F9,  // back to the chosen slot's frame
    M,   // the sound off and on
};

// What a window's own controls of the game (the page's settings panel) show and choose.
struct GameChoice {
    int Speed = 100;  // percent
    bool PauseWhenUnfocused = false;
};

// What the window program puts over the game's window: the keys it takes before the window
// handles them, and a line of text over the presented picture. Each backend's main window is one;
// the program reaches it through its desktop platform (platform/desktop.h), the game never.
class ProgramLayer {
public:
    virtual ~ProgramLayer() = default;

    // Raised when one of the keys above is pressed (repeat: held down and repeated by the
    // system); a key it takes (returns true for) goes no further in the window.
    std::function<bool(ProgramKey key, bool repeat)> OnKeyDown;

    // Whether the window has the keyboard's focus (what the player types goes to it).
    virtual bool Focused() const { return true; }
    // Outside fullscreen too, the scene at the largest whole factor that fits the window's area
    // below the menu bar, centred on black, as fullscreen always shows it; false: the scene
    // stretched over the whole area. The game's client area is then the fitted scene's.
    virtual void SetWholeScaling(bool) {}
    // Shows the keys dialog over the window until the player closes it (KeysDialog::Close);
    // nullptr takes it away. While it shows the game stands still, as under an open menu. False
    // where the window has no such dialog.
    virtual bool ShowKeysDialog(KeysDialog*) { return false; }
    // The game's keys and buttons as they are now: at the start and after each change, for a
    // window that shows them beside the game (the page's touch controls and its keys table).
    virtual void ShowBindings(const KeysDialog&) {}
    // An item of the program's put first in the game's sub-menu of that name, whenever the game
    // sets its menu.
    virtual void AddMenuItem(const std::string& /*menu*/, MenuItem /*item*/) {}

    // Raised when the window's own controls of the game (the page's settings) chose; the program
    // plays by the choice and keeps it, as it keeps the keys dialog's speed.
    std::function<void(const GameChoice& choice)> OnGameChosen;
    // How the game plays now, for a window that shows it in controls of its own.
    virtual void ShowGameChoice(const GameChoice&) {}

    // Text drawn over the presented picture, not into the scene (the replay's frame and speed,
    // live play's input display), a line break between its lines; empty for none. Backends that can draw it show it at the next present.
    void SetOverlay(std::string text);
    const std::string& Overlay() const { return overlay_; }

protected:
    // A key of the list above was pressed: raises OnKeyDown; true when it took the key.
    bool KeyDown(ProgramKey key, bool repeat) const { return OnKeyDown && OnKeyDown(key, repeat); }
    // The window's controls chose: raises OnGameChosen.
    void GameChosen(const GameChoice& choice) const
    {
        if (OnGameChosen) OnGameChosen(choice);
    }
    // The overlay's text changed: a backend that paints only when asked asks for a paint here.
    virtual void OverlayChanged() {}

private:
    std::string overlay_;
};

}  // namespace platform
