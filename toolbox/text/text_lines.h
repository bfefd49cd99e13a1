#pragma once

#include <cstddef>
#include <string_view>

namespace toolbox {

// The line of text that starts at at, without its end, and at moved past the end. A line ends at
// LF, CR LF or CR alone (as a file written on any system, old Macs' included, ends them), or at
// the end of the text.
std::string_view NextLine(std::string_view text, std::size_t& at);

}  // namespace toolbox
