#pragma once

#include <cstddef>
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
std::string EscapedText(std::string_view text);

// The most characters of a word or a name from outside that a message quotes, and of a path, whose
// folders make it longer and which the system bounds anyway (4096 bytes on Linux).
inline constexpr std::size_t QuotedLength = 80;
inline constexpr std::size_t QuotedPathLength = 240;

// A word or a name from outside as a message quotes it, shown as EscapedText shows it: whole when it
// has at most length characters (an ill-formed byte counts as one), else its first half and its
// end with "…" between, length characters in all. However long the text, the quote stays short
// and costs only what it shows.
std::string QuotedText(std::string_view text, std::size_t length = QuotedLength);
// A path as a message quotes it: QuotedText at QuotedPathLength.
inline std::string QuotedPath(std::string_view path) { return QuotedText(path, QuotedPathLength); }

// A message of several lines shown as EscapedText shows each, the line breaks (LF) between them kept.
std::string EscapedLines(std::string_view text);

// The text holds nothing EscapedText would escape.
bool ShowsAsItself(std::string_view text);

}  // namespace toolbox
