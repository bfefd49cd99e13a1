#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/backends/headless/dinput_scripted.h"
#include "platform/native_file.h"
#include "platform/platform.h"
#include "platform/program_layer.h"

namespace platform::headless {

// A clock that only moves when the program sleeps (and a little on every reading), so the real
// pacing code runs without waiting.
class HeadlessSystem : public System {
public:
    static constexpr std::int64_t Frequency = 10'000'000;  // counts per second

    void QueryPerformanceFrequency(std::int64_t& frequency) override;
    void QueryPerformanceCounter(std::int64_t& count) override;
    void Sleep(std::uint32_t milliseconds) override;
    void timeBeginPeriod(std::uint32_t milliseconds) override;
    void timeEndPeriod(std::uint32_t milliseconds) override;
    std::int16_t GetKeyState(int virtualKey) override;
    std::string ProgramFolder() override { return ProgramFolderPath; }
    std::string CurrentFolder() override { return CurrentFolderPath; }

    // The folder the process started in; empty when it cannot be named (it was removed, or is
    // not readable), which only matters to a caller that does not name its folders.
    static std::string StartFolder()
    {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::current_path(error);
        return error ? std::string() : native::Utf8Path(folder);
    }

    // There is no program file to speak of, and the process's own folder is left alone: the
    // folders the tests and the runner say, by default the one the platform was made in.
    std::string ProgramFolderPath = StartFolder();
    std::string CurrentFolderPath = StartFolder();

    void SetKeyDown(int virtualKey, bool down);
    void ReleaseAllKeys() { keysDown_.clear(); }
    std::int64_t Now() const { return now_; }
    void Advance(std::int64_t counts) { now_ += counts; }
    // A sleep of a millisecond or more lasts at least this many counts, as on a system whose
    // timer ticks that coarsely; 0: as long as asked. A run that waits for no one sets it to a
    // frame period, so that the game runs its next frame at its next idle call.
    std::int64_t ShortestSleep = 0;
    // Timer periods begun and not yet ended.
    int OpenTimerPeriods() const { return openPeriods_; }

private:
    // Starts where a machine that has been up a while would be, so the first idle call finds a
    // frame due at once.
    std::int64_t now_ = 100 * Frequency;
    int openPeriods_ = 0;
    std::set<int> keysDown_;
};

// A window with no screen behind it: it keeps what the form asks of it, and its client area is
// 0 x 0 until the form sets it. The program's layer over it keeps its line and takes the keys a
// test presses.
class HeadlessWindow : public Window, public ProgramLayer {
public:
    HeadlessWindow() : Window(0, 0) {}

    void SetCaption(const std::string& caption) override { Caption = caption; }
    void SetPosition(int x, int y) override { PositionX = x; PositionY = y; }
    void SetSizeable(bool maximizeBox) override { MaximizeBox = maximizeBox; }
    void SetMenu(const std::vector<MenuItem>& menu) override { Menu = menu; }
    // In fullscreen: the size the window gets back when it leaves.
    void SetClientWidth(int width) override;
    void SetClientHeight(int height) override;
    // Fullscreen fits the scene to ScreenWidth x ScreenHeight; leaving gives the client size back.
    void SetFullscreen(bool fullscreen) override;
    bool Fullscreen() const override { return fullscreen_; }
    int WindowedClientWidth() const override { return fullscreen_ ? windowedWidth_ : ClientWidth(); }
    int WindowedClientHeight() const override { return fullscreen_ ? windowedHeight_ : ClientHeight(); }
    void SetCursor(int cursor) override { Cursor = cursor; }
    void Close() override { Closed = true; }
    void* Handle() override { return this; }
    bool Focused() const override { return HasFocus; }
    bool ShowKeysDialog(KeysDialog* dialog) override
    {
        Dialog = dialog;
        return true;
    }
    void AddMenuItem(const std::string& menu, MenuItem item) override { ProgramItems.push_back({menu, std::move(item)}); }
    void ShowGameChoice(const GameChoice& choice) override { ShownChoice = choice; }
    void ShowBindings(const KeysDialog& keys) override { Bindings = keys.Actions(); }

