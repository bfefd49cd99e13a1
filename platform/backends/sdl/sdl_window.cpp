#include "platform/backends/sdl/sdl_window.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/error.h"
#include "platform/application/program_menu.h"
#include "platform/application/scene_fit.h"
#include "platform/backends/sdl/sdl_window_icon.h"
#include "platform/backends/sdl/sdl_wm_hints.h"

namespace platform::sdl {

namespace {

// The window's reported keys by the character they type, pressed without Ctrl, Alt or the
// system key (those make other commands).
std::optional<ProgramKey> ReportedKey(const SDL_Keysym& key)
{
    if ((key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return std::nullopt;
    switch (key.sym) {
    case SDLK_SPACE: return ProgramKey::Space;
    case SDLK_PERIOD: return ProgramKey::Period;
    case SDLK_COMMA: return ProgramKey::Comma;
    case SDLK_LEFTBRACKET: return ProgramKey::LeftBracket;
    case SDLK_RIGHTBRACKET: return ProgramKey::RightBracket;
    case SDLK_HOME: return ProgramKey::Home;
    case SDLK_p: return ProgramKey::P;
    case SDLK_PAUSE: return ProgramKey::Pause;
    case SDLK_F1: return ProgramKey::F1;
    // SDL names a key by what it types unshifted: '?' is Shift and '/' on most layouts.
    case SDLK_QUESTION: return ProgramKey::Question;
    case SDLK_SLASH: return (key.mod & KMOD_SHIFT) != 0 ? std::optional(ProgramKey::Question) : std::nullopt;
    case SDLK_F3: return ProgramKey::F3;
    case SDLK_F5: return ProgramKey::F5;
    case SDLK_F6: return ProgramKey::F6;
    case SDLK_F7: return ProgramKey::F7;
    case SDLK_F8: return ProgramKey::F8;
    case SDLK_F9: return ProgramKey::F9;
    case SDLK_m: return ProgramKey::M;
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
    // After the renderer, which may make the X window anew.
    SetWindowIcon(window_.get());
    menuBar_ = std::make_unique<SdlMenuBar>(window_.get(), renderer_.get());
    SDL_SetWindowSize(window_.get(), ClientWidth(), ClientHeight() + menuBar_->Height());
}

void SdlWindow::SetCaption(const std::string& caption) { SDL_SetWindowTitle(window_.get(), caption.c_str()); }

void SdlWindow::SetPosition(int x, int y)
{
    if (fullscreen_)
        windowedPlace_ = {x, y};
    else
        SDL_SetWindowPosition(window_.get(), x, y);
}

void SdlWindow::SetSizeable(bool maximizeBox)
{
    SDL_SetWindowResizable(window_.get(), SDL_TRUE);
    // The renderer exists already: creating it may re-create the X window, which drops the hints.
    SetMaximizeButton(window_.get(), maximizeBox);
}

void SdlWindow::SetMenu(const std::vector<MenuItem>& menu)
{
    gameMenu_ = menu;
    menuBar_->SetItems(WithProgramItems(menu, programItems_));
}

void SdlWindow::AddMenuItem(const std::string& menu, MenuItem item)
{
    programItems_.emplace_back(menu, std::move(item));
    if (!gameMenu_.empty()) SetMenu(gameMenu_);
}

bool SdlWindow::ShowKeysDialog(KeysDialog* dialog)
{
    menuBar_->Dialog().Show(dialog);
    return true;
}

void SdlWindow::SetClientWidth(int width) { Resize(width, fullscreen_ ? windowedClient_.y : ClientHeight()); }

void SdlWindow::SetClientHeight(int height) { Resize(fullscreen_ ? windowedClient_.x : ClientWidth(), height); }

void SdlWindow::SetFullscreen(bool fullscreen)
{
    if (fullscreen == fullscreen_) return;
    if (fullscreen) {
        SDL_GetWindowPosition(window_.get(), &windowedPlace_.x, &windowedPlace_.y);
        windowedClient_ = {ClientWidth(), ClientHeight()};
        if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
        fullscreen_ = true;
        // The window system reports the new size later; the display's size is known now.
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_.get()), &screen) == 0) TakeSize(screen.w, screen.h);
    } else {
        SDL_SetWindowFullscreen(window_.get(), 0);
        fullscreen_ = false;
        Resize(windowedClient_.x, windowedClient_.y);
        SDL_SetWindowPosition(window_.get(), windowedPlace_.x, windowedPlace_.y);
    }
    UpdateCursor();
}

int SdlWindow::ClientTop() const { return fullscreen_ ? clientTop_ : menuBar_->Height() + clientTop_; }

void SdlWindow::SetWholeScaling(bool whole)
{
    whole_ = whole;
    if (!fullscreen_) Place(area_.x, area_.y, whole_);
}

void SdlWindow::SetCursor(int cursor)
{
    hideCursor_ = cursor == -1;
    UpdateCursor();
}

void SdlWindow::Show() { SDL_ShowWindow(window_.get()); }

bool SdlWindow::Focused() const { return SDL_GetKeyboardFocus() == window_.get(); }

bool SdlWindow::Minimized() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0; }

void SdlWindow::HandleEvent(const SDL_Event& event)
{
    // The dialog takes every key while it shows; the mouse goes to it through ImGui.
    if (event.type == SDL_KEYDOWN && menuBar_->Dialog().Open()) return menuBar_->Dialog().Key(event.key);
    if (event.type == SDL_KEYDOWN) {
        const std::optional<ProgramKey> key = ReportedKey(event.key.keysym);
        if (key && KeyDown(*key, event.key.repeat != 0)) return;
    }
    // The game stands still under the dialog: Start waits too, as on Windows.
    if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_START
        && !menuBar_->Dialog().Open() && KeyDown(ProgramKey::ControllerStart, false))
        return;
    // The hidden bar must not open from a click at the top of the screen.
    if (!fullscreen_) menuBar_->ProcessEvent(event);
    if (event.type == SDL_QUIT) closed_ = true;
    if (event.type == SDL_KEYDOWN && event.key.windowID == SDL_GetWindowID(window_.get())) HandleKey(event.key);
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
    const bool overBar = !fullscreen_ && (menuBar_->IsOpen() || y < menuBar_->Height());
    const bool shown = !hideCursor_ || overBar;
    if (shown == cursorShown_) return;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = shown;
}

