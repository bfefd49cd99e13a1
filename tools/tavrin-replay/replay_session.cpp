#include "tools/tavrin-replay/replay_session.h"

#include <exception>
#include <filesystem>

#include "platform/native_file.h"
#include "replay/keys.h"

namespace replay {

Session::Session(Script script, const SessionSettings& settings) : script_(std::move(script))
{
    // The controller is attached from the start, so the joystick component finds it. Nothing
    // reads the log of device calls here, which would grow with every frame.
    if (script_.UsesPad) platform_.Devices().AddController(ScriptPadName, false);
    platform_.Devices().KeepCalls = false;
    // The form takes its pictures' folder from the platform when it is created; it is named as the
    // system would name it once the program ran from there.
    if (!settings.DataDir.empty())
        platform_.Clock().CurrentFolderPath =
            platform::native::Utf8Path(std::filesystem::canonical(platform::native::PathFromUtf8(settings.DataDir)));
    form_ = std::make_unique<TForm1>(platform_);
    if (settings.ClientWidth != platform::SceneWidth || settings.ClientHeight != platform::SceneHeight)
        platform_.Window().DragClientSize(settings.ClientWidth, settings.ClientHeight);
    form_->DXImageListChara1.OnDraw = [this](int pattern, int x, int y, bool mirrored) {
        draws_.push_back({pattern, x, y, mirrored});
    };
}

void Session::Hold(const FrameInput& input)
{
    for (const ScriptKey& key : ScriptKeys) platform_.Clock().SetKeyDown(key.VirtualKey, input.*key.Held);
    if (script_.UsesPad) {
        platform::headless::ScriptedController& pad = platform_.Devices().Controller(0);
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
    // What onFrame raises is the caller's own failure (an output that cannot be written), not
    // the game's: it ends the run and reaches the caller as it is.
    std::exception_ptr observerFailed;
    display.OnFlip = [&] {
        if (observerFailed) return;
        ++frame_;
        try {
            onFrame({frame_, *form_, draws_, display.LastFrame});
        } catch (...) {
            observerFailed = std::current_exception();
            platform_.Window().Close();
            return;
        }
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
    if (observerFailed) std::rethrow_exception(observerFailed);
    if (app.Errors.size() != errorsBefore) throw GameError(app.Errors.back());
}

}  // namespace replay
