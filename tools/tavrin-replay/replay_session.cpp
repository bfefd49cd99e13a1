#include "tools/tavrin-replay/replay_session.h"

#include <filesystem>

namespace replay {

namespace {

// The form takes its base directory from the current directory when it is created.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& dir) : saved_(std::filesystem::current_path())
    {
        if (!dir.empty()) std::filesystem::current_path(dir);
    }
    ~CurrentDirectory() { std::filesystem::current_path(saved_); }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::filesystem::path saved_;
};

}  // namespace

Session::Session(Script script, const SessionSettings& settings) : script_(std::move(script))
{
    // The controller is attached from the start, so the joystick component finds it. Nothing
    // reads the log of device calls here, which would grow with every frame.
    if (script_.UsesPad) platform_.Devices().AddController("Replay Pad", false);
    platform_.Devices().KeepCalls = false;
    {
        CurrentDirectory in(settings.DataDir);
        form_ = std::make_unique<TForm1>(platform_);
    }
    if (settings.ClientWidth != 256 || settings.ClientHeight != 224)
        platform_.Window().DragClientSize(settings.ClientWidth, settings.ClientHeight);
    form_->DXImageListChara1.OnDraw = [this](int pattern, int x, int y, bool mirrored) {
        draws_.push_back({pattern, x, y, mirrored});
    };
}

void Session::Hold(const FrameInput& input)
{
    platform::headless::HeadlessSystem& keys = platform_.Clock();
    keys.SetKeyDown(platform::VK_LEFT, input.Left);
    keys.SetKeyDown(platform::VK_RIGHT, input.Right);
    keys.SetKeyDown(platform::VK_UP, input.Up);
    keys.SetKeyDown(platform::VK_DOWN, input.Down);
    keys.SetKeyDown(platform::VK_Z, input.Z);
    keys.SetKeyDown(platform::VK_X, input.X);
    keys.SetKeyDown(platform::VK_A, input.A);
    keys.SetKeyDown(platform::VK_S, input.S);

    // The keyboard device sees the same keys, by position.
    platform::headless::ScriptedDirectInput& devices = platform_.Devices();
    devices.SetKey(dinput::DIK_LEFT, input.Left);
    devices.SetKey(dinput::DIK_RIGHT, input.Right);
    devices.SetKey(dinput::DIK_UP, input.Up);
    devices.SetKey(dinput::DIK_DOWN, input.Down);
    devices.SetKey(dinput::DIK_Z, input.Z);
    devices.SetKey(dinput::DIK_X, input.X);
    devices.SetKey(dinput::DIK_A, input.A);
    devices.SetKey(dinput::DIK_S, input.S);
    if (script_.UsesPad) {
        platform::headless::ScriptedController& pad = devices.Controller(0);
        pad.Axes[platform::headless::ScriptedController::X] = input.PadX;
        pad.Axes[platform::headless::ScriptedController::Y] = input.PadY;
        pad.Buttons = input.PadButtons;
    }
}

void Session::Run(long frames, const std::function<void(const FrameView&)>& onFrame)
{
    if (frames <= 0) return;
    platform::headless::HeadlessApplication& app = platform_.Headless();
    platform::headless::HeadlessDisplay& display = *platform_.Screen();
    const long last = frame_ + frames;
    platform_.Window().Closed = false;
    Hold(script_.InputAt(frame_ + 1));
    draws_.clear();
    display.OnFlip = [&] {
        ++frame_;
        onFrame({frame_, *form_, draws_, display.LastFrame});
        draws_.clear();
        if (frame_ >= last)
            platform_.Window().Close();
        else
            Hold(script_.InputAt(frame_ + 1));
    };
    const std::size_t errorsBefore = app.Errors.size();
    app.AfterIdle = [&](bool) { return app.Errors.size() == errorsBefore; };
    app.Run();
    display.OnFlip = nullptr;
    app.AfterIdle = nullptr;
    if (app.Errors.size() != errorsBefore) throw GameError(app.Errors.back());
}

}  // namespace replay