    // What the form asked of the window, for tests.
    std::string Caption;
    int PositionX = 0;
    int PositionY = 0;
    bool MaximizeBox = true;
    std::vector<MenuItem> Menu;
    int Cursor = 0;
    bool Closed = false;
    bool HasFocus = true;
    // The keys dialog shown, nullptr for none; the program's menu items with their sub-menus.
    KeysDialog* Dialog = nullptr;
    // The keys as the program last told them.
    std::vector<KeysDialogAction> Bindings;
    std::vector<std::pair<std::string, MenuItem>> ProgramItems;
    // How the program last said it plays; the speed 0 before it said anything.
    GameChoice ShownChoice{0, false};
    // The screen the window would go fullscreen on.
    int ScreenWidth = 1920;
    int ScreenHeight = 1080;

    // A size the user dragged the border to: sets both and raises OnResize once, if it changed.
    void DragClientSize(int width, int height) { TakeClientSize(width, height); }
    // A key pressed in the window, as the window system reports it; true when it was taken.
    bool PressKey(ProgramKey key, bool repeat = false) const { return KeyDown(key, repeat); }
    // A choice made by controls of the window's own, as the page's settings make one.
    void Choose(const GameChoice& choice) const { GameChosen(choice); }
    // Finds a menu item by name (for clicking it in tests); nullptr when there is none.
    const MenuItem* FindMenuItem(const std::string& name) const;

private:
    bool fullscreen_ = false;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

class HeadlessApplication : public Application {
public:
    Window& MainWindow() override { return window_; }
    HeadlessWindow& Main() { return window_; }
    // Handles the posted events, then raises the idle event, until the window is closed. A Done
    // left true means "wait for the next event": one posted by then is taken; with none the wait
    // returns at once, and either way it is counted.
    void Run() override;
    // Raises the idle event once, as the loop does.
    bool IdleOnce();
    // An event for the loop, such as the window system would send (a dragged border, a click on
    // the menu); the loop handles it before its next idle call, and a failing handler reaches
    // the default error handler.
    void PostEvent(std::function<void()> event);
    // Handles the posted events now, as the loop does.
    void HandlePendingEvents();
    // Posts a click on the window's menu item of that name; false when there is none.
    bool ClickMenuItem(const std::string& name);
    void ShowException(const std::exception& error) override;

    // Texts the default error handler has shown, oldest first.
    std::vector<std::string> Errors;
    // The answers a test gives the error box, one per box, oldest first; with none left the box
    // is answered 再試行, as a user who only presses Return would.
    std::deque<ErrorChoice> ErrorAnswers;
    // The answers the boxes got, oldest first.
    std::vector<ErrorChoice> ErrorChoices;
    // How many times the loop waited for an event because Done stayed true.
    int Waits = 0;
    // Called after every idle call of Run, with the Done it left; return false to stop the loop.
    std::function<bool(bool done)> AfterIdle;

private:
    HeadlessWindow window_;
    std::deque<std::function<void()>> events_;
};

// A display that keeps each presented frame (the back surface then holds the one before).
class HeadlessDisplay : public Display {
public:
    using Display::Display;
    bool CanDraw() override { return Drawable; }
    void Flip() override;

    bool Drawable = true;
    int Flips = 0;
    Surface LastFrame;
    std::function<void()> OnFlip;
};

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    Application& App() override { return app_; }
    System& Sys() override { return system_; }
    dinput::DirectInput& DInput() override { return devices_; }
    std::unique_ptr<Display> CreateDisplay(const std::string& name) override;

    HeadlessApplication& Headless() { return app_; }
    HeadlessWindow& Window() { return app_.Main(); }
    HeadlessSystem& Clock() { return system_; }
    // The scripted keyboard, mouse and controllers behind DInput().
    ScriptedDirectInput& Devices() { return devices_; }
    // The display the form created last (nullptr before).
    HeadlessDisplay* Screen() { return display_; }

    // False: the displays made from now on draw without touching a pixel (their draws are still
    // told to a watch), for a run that shows and keeps no picture.
    bool DrawsPixels = true;

private:
    HeadlessApplication app_;
    HeadlessSystem system_;
    ScriptedDirectInput devices_;
    HeadlessDisplay* display_ = nullptr;
};

}  // namespace platform::headless
