#include "platform/backends/win32/win32_window.h"

#include <optional>

#include "platform/error.h"
#include "platform/application/scene_fit.h"
#include "platform/devices/controller_keys.h"
#include "platform/backends/win32/dinput_win32.h"
#include "platform/backends/win32/win32_dpi.h"
#include "platform/backends/win32/win32_keys_dialog.h"
#include "platform/backends/win32/win32_resources.h"
#include "platform/backends/win32/win32_text.h"

#include <windows.h>

namespace platform::win32 {

namespace {

constexpr const wchar_t* ClassName = L"TavrinForm";
constexpr DWORD ExtendedStyle = WS_EX_APPWINDOW;
// A sizeable border with the system menu and the minimise box; SetSizeable adds or leaves out
// the maximise box.
constexpr DWORD BaseStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
// Sent from Windows 8.1 on to a window whose DPI changed; the headers for Windows 7 lack it.
constexpr UINT DpiChangedMessage = 0x02E0;
// The controllers are read on this timer, about once a frame; a press is held far longer.
constexpr UINT_PTR ControllerTimer = 1;
constexpr UINT ControllerPeriod = 16;

// The system's DirectInput keeps no state of its own: one serves every window.
Win32DirectInput& SystemInput()
{
    static Win32DirectInput input;
    return input;
}

// The object a system window belongs to, stored with the window when it is created.
Win32Window* Owner(HWND window) { return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

std::optional<ProgramKey> ReportedCharacter(WPARAM character)
{
    switch (character) {
    case L' ': return ProgramKey::Space;
    case L'.': return ProgramKey::Period;
    case L',': return ProgramKey::Comma;
    case L'[': return ProgramKey::LeftBracket;
    case L']': return ProgramKey::RightBracket;
    case L'p':
    case L'P': return ProgramKey::P;
    case L'?': return ProgramKey::Question;
    case L'm':
    case L'M': return ProgramKey::M;
    default: return std::nullopt;
    }
}

// The keys reported by their place rather than a character.
std::optional<ProgramKey> ReportedVirtualKey(WPARAM key)
{
    switch (key) {
    case VK_HOME: return ProgramKey::Home;
    case VK_PAUSE: return ProgramKey::Pause;
    case VK_F1: return ProgramKey::F1;
    case VK_F3: return ProgramKey::F3;
    case VK_F5: return ProgramKey::F5;
    case VK_F6: return ProgramKey::F6;
    case VK_F7: return ProgramKey::F7;
    case VK_F8: return ProgramKey::F8;
    case VK_F9: return ProgramKey::F9;
    default: return std::nullopt;
    }
}

}  // namespace

struct Win32Window::Procedure {
    static LRESULT CALLBACK Call(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->window_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        Win32Window* self = Owner(window);
        if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            self->window_ = nullptr;
            return DefWindowProcW(window, message, wParam, lParam);
        }
        return self->Message(message, wParam, lParam);
    }

    static void Register()
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Call;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The program's own icon when it has one (tavrin.exe does), the system's otherwise.
        const HICON icon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(TAVRIN_ICON_RESOURCE));
        windowClass.hIcon = icon != nullptr ? icon : LoadIconW(nullptr, IDI_APPLICATION);
        windowClass.lpszClassName = ClassName;
        // A second window of the same program finds the class already there.
        if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            throw Error("ウィンドウクラスを登録できません");
    }
};

Win32Window::Win32Window(dinput::DirectInput* controllers)
    : Window(SceneWidth, SceneHeight), controllerInput_(controllers != nullptr ? controllers : &SystemInput())
{
    Procedure::Register();
    RECT frame{0, 0, ClientWidth(), ClientHeight()};
    AdjustWindowRectEx(&frame, BaseStyle | WS_MAXIMIZEBOX, FALSE, ExtendedStyle);
    CreateWindowExW(ExtendedStyle, ClassName, L"", BaseStyle | WS_MAXIMIZEBOX, CW_USEDEFAULT, CW_USEDEFAULT,
                    frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                    this);
    if (window_ == nullptr) throw Error("ウィンドウを作れません");
    scale_ = WholeScale(WindowDpi(window_));
    screen_.SetScale(scale_);
    if (scale_ != 1) Resize(ClientWidth(), ClientHeight());
}

