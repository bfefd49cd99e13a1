/*
 * Runs the key settings as a hand-built window with a message loop of its own, which returns when
 * the window is gone. Button presses reach Command through the window procedure; it changes the
 * KeysDialog and then has Refresh rebuild what is shown from it, so the controls hold no settings
 * of their own. A key being assigned is taken in the loop itself, before the system's dialog
 * handling can use it. State, on the loop's stack and reached through the window's user data,
 * joins the two and makes sure the KeysDialog is closed once.
 */
#include "platform/backends/win32/win32_keys_dialog.h"

#include <string>

#include "platform/backends/win32/win32_text.h"
#include "platform/devices/key_names.h"

// After the platform's headers, whose key names its macros would replace.
#include <windows.h>

namespace platform::win32 {

namespace {

constexpr const wchar_t* ClassName = L"TavrinKeysDialog";
// Entry n of the drop-down list is button n, so its index serves as the button number.
constexpr int ControllerButtonCount = 32;

// Numbered from 101 to stay clear of IDOK (1) and IDCANCEL (2), which Command handles in the same
// switch.
enum Control : int {
    ActionList = 101,
    AddKey,
    RemoveKey,
    ButtonChoice,
    AddButton,
    RemoveButton,
    SpeedText,
    Slower,
    Faster,
    Defaults,
    Status,
    VolumeText,
    Quieter,
    Louder,
};

// A child control to create; places and sizes are in pixels of the window's client area.
struct Layout {
    int Id;
    const wchar_t* Class;
    const wchar_t* Text;
    DWORD Style;
    int X, Y, Width, Height;
};

constexpr DWORD Push = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// The order here is the order of creation, and so the order in which Tab visits the controls. The
// drop-down list's height of 200 includes its opened list. The lowest control ends at 282 + 20 =
// 302, inside the client height of 308 that Create asks for.
const Layout Controls[] = {
    {ActionList, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 8, 8, 220, 170},
    {AddKey, L"BUTTON", L"キーを追加", Push, 236, 8, 116, 24},
    {RemoveKey, L"BUTTON", L"キーを削除", Push, 236, 36, 116, 24},
    {ButtonChoice, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 236, 70, 116, 200},
    {AddButton, L"BUTTON", L"ボタンを追加", Push, 236, 98, 116, 24},
    {RemoveButton, L"BUTTON", L"ボタンを削除", Push, 236, 126, 116, 24},
    {SpeedText, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 8, 190, 90, 20},
    {Slower, L"BUTTON", L"遅く", Push, 100, 186, 60, 24},
    {Faster, L"BUTTON", L"速く", Push, 164, 186, 60, 24},
    {VolumeText, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 8, 218, 90, 20},
    {Quieter, L"BUTTON", L"小さく", Push, 100, 214, 60, 24},
    {Louder, L"BUTTON", L"大きく", Push, 164, 214, 60, 24},
    {Defaults, L"BUTTON", L"初期設定に戻す", Push, 8, 248, 120, 26},
    {IDOK, L"BUTTON", L"閉じる", Push, 160, 248, 90, 26},
    {IDCANCEL, L"BUTTON", L"取り消し", Push, 262, 248, 90, 26},
    {Status, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 8, 282, 344, 20},
};

// Lives in RunKeysDialog for as long as its loop runs; the window only points to it.
struct State {
    KeysDialog& Dialog;
    bool Waiting = false;  // the next key goes to the chosen action
    bool Closed = false;
};

// Valid only once Create has stored the pointer; messages that come earlier, during creation, go
// to DefWindowProcW and do not need it.
State& Of(HWND window) { return *reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

// Without a selection this is 0, so a caller that indexes the actions must still check their
// number.
int Chosen(HWND window)
{
    const LRESULT chosen = SendDlgItemMessageW(window, ActionList, LB_GETCURSEL, 0, 0);
    return chosen == LB_ERR ? 0 : static_cast<int>(chosen);
}

// The gap is shared by both loops, so buttons follow keys in one list: keys A and B with button 3
// give "caption: A, B, ボタン3", and the first entry gets a blank only.
std::wstring ActionLine(const KeysDialogAction& action)
{
    std::string line = action.Caption + ":";
    const char* gap = " ";
    for (const int key : action.Keys) {
        line += gap + NameOfKey(key);
        gap = ", ";
    }
    for (const int button : action.Buttons) {
        line += gap + ("ボタン" + std::to_string(button));
        gap = ", ";
    }
    return Widen(line);
}

// Shows what the dialog holds now, the chosen action kept.
void Refresh(HWND window)
{
    State& state = Of(window);
    // Read before the list is emptied, which drops the selection.
    const int chosen = Chosen(window);
    const HWND list = GetDlgItem(window, ActionList);
    // No drawing while the list is refilled, which would flicker.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    const auto actions = state.Dialog.Actions();
    for (const KeysDialogAction& action : actions)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ActionLine(action).c_str()));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    // The range check covers an empty list, where the chosen index is still 0.
    const bool buttons = static_cast<std::size_t>(chosen) < actions.size() && actions[chosen].HasButtons;
    for (const int id : {int(ButtonChoice), int(AddButton), int(RemoveButton)}) EnableWindow(GetDlgItem(window, id), buttons);
    SetDlgItemTextW(window, SpeedText, Widen("速度 " + std::to_string(state.Dialog.Speed()) + "%").c_str());
    SetDlgItemTextW(window, VolumeText, Widen("音量 " + std::to_string(state.Dialog.Volume()) + "%").c_str());
    // The prompt takes precedence over a problem while a key is awaited.
    const std::string status = state.Waiting ? "キーを押してください (Esc でやめます)" : state.Dialog.Problem();
    SetDlgItemTextW(window, Status, Widen(status).c_str());
}

// Marked closed first, so that a second call does nothing and RunKeysDialog does not close the
// dialog again. Destroying the window is what ends the loop there.
void Close(HWND window, bool cancelled)
{
    State& state = Of(window);
    if (state.Closed) return;
    state.Closed = true;
    state.Dialog.Close(cancelled);
    DestroyWindow(window);
}

// A case that breaks goes on to Refresh; one that returns has changed nothing or has destroyed the
// window, which Refresh could not use any more.
void Command(HWND window, int id, int code)
{
    State& state = Of(window);
    const auto action = static_cast<std::size_t>(Chosen(window));
    switch (id) {
    case ActionList:
        // A new selection needs a Refresh, since the button controls depend on the action. The
        // selection Refresh itself sets sends no such notice, so this does not repeat.
        if (code != LBN_SELCHANGE) return;
        break;
    // Only notes the wait; the key itself is caught in RunKeysDialog.
    case AddKey: state.Waiting = true; break;
    case RemoveKey: state.Dialog.RemoveKey(action, 0); break;
    case AddButton: {
        const LRESULT button = SendDlgItemMessageW(window, ButtonChoice, CB_GETCURSEL, 0, 0);
        if (button != CB_ERR) state.Dialog.AddButton(action, static_cast<int>(button));
        break;
    }
    case RemoveButton: state.Dialog.RemoveButton(action, 0); break;
    case Slower: state.Dialog.StepSpeed(-1); break;
    case Faster: state.Dialog.StepSpeed(1); break;
    case Quieter: state.Dialog.StepVolume(-1); break;
    case Louder: state.Dialog.StepVolume(1); break;
    case Defaults: state.Dialog.Defaults(); break;
    case IDOK: return Close(window, false);
    case IDCANCEL: return Close(window, true);
    default: return;
    }
    Refresh(window);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Escape arrives here too, as IDCANCEL, sent by IsDialogMessageW.
    case WM_COMMAND: Command(window, LOWORD(wParam), HIWORD(wParam)); return 0;
    // The title bar's close button counts as 閉じる, not as 取り消し.
    case WM_CLOSE: Close(window, false); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The key a key message is for, told apart left and right where the game tells them apart; 0
// for one no game key may have.
int VirtualKeyOf(WPARAM key, LPARAM flags)
{
    // Bit 24 marks an extended key, which the right Ctrl is and the left is not.
    const bool extended = (flags & (1 << 24)) != 0;
    int virtualKey = static_cast<int>(key);
    // Both Shift keys come without that mark, so the scan code in bits 16 to 23 decides: 0x2A
    // gives VK_LSHIFT, 0x36 VK_RSHIFT.
    if (key == VK_SHIFT) virtualKey = static_cast<int>(MapVirtualKeyW((flags >> 16) & 0xFF, MAPVK_VSC_TO_VK_EX));
    if (key == VK_CONTROL) virtualKey = extended ? VK_RCONTROL : VK_LCONTROL;
    return NameOfKey(virtualKey).empty() ? 0 : virtualKey;
}

HWND Create(HWND owner, State& state)
{
    // Registered on the first call only, and the result is kept; a class that exists already
    // counts as success.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = ClassName;
        return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (!registered) return nullptr;
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // The client size wanted; the call below widens it by the caption and borders, as
    // CreateWindowExW takes the outer size.
    RECT frame{0, 0, 360, 308};
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    RECT place{};
    GetWindowRect(owner, &place);
    const HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, ClassName, L"キー設定", style, place.left + 16, place.top + 16,
                                        frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) return nullptr;
    // Before the controls are made, as their notifications lead to Of.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    for (const Layout& control : Controls) {
        const HWND made = CreateWindowExW(0, control.Class, control.Text, control.Style, control.X, control.Y, control.Width,
                                          control.Height, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.Id)),
                                          GetModuleHandleW(nullptr), nullptr);
        SendMessageW(made, WM_SETFONT, font, FALSE);
    }
    for (int button = 0; button < ControllerButtonCount; ++button)
        SendDlgItemMessageW(window, ButtonChoice, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(Widen("ボタン" + std::to_string(button)).c_str()));
    SendDlgItemMessageW(window, ButtonChoice, CB_SETCURSEL, 0, 0);
    // The first action is chosen before Refresh, which keeps the selection and enables the button
    // controls by it.
    SendDlgItemMessageW(window, ActionList, LB_SETCURSEL, 0, 0);
    Refresh(window);
    ShowWindow(window, SW_SHOW);
    SetFocus(GetDlgItem(window, ActionList));
    return window;
}

}  // namespace

