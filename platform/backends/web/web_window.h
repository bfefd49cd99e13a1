#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/program_layer.h"
#include "platform/scene.h"

namespace platform::web {

// The main window on the page: a window drawn by the page with its caption, its menu bar above
// the scene, and the scene's frame, whose size is the client area. The frame can be dragged to
// any size. The program's layer over it reports no keys and draws no line: the page has its own
// controls.
class WebWindow : public Window, public ProgramLayer {
public:
    WebWindow() : Window(SceneWidth, SceneHeight) {}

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

    bool Closed() const { return closed_; }
    // The page's frame took a new size (dragged by the user).
    void FrameResized(int width, int height);
    // The handler of a menu item the user clicked; empty for an unknown one.
    std::function<void()> MenuHandler(int id) const;

private:
    void Resize(int width, int height);

    std::vector<std::function<void()>> handlers_;
    bool closed_ = false;
};

}  // namespace platform::web
