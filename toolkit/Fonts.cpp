#include "toolkit/Native.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace toolkit_detail {

namespace {

// The characters whose reach a font's Ink covers: the accents over Czech
// capitals above the ascent, tails below the descent, bearings to the sides.
constexpr char32_t InkProbe[] = U"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýžAjgpqy|WMf";

TInkMargins InkOf(const NativeFont& Font) {
    TInkMargins Ink;
    for (const char32_t Character : std::u32string_view(InkProbe)) {
        TGlyphInk Glyph;
        if (!Font.GlyphInk(Character, Glyph))
            continue;
        Ink.Left = std::max(Ink.Left, -Glyph.Left);
        Ink.Top = std::max(Ink.Top, Glyph.Above - Font.Ascent);
        Ink.Right = std::max(Ink.Right, Glyph.Right - Glyph.Advance);
        Ink.Bottom = std::max(Ink.Bottom, Glyph.Below - (Font.LineHeight - Font.Ascent));
    }
    // A pixel more all round for antialiasing and the rasterizer's rounding.
    return {Ink.Left + 1, Ink.Top + 1, Ink.Right + 1, Ink.Bottom + 1};
}

} // namespace

const NativeFont& FontFor(const TFont& Font) {
    // A label's caption changes far more often than its font.
    static std::vector<std::pair<TFont, std::unique_ptr<NativeFont>>> Cache;
    for (const auto& [Key, Made] : Cache)
        if (Key == Font)
            return *Made;
    std::unique_ptr<NativeFont> Made = MakeNativeFont(Font);
    Made->Ink = InkOf(*Made);
    Cache.emplace_back(Font, std::move(Made));
    return *Cache.back().second;
}

} // namespace toolkit_detail
