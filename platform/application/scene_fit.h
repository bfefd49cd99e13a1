#pragma once

namespace platform {

// Where the client area goes on a fullscreen window: the scene's size times the largest whole
// factor that fits the screen (at least 1), centred. Every scene pixel then shows as an exact
// Factor x Factor block. A screen smaller than the scene gets factor 1 and negative offsets: the
// scene's middle shows.
struct SceneFit {
    int Factor = 1;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

SceneFit FitScene(int screenWidth, int screenHeight);

}  // namespace platform
