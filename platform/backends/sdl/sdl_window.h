#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/app.h"
#include "platform/application/program_menu.h"
#include "platform/program_layer.h"
#include "platform/scene.h"
#include "platform/backends/sdl/sdl_menu.h"

namespace platform::sdl {

// The main window: an SDL window with its renderer and its menu bar. The client area is the
// window below the menu bar. The program's layer over it draws its line in the menu bar.
class SdlWindow : public Window, public ProgramLayer {
public:
    // Creates the window hidden, with a client area of the scene's size; Show puts it on the screen. Raises
    // Error when SDL cannot create it.
    SdlWindow();

    void SetCaption(const std::string& caption) override;
    void SetPosition(int x, int y) override;
    void SetSizeable(bool maximizeBox) override;
    void SetMenu(const std::vector<MenuItem>& menu) override;
    void SetClientWidth(int width) override;
    void SetClientHeight(int height) override;
    // SDL's fullscreen at the desktop's mode. The size and place set while fullscreen are the
    // window's once it leaves.
    void SetFullscreen(bool fullscreen) override;
    bool Fullscreen() const override { return fullscreen_; }
    int WindowedClientWidth() const override { return fullscreen_ ? windowedClient_.x : area_.x; }
    int WindowedClientHeight() const override { return fullscreen_ ? windowedClient_.y : area_.y; }
    void SetCursor(int cursor) override;
    void Close() override { closed_ = true; }
    void* Handle() override { return window_.get(); }

    bool Focused() const override;
    void SetWholeScaling(bool whole) override;
    bool ShowKeysDialog(KeysDialog* dialog) override;
    void AddMenuItem(const std::string& menu, MenuItem item) override;

    void Show();
    bool Closed() const { return closed_; }
    bool Minimized() const;
    SDL_Renderer* Renderer() const { return renderer_.get(); }
    SdlMenuBar& MenuBar() { return *menuBar_; }
    // Where the client area's top-left corner lies in the window: below the menu bar, or where
    // the scene is centred (fullscreen, whole scaling).
    int ClientLeft() const { return clientLeft_; }
    int ClientTop() const;
    // Follows the window's events: close, size changes, the pointer's place for the cursor, the
    // fullscreen keys (F11 and Alt+Enter toggle, Esc leaves), the reported keys (OnKeyDown); and
    // passes what OnKeyDown did not take on to the menu bar, which is hidden in fullscreen.
    void HandleEvent(const SDL_Event& event);
    // Shows the mouse cursor over the menu bar and while a menu is open, and hides it over the
    // client area when the cursor is set to none.
    void UpdateCursor();

private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    };

    void Resize(int clientWidth, int clientHeight);
    void TakeSize(int windowWidth, int windowHeight);
    // The area the scene may take: all of it, or its whole-factor fit centred.
    void Place(int areaWidth, int areaHeight, bool fit);
    void HandleKey(const SDL_KeyboardEvent& key);

    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<SdlMenuBar> menuBar_;
    std::vector<MenuItem> gameMenu_;
    ProgramMenuItems programItems_;
    bool hideCursor_ = false;
    bool cursorShown_ = true;
    bool closed_ = false;
    bool fullscreen_ = false;
    bool whole_ = false;
    int clientLeft_ = 0;
    int clientTop_ = 0;  // below the menu bar outside fullscreen
    SDL_Point area_{SceneWidth, SceneHeight};  // the window below the menu bar
    // The window's place and client size to go back to from fullscreen.
    SDL_Point windowedPlace_{};
    SDL_Point windowedClient_{};
};

}  // namespace platform::sdl
