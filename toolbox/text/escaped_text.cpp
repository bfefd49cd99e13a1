#include "toolbox/text/escaped_text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <span>

#include "toolbox/text/utf8.h"

namespace toolbox {

namespace {

struct CodeRange {
    std::uint32_t First, Last;
};

// The hidden characters: controls, separators and the format characters (Unicode's Cf) that
// steer or vanish from what is shown.
constexpr CodeRange HiddenRanges[] = {
    {0x0000, 0x001f}, {0x007f, 0x009f}, {0x00ad, 0x00ad}, {0x034f, 0x034f}, {0x061c, 0x061c},
    {0x115f, 0x1160}, {0x17b4, 0x17b5}, {0x180b, 0x180f}, {0x200b, 0x200f}, {0x2028, 0x202e},
    {0x2060, 0x206f}, {0x3164, 0x3164}, {0xfe00, 0xfe0f}, {0xfeff, 0xfeff}, {0xffa0, 0xffa0},
    {0xfff0, 0xfffb}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0000, 0xe0fff},
};

std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool IsHiddenCharacter(std::uint32_t code)
{
    // Not std::ranges::any_of: the web build's standard library has no ranges algorithms yet.
    return std::any_of(std::begin(HiddenRanges), std::end(HiddenRanges),
                       [code](const CodeRange& r) { return code >= r.First && code <= r.Last; });
}

std::string EscapedText(std::string_view text)
{
    const auto bytes = Bytes(text);
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto next = DecodeUtf8(bytes, i);
        char escaped[16];
        if (!next || next->Code < 0x20 || next->Code == 0x7f) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(bytes[i]));
            shown += escaped;
            ++i;
            continue;
        }
        if (IsHiddenCharacter(next->Code)) {
            std::snprintf(escaped, sizeof escaped, "U+%04X", static_cast<unsigned>(next->Code));
            shown += escaped;
        } else {
            shown.append(text.substr(i, next->Length));
        }
        i += next->Length;
    }
    return shown;
}

// Where the first count characters of the text end (an ill-formed byte counts as one).
std::size_t AfterCharacters(std::span<const std::uint8_t> bytes, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t shown = 0; end < bytes.size() && shown < count; ++shown) {
        const auto next = DecodeUtf8(bytes, end);
        end += next ? next->Length : 1;
    }
    return end;
}

// Where the last count characters start: a character is a byte that does not continue one, with
// at most three continuing bytes after it.
std::size_t BeforeCharacters(std::span<const std::uint8_t> bytes, std::size_t count)
{
    std::size_t start = bytes.size();
    for (std::size_t shown = 0; start > 0 && shown < count; ++shown) {
        std::size_t back = 1;
        while (back < 4 && start > back && (bytes[start - back] & 0xc0) == 0x80) ++back;
        start -= back;
    }
    return start;
}

std::string QuotedText(std::string_view text, std::size_t length)
{
    const auto bytes = Bytes(text);
    if (AfterCharacters(bytes, length) == bytes.size()) return EscapedText(text);
    // The start and the end both show: a path's file name is at its end.
    const std::size_t head = AfterCharacters(bytes, length / 2);
    const std::size_t tail = std::max(head, BeforeCharacters(bytes, length - length / 2 - 1));
    return EscapedText(text.substr(0, head)) + "\xe2\x80\xa6" + EscapedText(text.substr(tail));
}

std::string EscapedLines(std::string_view text)
{
    std::string shown;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        shown += EscapedText(text.substr(at, end - at));
        if (end == std::string_view::npos) return shown;
        shown += '\n';
        at = end + 1;
    }
}

bool ShowsAsItself(std::string_view text) { return EscapedText(text) == text; }

}  // namespace toolbox
