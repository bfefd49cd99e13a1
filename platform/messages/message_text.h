#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The widest line of a message box, in columns (a Japanese character takes two): about 450
// pixels in the message boxes' fonts, well inside the smallest screens.
constexpr std::size_t MessageColumns = 64;

// The text laid out for a message box, which shows each line as it is: every quoted part (a
// file's path) on a line of its own, and every line broken to at most columns, at a blank or a
// path separator where there is one. Only line breaks are added; removing them gives back the
// text, but for the blanks at which a line was broken.
std::string WrapMessage(const std::string& text, std::size_t columns = MessageColumns);

}  // namespace platform