Win32Window::~Win32Window()
{
    controllers_.reset();
    if (window_ != nullptr) DestroyWindow(window_);
}

void Win32Window::SetCaption(const std::string& caption) { SetWindowTextW(window_, Widen(caption).c_str()); }

void Win32Window::SetPosition(int x, int y)
{
    if (fullscreen_) {
        windowed_.Right += x - windowed_.Left;
        windowed_.Bottom += y - windowed_.Top;
        windowed_.Left = x;
        windowed_.Top = y;
        return;
    }
    SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::SetSizeable(bool maximizeBox)
{
    const auto style = static_cast<LONG_PTR>(BaseStyle | (maximizeBox ? WS_MAXIMIZEBOX : 0));
    if (fullscreen_) {
        windowed_.Style = style | (windowed_.Style & WS_VISIBLE);
        return;
    }
    const int width = ClientWidth();
    const int height = ClientHeight();
    SetWindowLongPtrW(window_, GWL_STYLE, style);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Resize(width, height);
}

void Win32Window::SetMenu(const std::vector<MenuItem>& menu)
{
    gameMenu_ = menu;
    const int width = areaWidth_;
    const int height = areaHeight_;
    ::SetMenu(window_, nullptr);
    menu_.Build(WithProgramItems(menu, programItems_));
    // In fullscreen the bar comes back when the window leaves it.
    if (fullscreen_) return;
    ::SetMenu(window_, menu_.Bar());
    Resize(width, height);
}

void Win32Window::SetFullscreen(bool fullscreen)
{
    if (fullscreen == fullscreen_) return;
    if (fullscreen)
        EnterFullscreen();
    else
        LeaveFullscreen();
}

void Win32Window::EnterFullscreen()
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor) ||
        !GetWindowPlacement(window_, &placement))
        return;
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    windowed_ = {style,
                 placement.flags,
                 placement.showCmd,
                 placement.ptMaxPosition.x,
                 placement.ptMaxPosition.y,
                 placement.rcNormalPosition.left,
                 placement.rcNormalPosition.top,
                 placement.rcNormalPosition.right,
                 placement.rcNormalPosition.bottom,
                 false,
                 areaWidth_,
                 areaHeight_};
    fullscreen_ = true;
    ::SetMenu(window_, nullptr);
    SetWindowLongPtrW(window_, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW)) | WS_POPUP);
    const RECT& screen = monitor.rcMonitor;
    SetWindowPos(window_, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                 SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
}

void Win32Window::LeaveFullscreen()
{
    fullscreen_ = false;
    screen_.SetOrigin(0, 0);
    // The window stays as visible as it is now: it may have been shown since it went fullscreen.
    const LONG_PTR visible = GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE;
    SetWindowLongPtrW(window_, GWL_STYLE, (windowed_.Style & ~static_cast<LONG_PTR>(WS_VISIBLE)) | visible);
    ::SetMenu(window_, menu_.Bar());
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    placement.flags = windowed_.Flags;
    placement.showCmd = windowed_.ShowCommand;
    placement.ptMinPosition = {-1, -1};
    placement.ptMaxPosition = {windowed_.MaxX, windowed_.MaxY};
    placement.rcNormalPosition = {windowed_.Left, windowed_.Top, windowed_.Right, windowed_.Bottom};
    // A window still hidden stays hidden: it is shown by Show.
    if (!IsWindowVisible(window_)) placement.showCmd = SW_HIDE;
    SetWindowPlacement(window_, &placement);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    if (windowed_.Resized) Resize(windowed_.ClientWidth, windowed_.ClientHeight);
    // The system's report of the size came while the style was changing.
    RECT client{};
    GetClientRect(window_, &client);
    Guarded([&] { TakeReportedSize(client.right, client.bottom); });
}

