#include "replay/frame_follower.h"

#include "game/Unit1.h"
#include "platform/pictures/draw_watch.h"

namespace replay {

FrameFollower::FrameFollower(platform::Application& app, TappedPlatform& tap, TForm1& form, bool listDraws,
                             std::function<void(const FrameEnd&)> onFrame)
    : tap_(tap), form_(form), onFrame_(std::move(onFrame))
{
    if (listDraws) {
        platform::DrawWatch& watch = platform::WatchOf(*form.DXDraw1);
        watch.Only = &form.DXImageListChara1;
        watch.OnDraw = [this](const platform::PictureList&, int pattern, int x, int y, bool mirrored) {
            draws_.push_back({pattern, x, y, mirrored});
        };
    }
    app.OnIdle = [this, formIdle = app.OnIdle](bool& done) {
        try {
            formIdle(done);
        } catch (...) {
            EndFrame();
            throw;
        }
        EndFrame();
    };
}

void FrameFollower::EndFrame()
{
    if (!tap_.FrameRead()) return;
    const FrameReading reading = tap_.EndFrame();
    // The frame's time becomes the last presented one only once it is flipped.
    const bool presented = form_.LastTime == form_.NowTime;
    // The draws go even when onFrame fails, so that the next frame lists only its own.
    struct ClearDraws {
        std::vector<DrawRecord>& Draws;
        ~ClearDraws() { Draws.clear(); }
    } clearDraws{draws_};
    onFrame_({tap_.Frame(), presented, reading, form_, draws_});
}

}  // namespace replay
