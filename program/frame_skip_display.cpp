#include "program/frame_skip_display.h"

#include <utility>

namespace program {

FrameSkipDisplay::FrameSkipDisplay(std::unique_ptr<platform::Display> screen)
    : platform::Display(screen->Name()), screen_(std::move(screen))
{
}

void FrameSkipDisplay::Flip()
{
    const platform::Rect part = TakeShownPart();
    if (++flips_ < ShowEvery) {
        unshown_ = part;
        return;
    }
    Show(part);
}

void FrameSkipDisplay::ShowLast()
{
    if (!unshown_) return;
    // A surface sized anew since holds no frame of that part any more: all of it, black.
    const platform::Surface& surface = BackSurface();
    const bool fits = unshown_->Right <= surface.Width() && unshown_->Bottom <= surface.Height();
    Show(fits ? *unshown_ : platform::Rect{0, 0, surface.Width(), surface.Height()});
}

// The back surface goes to the screen's display for its flip and comes back after it, as large
// as it was: the game fills it before it draws again.
void FrameSkipDisplay::Show(const platform::Rect& part)
{
    flips_ = 0;
    unshown_.reset();
    if (OnShow) OnShow();
    platform::Display& screen = *screen_;
    screen.Left = Left;
    screen.Top = Top;
    screen.Width = Width;
    screen.Height = Height;
    std::swap(screen.BackSurface(), BackSurface());
    const platform::Rect whole{0, 0, screen.BackSurface().Width(), screen.BackSurface().Height()};
    if (part.Left != whole.Left || part.Top != whole.Top || part.Right != whole.Right || part.Bottom != whole.Bottom)
        screen.StretchBackSurface(whole, part);
    screen.Flip();
    std::swap(screen.BackSurface(), BackSurface());
}

std::unique_ptr<platform::Display> FrameSkipPlatform::CreateDisplay(const std::string& name)
{
    auto display = std::make_unique<FrameSkipDisplay>(below_.CreateDisplay(name));
    display_ = display.get();
    return display;
}

}  // namespace program