bool Win32Window::FullscreenKey(unsigned key, bool alt, bool repeated)
{
    const bool toggle = key == VK_F11 || (key == VK_RETURN && alt);
    const bool leave = key == VK_ESCAPE && fullscreen_;
    if (!toggle && !leave) return false;
    if (!repeated) SetFullscreen(toggle ? !fullscreen_ : false);
    return true;
}

void Win32Window::TakeReportedSize(int width, int height)
{
    // The game's pixels from here on.
    width /= scale_;
    height /= scale_;
    if (!fullscreen_) {
        areaWidth_ = width;
        areaHeight_ = height;
    }
    if (!fullscreen_ && !whole_) {
        screen_.SetOrigin(0, 0);
        TakeClientSize(width, height);
        return;
    }
    const SceneFit fit = FitScene(width, height);
    screen_.SetOrigin(fit.Left, fit.Top);
    TakeClientSize(fit.Width, fit.Height);
    InvalidateRect(window_, nullptr, FALSE);
}

bool Win32Window::ShowKeysDialog(KeysDialog* dialog)
{
    if (dialog != nullptr && window_ != nullptr) {
        dialogShown_ = true;
        RunKeysDialog(window_, *dialog);
        dialogShown_ = false;
    }
    return true;
}

void Win32Window::AddMenuItem(const std::string& menu, MenuItem item)
{
    programItems_.emplace_back(menu, std::move(item));
    if (!gameMenu_.empty()) SetMenu(gameMenu_);
}

void Win32Window::SetWholeScaling(bool whole)
{
    whole_ = whole;
    if (!fullscreen_ && window_ != nullptr) TakeReportedSize(areaWidth_ * scale_, areaHeight_ * scale_);
}

void Win32Window::SetCursor(int cursor)
{
    hideCursor_ = cursor == -1;
    // The pointer may already be over the client area, where no cursor message comes until it
    // moves.
    POINT pointer{};
    RECT client{};
    if (!GetCursorPos(&pointer) || !ScreenToClient(window_, &pointer) || !GetClientRect(window_, &client)) return;
    if (PtInRect(&client, pointer)) ::SetCursor(hideCursor_ ? nullptr : LoadCursorW(nullptr, IDC_ARROW));
}

void Win32Window::Close()
{
    if (window_ != nullptr) DestroyWindow(window_);
}

void Win32Window::Show()
{
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    FindControllers();
}

void Win32Window::FindControllers()
{
    if (window_ == nullptr) return;
    if (!controllers_) controllers_ = std::make_unique<ControllerKeys>(*controllerInput_, window_);
    controllers_->Find();
    if (controllers_->Watching())
        SetTimer(window_, ControllerTimer, ControllerPeriod, nullptr);
    else
        KillTimer(window_, ControllerTimer);
}

void Win32Window::ReadControllers()
{
    for (const ProgramKey key : controllers_->Read())
        if (!dialogShown_) Guarded([&] { KeyDown(key, false); });
}

