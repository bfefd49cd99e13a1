/*
 * Asks fontconfig for a scalable font that covers Japanese, and works out which characters have to
 * be drawn from it. SdlMenuBar finds the font once, in its constructor, and asks for the glyph
 * ranges each time its items are set. Finding no font raises Error, which stops the menu bar from
 * being built.
 */
#include "platform/backends/sdl/sdl_font.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/error.h"

namespace platform::sdl {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const char* const NoFont = "メニューを表示する日本語フォントが見つかりません（fontconfig で :lang=ja に合うスケーラブルなフォントがありません）";

// FcFontMatch always answers with its nearest font, so the answer is checked.
bool CoversJapanese(FcPattern* font)
{
    // The language set belongs to the pattern and is not freed here. Only FcLangDifferentLang
    // fails, so a font listed for Japanese with another territory passes too.
    FcLangSet* languages = nullptr;
    FcBool scalable = FcFalse;
    return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
           FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang &&
           FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

// The words the program shows over the game besides the menu's: the overlay line's and the keys
// dialog's.
constexpr const char* ProgramWords = "一時停止速度キー設定左上右下撃つジャンプボタン押してください初期に戻す閉じる取り消し"
                                     "↑↓←→選ぶ追加削除すでにのですは「」一つ要ります音量を消す・出巻きません";

void AddCaptions(ImFontGlyphRangesBuilder& builder, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        builder.AddText(item.Caption.c_str());
        AddCaptions(builder, item.Items);
    }
}

}  // namespace

FontFile FindJapaneseFont()
{
    const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) throw Error(NoFont);
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja:scalable=true")));
    // Both substitutions come before the match, which expects a pattern completed from the
    // configuration and the defaults.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern font(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* path = nullptr;
    if (!font || !CoversJapanese(font.get()) || FcPatternGetString(font.get(), FC_FILE, 0, &path) != FcResultMatch)
        throw Error(NoFont);
    // path points into the font pattern, so it is copied before that is destroyed on return.
    FontFile file{reinterpret_cast<const char*>(path), 0};
    // A pattern without an index leaves Index at 0.
    FcPatternGetInteger(font.get(), FC_INDEX, 0, &file.Index);
    return file;
}

std::vector<ImWchar> CaptionGlyphRanges(const std::vector<MenuItem>& menu)
{
    ImFontGlyphRangesBuilder builder;
    for (ImWchar c = 0x20; c <= 0x7E; ++c) builder.AddChar(c);
    AddCaptions(builder, menu);
    builder.AddText(ProgramWords);
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    // BuildRanges ends the list with a 0, which is copied along.
    return {ranges.begin(), ranges.end()};
}

}  // namespace platform::sdl
