#include "toolbox/text/utf8.h"

#include <algorithm>
#include <array>

namespace toolbox {
namespace {

// The lead byte's form: the bits that mark it, how many continuation bytes follow and the lowest
// code point that needs this many (anything lower is an overlong form).
struct Utf8Form {
    std::uint8_t Mask;
    std::uint8_t Marker;
    std::size_t Extra;
    std::uint32_t Lowest;
};
constexpr std::array<Utf8Form, 3> Utf8Forms{{{0xe0, 0xc0, 1, 0x80}, {0xf0, 0xe0, 2, 0x800}, {0xf8, 0xf0, 3, 0x10000}}};

}  // namespace

std::optional<Utf8Char> DecodeUtf8(std::span<const std::uint8_t> text, std::size_t at)
{
    const std::uint8_t lead = text[at];
    if (lead < 0x80) return Utf8Char{lead, 1};
    const auto form = std::find_if(Utf8Forms.begin(), Utf8Forms.end(),
                                   [lead](const Utf8Form& f) { return (lead & f.Mask) == f.Marker; });
    if (form == Utf8Forms.end() || text.size() - at <= form->Extra) return std::nullopt;
    std::uint32_t code = lead & static_cast<std::uint8_t>(~form->Mask);
    for (std::size_t k = 1; k <= form->Extra; ++k) {
        if ((text[at + k] & 0xc0) != 0x80) return std::nullopt;
        code = code << 6 | (text[at + k] & 0x3f);
    }
    if (code < form->Lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return std::nullopt;
    return Utf8Char{code, form->Extra + 1};
}

bool IsUtf8(std::span<const std::uint8_t> text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto next = DecodeUtf8(text, i);
        if (!next) return false;
        i += next->Length;
    }
    return true;
}

}  // namespace toolbox