void Win32Window::ChangeDpi(unsigned dpi, int suggestedLeft, int suggestedTop)
{
    scale_ = WholeScale(dpi);
    screen_.SetScale(scale_);
    RECT client{};
    if (fullscreen_) {
        // Still the whole monitor: the scene's fit at the new scale.
        GetClientRect(window_, &client);
        Guarded([&] { TakeReportedSize(client.right, client.bottom); });
    } else {
        SetWindowPos(window_, nullptr, suggestedLeft, suggestedTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Resize(ClientWidth(), ClientHeight());
    }
    InvalidateRect(window_, nullptr, FALSE);
}

bool Win32Window::Minimized() const { return window_ == nullptr || IsIconic(window_); }

std::intptr_t Win32Window::Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case WM_SIZE:
        // A minimised window keeps its client size: the game goes on at that size once restored.
        // A window being destroyed keeps the size it had, which the settings keep.
        if (wParam != SIZE_MINIMIZED && !destroying_) Guarded([&] { TakeReportedSize(LOWORD(lParam), HIWORD(lParam)); });
        return 0;
    case DpiChangedMessage: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        ChangeDpi(LOWORD(wParam), suggested->left, suggested->top);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        // Bit 29: Alt is held; bit 30: the key was already down (a repeat).
        const bool alt = (lParam & (1 << 29)) != 0;
        if (FullscreenKey(static_cast<unsigned>(wParam), alt, (lParam & (1 << 30)) != 0)) return 0;
        const std::optional<ProgramKey> key = message == WM_KEYDOWN ? ReportedVirtualKey(wParam) : std::nullopt;
        if (key && Reported(*key, lParam)) return 0;
        break;
    }
    case WM_SYSCHAR:
        // Alt+Enter has no menu mnemonic: without this the system beeps.
        if (wParam == VK_RETURN) return 0;
        break;
    case WM_SETCURSOR:
        if (hideCursor_ && LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_ERASEBKGND:
        // The paint covers the whole client area.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        RECT client{};
        GetClientRect(window_, &client);
        screen_.Paint(dc, client.right, client.bottom, Overlay());
        EndPaint(window_, &paint);
        return 0;
    }
    case WM_CHAR:
        // The characters by the user's layout; Ctrl's control characters and Alt's system
        // characters come as other codes or messages.
        if (const std::optional<ProgramKey> key = ReportedCharacter(wParam); key && Reported(*key, lParam)) return 0;
        break;
    case WM_COMMAND:
        // Menu items only: no accelerators and no child controls send commands here.
        if (HIWORD(wParam) == 0 && lParam == 0) {
            if (const std::function<void()>* handler = menu_.Command(LOWORD(wParam)); handler && *handler)
                Guarded(*handler);
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == ControllerTimer && controllers_) {
            ReadControllers();
            return 0;
        }
        break;
    case WM_DEVICECHANGE:
        // Every top-level window hears that devices came or went (a controller plugged in or out).
        if (controllers_) FindControllers();
        break;
    case WM_ENDSESSION:
        // Nothing runs after this answer: what must be kept is finished first, then the window
        // closes as its close command would.
        if (wParam) {
            if (OnSessionEnd) Guarded(OnSessionEnd);
            Close();
        }
        return 0;
    case WM_DESTROY:
        // The menu belongs to menu_, which frees it itself. Taking it away grows the client area
        // by the bar's height, a size that is no longer the player's.
        destroying_ = true;
        ::SetMenu(window_, nullptr);
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Bit 30 of a key message: the key was already down, so this is the system's repeat.
bool Win32Window::Reported(ProgramKey key, std::intptr_t keyFlags)
{
    bool taken = false;
    Guarded([&] { taken = KeyDown(key, (keyFlags & (1 << 30)) != 0); });
    return taken;
}

bool Win32Window::Focused() const { return window_ != nullptr && GetForegroundWindow() == window_; }

void Win32Window::OverlayChanged()
{
    if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

void Win32Window::Resize(int clientWidth, int clientHeight)
{
    if (fullscreen_) {
        windowed_.Resized = true;
        windowed_.ClientWidth = clientWidth;
        windowed_.ClientHeight = clientHeight;
        return;
    }
    // A maximised window keeps its size until it is restored.
    if (IsZoomed(window_)) ShowWindow(window_, SW_RESTORE);
    // The system's pixels from here on.
    clientWidth *= scale_;
    clientHeight *= scale_;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, style, GetMenu(window_) != nullptr, ExtendedStyle);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar too wide for the window wraps onto more lines than the estimate allows for.
    RECT client{};
    GetClientRect(window_, &client);
    if (client.right == clientWidth && client.bottom == clientHeight) return;
    width += clientWidth - client.right;
    height += clientHeight - client.bottom;
    SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::win32
