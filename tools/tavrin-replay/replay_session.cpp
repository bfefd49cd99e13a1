// The runner's run of a script on the headless platform and what it writes; docs/recording.md
// ("Replaying it", "The same trace everywhere").
#include "tools/tavrin-replay/replay_session.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>

#include "game/FramePacing.h"
#include "platform/native_file.h"
#include "replay/keys.h"

namespace replay {

Session::Session(Script script, const SessionSettings& settings) : tapped_(platform_, std::move(script))
{
    // The controller a script uses is attached from the start, so that the joystick component
    // finds it, and stays when the script ends. Nothing reads the log of device calls here,
    // which would grow with every frame.
    if (tapped_.Played()->UsesPad) platform_.Devices().AddController(ScriptPadName, false);
    platform_.Devices().KeepCalls = false;
    // Nothing waits for the clock here: the game's sleep after a frame lasts until the next one
    // is due, instead of the two dozen idle calls of sleeps and yields that pace it in a window.
    // The frames and their order are the same.
    platform_.Clock().ShortestSleep = static_cast<std::int64_t>(
        std::ceil(FramePeriod * platform::headless::HeadlessSystem::Frequency));
    // The form takes its pictures' folder from the platform when it is created; it is named as the
    // system would name it once the program ran from there.
    if (!settings.DataDir.empty())
        platform_.Clock().CurrentFolderPath =
            platform::native::Utf8Path(std::filesystem::canonical(platform::native::PathFromUtf8(settings.DataDir)));
    platform_.DrawsPixels = settings.Pixels;
    form_ = std::make_unique<TForm1>(tapped_);
    follower_ = std::make_unique<FrameFollower>(platform_.Headless(), tapped_, *form_, true,
                                                [this](const FrameEnd& end) { onFrame_(end); });
    if (settings.ClientWidth != platform::SceneWidth || settings.ClientHeight != platform::SceneHeight)
        platform_.Window().DragClientSize(settings.ClientWidth, settings.ClientHeight);
}

void Session::Run(long frames, const std::function<void(const FrameView&)>& onFrame)
{
    if (frames <= 0) return;
    platform::headless::HeadlessApplication& app = platform_.Headless();
    const long last = Frame() + frames;
    platform_.Window().Closed = false;
    // What onFrame raises is the caller's own failure (an output that cannot be written), not
    // the game's: it ends the run and reaches the caller as it is.
    std::exception_ptr observerFailed;
    onFrame_ = [&](const FrameEnd& end) {
        if (observerFailed) return;
        try {
            if (end.Presented) onFrame({end.Frame, end.Form, end.Draws, platform_.Screen()->LastFrame});
        } catch (...) {
            observerFailed = std::current_exception();
            platform_.Window().Close();
            return;
        }
        if (end.Frame >= last) platform_.Window().Close();
    };
    const std::size_t errorsBefore = app.Errors.size();
    app.AfterIdle = [&](bool) { return app.Errors.size() == errorsBefore; };
    app.Run();
    onFrame_ = [](const FrameEnd&) {};
    app.AfterIdle = nullptr;
    if (observerFailed) std::rethrow_exception(observerFailed);
    if (app.Errors.size() != errorsBefore) throw GameError(app.Errors.back());
}

}  // namespace replay
