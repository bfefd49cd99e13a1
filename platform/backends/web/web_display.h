#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"

namespace platform::web {

// The display on the page's canvas: the back surface becomes the canvas's pixels at each flip,
// one for one; the browser shows them stretched over the scene's frame, crisp, between a drag and
// the next frame.
class WebDisplay : public Display {
public:
    using Display::Display;

    bool CanDraw() override;
    void Flip() override;

private:
    std::vector<std::uint8_t> rgba_;
};

}  // namespace platform::web
