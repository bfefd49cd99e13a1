#pragma once

namespace platform {

// The game composes its scene at this size in the top-left of the back surface and stretches it
// over the client area; a new window's client area has this size too.
inline constexpr int SceneWidth = 256;
inline constexpr int SceneHeight = 224;

}  // namespace platform
