#include "platform/messages/message_text.h"

#include <vector>

namespace platform {
namespace {

// One character of the text: its bytes and the columns it takes.
struct Glyph {
    std::string Bytes;
    std::size_t Columns = 1;
};

std::vector<Glyph> Glyphs(const std::string& text)
{
    std::vector<Glyph> glyphs;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        Glyph glyph;
        glyph.Bytes = text.substr(i, length);
        // Three- and four-byte characters are the wide ones (kana, kanji, full-width forms).
        glyph.Columns = length >= 3 ? 2 : 1;
        glyphs.push_back(glyph);
        i += length;
    }
    return glyphs;
}

// A line of the text, and whether it was begun to set a quoted part apart.
struct Line {
    std::vector<Glyph> Glyphs;
    bool Added = false;
};

// The text's lines: its own, and one more on each side of every quoted part.
std::vector<Line> Lines(const std::string& text)
{
    std::vector<Line> lines(1);
    bool quoted = false;
    const auto setApart = [&lines] { lines.push_back({{}, true}); };
    for (const Glyph& glyph : Glyphs(text)) {
        if (glyph.Bytes == "\n") {
            lines.emplace_back();
            continue;
        }
        const bool quote = glyph.Bytes == "\"";
        if (quote && !quoted && !lines.back().Glyphs.empty()) setApart();
        const bool leadingBlank = lines.back().Added && lines.back().Glyphs.empty() && glyph.Bytes == " ";
        if (!leadingBlank) lines.back().Glyphs.push_back(glyph);
        if (quote && quoted) setApart();
        if (quote) quoted = !quoted;
    }
    return lines;
}

// Breaks one line to at most columns: after the last blank or separator that fits, else where it
// fills the line.
void Break(const std::vector<Glyph>& line, std::size_t columns, std::string& out)
{
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t width = 0;
        std::size_t end = start;
        std::size_t lastBreak = start;
        while (end < line.size() && width + line[end].Columns <= columns) {
            width += line[end].Columns;
            const std::string& b = line[end].Bytes;
            ++end;
            if (b == " " || b == "/" || b == "\\") lastBreak = end;
        }
        if (end < line.size() && lastBreak > start) end = lastBreak;
        if (end == start) ++end;  // a character wider than the line
        std::size_t last = end;
        while (last > start && line[last - 1].Bytes == " ") --last;  // no blank at a line's end
        for (std::size_t i = start; i < last; ++i) out += line[i].Bytes;
        start = end;
        while (start < line.size() && line[start].Bytes == " ") ++start;
        if (start < line.size()) out += '\n';
    }
}

}  // namespace

std::string WrapMessage(const std::string& text, std::size_t columns)
{
    std::string out;
    bool first = true;
    for (const Line& line : Lines(text)) {
        if (line.Added && line.Glyphs.empty()) continue;
        if (!first) out += '\n';
        first = false;
        Break(line.Glyphs, columns, out);
    }
    return out;
}

}  // namespace platform
