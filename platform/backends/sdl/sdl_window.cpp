#include "platform/backends/sdl/sdl_window.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/backends/sdl/sdl_wm_hints.h"

namespace platform::sdl {

namespace {

// The window's reported keys by the character they type, pressed without Ctrl, Alt or the
// system key (those make other commands).
std::optional<Key> ReportedKey(const SDL_Keysym& key)
{
    if ((key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return std::nullopt;
    switch (key.sym) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_HOME: return Key::Home;
    default: return std::nullopt;
    }
}

}  // namespace

SdlWindow::SdlWindow() : Window(SceneWidth, SceneHeight)
{
    window_.reset(SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ClientWidth(), ClientHeight(),
                                   SDL_WINDOW_HIDDEN));
    if (!window_) throw Error(std::string("ウィンドウを作れません: ") + SDL_GetError());
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_) throw Error(std::string("描画の準備ができません: ") + SDL_GetError());
    menuBar_ = std::make_unique<SdlMenuBar>(window_.get(), renderer_.get());
    SDL_SetWindowSize(window_.get(), ClientWidth(), ClientHeight() + menuBar_->Height());
}

void SdlWindow::SetCaption(const std::string& caption) { SDL_SetWindowTitle(window_.get(), caption.c_str()); }

void SdlWindow::SetPosition(int x, int y) { SDL_SetWindowPosition(window_.get(), x, y); }

void SdlWindow::SetSizeable(bool maximizeBox)
{
    SDL_SetWindowResizable(window_.get(), SDL_TRUE);
    // The renderer exists already: creating it may re-create the X window, which drops the hints.
    SetMaximizeButton(window_.get(), maximizeBox);
}

void SdlWindow::SetMenu(const std::vector<MenuItem>& menu) { menuBar_->SetItems(menu); }

void SdlWindow::SetClientWidth(int width) { Resize(width, ClientHeight()); }

void SdlWindow::SetClientHeight(int height) { Resize(ClientWidth(), height); }

void SdlWindow::SetCursor(int cursor)
{
    hideCursor_ = cursor == -1;
    UpdateCursor();
}

void SdlWindow::Show() { SDL_ShowWindow(window_.get()); }

bool SdlWindow::Minimized() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0; }

void SdlWindow::HandleEvent(const SDL_Event& event)
{
    if (event.type == SDL_KEYDOWN) {
        const std::optional<Key> key = ReportedKey(event.key.keysym);
        if (key && KeyDown(*key, event.key.repeat != 0)) return;
    }
    menuBar_->ProcessEvent(event);
    if (event.type == SDL_QUIT) closed_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_.get())) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) TakeSize(event.window.data1, event.window.data2);
    }
    UpdateCursor();
}

void SdlWindow::UpdateCursor()
{
    int y = 0;
    SDL_GetMouseState(nullptr, &y);
    const bool shown = !hideCursor_ || menuBar_->IsOpen() || y < menuBar_->Height();
    if (shown == cursorShown_) return;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = shown;
}

// The size is taken at once, without waiting for the window system to report it.
void SdlWindow::Resize(int clientWidth, int clientHeight)
{
    SDL_SetWindowSize(window_.get(), clientWidth, clientHeight + menuBar_->Height());
    TakeClientSize(clientWidth, clientHeight);
}

// A size the window system reports: the user dragged the border, or a size asked for earlier
// arrived.
void SdlWindow::TakeSize(int windowWidth, int windowHeight)
{
    TakeClientSize(windowWidth, std::max(0, windowHeight - menuBar_->Height()));
}

}  // namespace platform::sdl