void RunKeysDialog(WindowHandle owner, KeysDialog& dialog)
{
    State state{dialog};
    const HWND window = Create(owner, state);
    // The dialog is told of its closing even when no window could be made.
    if (window == nullptr) return dialog.Close(false);
    MSG message{};
    while (IsWindow(window)) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            // The owner closed and the loop is ending: the main loop is to see that too.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        const bool ours = message.hwnd == window || IsChild(window, message.hwnd);
        // Taken before IsDialogMessageW, which would use Tab, Return or the arrows to move about
        // the controls, so these can be assigned as well.
        if (ours && state.Waiting && message.message == WM_KEYDOWN) {
            state.Waiting = false;
            const int key = VirtualKeyOf(message.wParam, message.lParam);
            // Escape, or a key without a name, ends the wait and adds nothing.
            if (message.wParam != VK_ESCAPE && key != 0) dialog.AddKey(static_cast<std::size_t>(Chosen(window)), key);
            Refresh(window);
            continue;
        }
        // Releases and characters are dropped during the wait, so that those of the key that
        // pressed the button do not reach a control.
        if (ours && state.Waiting && (message.message == WM_CHAR || message.message == WM_KEYUP)) continue;
        // F1 closes it as it opened it, keeping what was changed, as on Linux.
        if (ours && message.message == WM_KEYDOWN && message.wParam == VK_F1) {
            Close(window, false);
            continue;
        }
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Reached when the window went without Close, as when its owner was destroyed; the changes are
    // then not cancelled.
    if (!state.Closed) {
        state.Closed = true;
        dialog.Close(false);
    }
}

}  // namespace platform::win32
