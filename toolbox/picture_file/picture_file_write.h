#pragma once

#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace toolbox {

// The bytes of a picture-list file (.dxg, docs/picture-list-format.md) for these pictures, in the
// version the platform's reader reads (platform/pictures/picture_file.h). Raises platform::Error
// for pictures the reader would refuse.
std::vector<std::uint8_t> EncodePictureFile(const std::vector<platform::Picture>& pictures);

}  // namespace toolbox
