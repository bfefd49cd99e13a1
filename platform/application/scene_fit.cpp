/*
 * Finds the largest whole scale at which the scene fits the screen, and centres the result.
 */
#include "platform/application/scene_fit.h"

#include <algorithm>

#include "platform/scene.h"

namespace platform {

SceneFit FitScene(int screenWidth, int screenHeight)
{
    SceneFit fit;
    // Integer division rounds down, and the direction with less room decides.
    fit.Factor = std::max(1, std::min(screenWidth / SceneWidth, screenHeight / SceneHeight));
    fit.Width = fit.Factor * SceneWidth;
    fit.Height = fit.Factor * SceneHeight;
    fit.Left = (screenWidth - fit.Width) / 2;
    fit.Top = (screenHeight - fit.Height) / 2;
    return fit;
}

}  // namespace platform
