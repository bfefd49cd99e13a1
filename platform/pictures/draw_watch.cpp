/*
 * Attaches a watch to a surface, and makes a display's own watch on first request, attached to its
 * back surface.
 */
#include "platform/pictures/draw_watch.h"

#include <memory>

namespace platform {

void Watch(Surface& surface, const DrawWatch* watch) { surface.watch_.Watch = watch; }

DrawWatch& WatchOf(Display& display)
{
    if (!display.watch_) {
        display.watch_ = std::make_unique<DrawWatch>();
        Watch(display.surface_, display.watch_.get());
    }
    return *display.watch_;
}

}  // namespace platform
