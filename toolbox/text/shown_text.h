#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace toolbox {

// A character that would not show as itself in a terminal or a listing: a control character (C0,
// DEL, C1), a line or paragraph separator, or a bidirectional or invisible format character (the
// override U+202E, the zero-width space U+200B, the byte order mark U+FEFF, the tags ...).
bool IsHiddenCharacter(std::uint32_t code);

// Text from a file as a message or a listing shows it: each byte of a control character or of
// ill-formed UTF-8 as \xNN, each other hidden character as U+NNNN, the rest as it is. An escape
// sequence then shows as text (\x1b[2J) instead of acting on the terminal.
std::string ShownText(std::string_view text);

// A message of several lines shown as ShownText shows each, the line breaks (LF) between them kept.
std::string ShownLines(std::string_view text);

// The text holds nothing ShownText would escape.
bool ShowsAsItself(std::string_view text);

}  // namespace toolbox
