#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/application/program_menu.h"
#include "platform/program_layer.h"
#include "platform/backends/web/web_input.h"
#include "platform/scene.h"

namespace platform::web {

// The main window on the page: a window drawn by the page with its caption, its menu bar above
// the scene, and the scene's frame, whose size is the client area. The frame can be dragged to
// any size. The program's layer over it has the keys the scene's element reports and a
// controller's Start, and its text is an element of the page over the canvas, never drawn into
// the scene. The window has the focus while the scene's element has it and the page is seen.
// The keys dialog is the page's own (page/keys.js), over the window.
class WebWindow : public Window, public ProgramLayer {
public:
    explicit WebWindow(const WebInput& input) : Window(SceneWidth, SceneHeight), input_(input) {}

    void SetCaption(const std::string& caption) override;
    // A page has no place on the screen to set.
    void SetPosition(int, int) override {}
    // The scene's frame is always sizeable, and there is nothing to maximise.
    void SetSizeable(bool) override {}
    void SetMenu(const std::vector<MenuItem>& menu) override;
    void SetClientWidth(int width) override;
    void SetClientHeight(int height) override;
    // The page is put fullscreen by the browser (its own F11), not by the game.
    void SetFullscreen(bool) override {}
    bool Fullscreen() const override { return false; }
    void SetCursor(int cursor) override;
    void Close() override;
    void* Handle() override { return this; }
    bool Focused() const override;

    // The page's settings show how the game plays, and choose (Choose).
    void ShowGameChoice(const GameChoice& choice) override;
    void Choose(const GameChoice& choice) const { GameChosen(choice); }

    // One of the program's keys was pressed over the scene; what it changed in the program's
    // settings (F3's input display) is kept for the next visit.
    void ProgramKeyPressed(ProgramKey key, bool repeat);
    // Looks at the browser's gamepads: Start pressed on one since the last look is reported; Start
    // already held at the first look (a run started with it down) is no press until it goes up.
    void WatchControllerStart();
    void AddMenuItem(const std::string& menu, MenuItem item) override;
    bool ShowKeysDialog(KeysDialog* dialog) override;
    void ShowBindings(const KeysDialog& keys) override;

    bool Closed() const { return closed_; }
    // The page's frame took a new size (dragged by the user).
    void FrameResized(int width, int height);
    // The handler of a menu item the user clicked; empty for an unknown one.
    std::function<void()> MenuHandler(int id) const;
    // The keys dialog showing, nullptr when none does.
    KeysDialog* KeysDialogShown() const { return dialog_; }
    // The page closed the dialog: as it is now, or cancelled.
    void CloseKeysDialog(bool cancelled);

private:
    void Resize(int width, int height);
    void OverlayChanged() override;

    const WebInput& input_;
    std::optional<bool> startHeld_;  // none before the first look

    std::vector<MenuItem> gameMenu_;
    ProgramMenuItems programItems_;
    std::vector<std::function<void()>> handlers_;
    KeysDialog* dialog_ = nullptr;
    bool closed_ = false;
};

}  // namespace platform::web
