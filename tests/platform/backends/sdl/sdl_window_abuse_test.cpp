#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/Unit1.h"
#include "support/sdl_dummy_fixture.h"

namespace {

constexpr int MenuBar = 19;

// The game in the real window on SDL's dummy driver, whose window system lets the border be
// dragged to any size, down to a window shorter than its menu bar.
class SdlWindowAbuse : public SdlDummyPlatform {
protected:
    SdlWindowAbuse()
    {
        // The pictures are the build's, wherever the test runs from: the first frame loads them.
        form = std::make_unique<TForm1>(platform);
        form->BaseDir = TAVRIN_BINARY_DIR;
        window.Show();
    }

    // Raises the idle event until a frame has been presented; the real clock paces it.
    void NextFrame()
    {
        const long double last = form->LastTime;
        for (int calls = 0; calls < 100000 && form->LastTime == last; ++calls) {
            bool done = true;
            form->ApplicationEvents1Idle(done);
        }
        ASSERT_NE(form->LastTime, last) << "no frame was presented";
    }

    std::unique_ptr<TForm1> form;
};

// Dragged to one pixel, to no client area below the menu bar, to 4000 x 3000 and back: the back
// surface follows the client area, every frame is drawn and shown within it, and the standard
// size shows the scene one pixel per pixel again.
TEST_F(SdlWindowAbuse, AnySizeIsDrawnWithinTheSurfaceAndTheSceneComesBack)
{
    NextFrame();
    struct Drag {
        int WindowWidth, WindowHeight, ClientWidth, ClientHeight;
    };
    for (const Drag drag : {Drag{1, 1 + MenuBar, 1, 1}, Drag{120, 10, 120, 0}, Drag{1, 1, 1, 0},
                            Drag{4000, 3000 + MenuBar, 4000, 3000}, Drag{300, 100, 300, 81}}) {
        SCOPED_TRACE(drag.WindowWidth);
        SDL_SetWindowSize(sdlWindow, drag.WindowWidth, drag.WindowHeight);
        HandleQueuedEvents();
        ASSERT_EQ(window.ClientWidth(), drag.ClientWidth);
        ASSERT_EQ(window.ClientHeight(), drag.ClientHeight);
        EXPECT_EQ(form->DXDraw1->BackSurface().Width(), drag.ClientWidth);
        EXPECT_EQ(form->DXDraw1->BackSurface().Height(), drag.ClientHeight);
        NextFrame();
        NextFrame();
    }

    form->N1Click();
    HandleQueuedEvents();
    NextFrame();
    std::vector<std::uint32_t> shown(256 * 224);
    const SDL_Rect client{0, MenuBar, 256, 224};
    ASSERT_EQ(SDL_RenderReadPixels(window.Renderer(), &client, SDL_PIXELFORMAT_RGB888, shown.data(), 256 * 4), 0)
        << SDL_GetError();
    EXPECT_EQ(shown, form->DXDraw1->BackSurface().Pixels());
    EXPECT_NE(std::count(shown.begin(), shown.end(), 0u), 256 * 224) << "the scene is drawn";
}

}  // namespace