void SdlWindow::HandleKey(const SDL_KeyboardEvent& key)
{
    // An open menu keeps the loop in its own mode until the bar, hidden in fullscreen, closes it.
    if (key.repeat != 0 || menuBar_->IsOpen()) return;
    const SDL_Keycode code = key.keysym.sym;
    const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    if (code == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0))
        SetFullscreen(!fullscreen_);
    else if (code == SDLK_ESCAPE && fullscreen_)
        SetFullscreen(false);
}

// The size is taken at once, without waiting for the window system to report it. In fullscreen
// it is kept for leaving.
void SdlWindow::Resize(int clientWidth, int clientHeight)
{
    if (fullscreen_) {
        windowedClient_ = {clientWidth, clientHeight};
        return;
    }
    // A maximised window keeps its size until it is restored.
    if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(window_.get());
    SDL_SetWindowSize(window_.get(), clientWidth, clientHeight + menuBar_->Height());
    Place(clientWidth, clientHeight, whole_);
}

// A size the window system reports: the user dragged the border, or a size asked for earlier
// arrived; in fullscreen, the screen's.
void SdlWindow::TakeSize(int windowWidth, int windowHeight)
{
    if (fullscreen_)
        Place(windowWidth, windowHeight, true);
    else
        Place(windowWidth, std::max(0, windowHeight - menuBar_->Height()), whole_);
}

void SdlWindow::Place(int areaWidth, int areaHeight, bool fit)
{
    if (!fullscreen_) area_ = {areaWidth, areaHeight};
    const SceneFit placed = fit ? FitScene(areaWidth, areaHeight) : SceneFit{1, 0, 0, areaWidth, areaHeight};
    clientLeft_ = placed.Left;
    clientTop_ = placed.Top;
    TakeClientSize(placed.Width, placed.Height);
}

}  // namespace platform::sdl
