/*
 * Cuts text into lines one call at a time; the caller keeps the position, which must not pass the
 * text's size or substr throws.
 */
#include "toolbox/text/text_lines.h"

#include <algorithm>

namespace toolbox {

std::string_view NextLine(std::string_view text, std::size_t& at)
{
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end;
    // CR then LF in one call: "a\r\nb" gives "a" and "b" with no empty line between.
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
    return line;
}

}  // namespace toolbox
