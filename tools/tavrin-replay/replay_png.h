#pragma once

#include <string>

#include "platform/display.h"

namespace replay {

// Writes the surface as an RGB PNG; false when the file cannot be written.
bool WritePng(const std::string& path, const platform::Surface& surface);

}  // namespace replay
