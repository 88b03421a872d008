/*
 * Makes fonts for the page and measures text with them through miny_measure. A request for the
 * shipped family, once that font is loaded and its metrics could be read, gets its em and cell
 * from the font file's own tables; another name gets the browser's sans-serif, with a cell
 * measured from a sample. Both kinds then work alike: Css builds the font string, at scale 1 for
 * measuring and at the page's scale for drawing.
 */
#include "toolkit/FontCell.h"
#include "toolkit/web/WebNative.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace toolkit_detail {

namespace {

constexpr const char* Replacement = "sans-serif";

// Big-endian, as the font file's directory is.
std::uint32_t Unsigned32(std::string_view Bytes, std::size_t At) {
    // The caller must have checked that four bytes from At on are there.
    std::uint32_t Value = 0;
    for (std::size_t I = 0; I < 4; ++I)
        Value = (Value << 8) | static_cast<unsigned char>(Bytes[At + I]);
    return Value;
}

// The table tagged Tag of the font file's bytes; empty when it has none.
std::string_view Table(std::string_view Font, std::string_view Tag) {
    constexpr std::size_t Directory = 12, Record = 16;
    if (Font.size() < Directory)
        return {};
    // Bytes 4 and 5 hold the number of records: 0x00 0x0E gives 14. The third record then starts
    // at 12 + 2 * 16 = 44.
    const std::size_t Count =
        (static_cast<unsigned char>(Font[4]) << 8) | static_cast<unsigned char>(Font[5]);
    for (std::size_t I = 0; I < Count; ++I) {
        const std::size_t At = Directory + I * Record;
        if (At + Record > Font.size())
            return {};
        if (Font.substr(At, 4) != Tag)
            continue;
        const std::uint32_t Offset = Unsigned32(Font, At + 8);
        const std::uint32_t Length = Unsigned32(Font, At + 12);
        // Subtracting keeps the test from wrapping, as Offset + Length could in 32 bits; the first
        // half makes sure the difference is not negative.
        if (Offset > Font.size() || Length > Font.size() - Offset)
            return {};
        return Font.substr(Offset, Length);
    }
    return {};
}

// The shipped face's metrics, read from its file once.
const std::optional<TFaceMetrics>& ShippedFace() {
    static const std::optional<TFaceMetrics> Face = [] {
        std::ifstream File(ShippedFontFile, std::ios::binary);
        const std::string Bytes{std::istreambuf_iterator<char>(File),
                                std::istreambuf_iterator<char>()};
        return ReadFaceMetrics(Table(Bytes, "head"), Table(Bytes, "OS/2"));
    }();
    return Face;
}

// ShippedFace stands last, so the file is read only after the font is loaded and the name matches;
// its result is kept, even an empty one.
bool IsShipped(const String& Name) {
    return ShippedFontLoaded() && LowerCase(Name) == LowerCase(ShippedFamily) && ShippedFace();
}

} // namespace

int WebFont::TextWidth(const String& Text) const {
    return static_cast<int>(std::lround(miny_measure(Css(1).c_str(), Text.c_str(), nullptr)));
}

// The character as UTF-8, measured alone.
bool WebFont::GlyphInk(char32_t Character, TGlyphInk& Ink) const {
    String Glyph;
    if (Character < 0x80) {
        Glyph += static_cast<char>(Character);
    } else if (Character < 0x800) {
        // U+00C1 becomes 0xC3 0x81: its upper bits, 3, go into the first byte and its low six
        // bits, 1, into the second.
        Glyph += static_cast<char>(0xC0 | (Character >> 6));
        Glyph += static_cast<char>(0x80 | (Character & 0x3F));
    } else if (Character < 0x10000) {
        Glyph += static_cast<char>(0xE0 | (Character >> 12));
        Glyph += static_cast<char>(0x80 | ((Character >> 6) & 0x3F));
        Glyph += static_cast<char>(0x80 | (Character & 0x3F));
    } else {
        // Characters that need four bytes are refused, with Ink left as it was.
        return false;
    }
    // The browser's reach to the left of the origin is positive.
    double Box[4] = {};
    const double Advance = miny_measure(Css(1).c_str(), Glyph.c_str(), Box);
    // Edges round outwards so that the box holds all the ink: a reach of 0.4 left of the origin
    // gives -1, and ink starting 1.3 to its right gives 1.
    Ink = {static_cast<int>(std::floor(-Box[0])), static_cast<int>(std::ceil(Box[2])),
           static_cast<int>(std::ceil(Box[1])), static_cast<int>(std::ceil(Box[3])),
           static_cast<int>(std::lround(Advance))};
    return true;
}

// An em of 16 at scale 1.5 gives 24.000000px, then the family.
String WebFont::Css(double Scale) const {
    return std::to_string(Em * Scale) + "px " + Family;
}

std::unique_ptr<NativeFont> MakeNativeFont(const TFont& Font) {
    auto Made = std::make_unique<WebFont>();
    if (IsShipped(Font.Name)) {
        // IsShipped has already made sure that ShippedFace holds a value.
        const TFontCell Cell = CellFor(*ShippedFace(), Font.Height);
        Made->Family = ShippedFamily;
        Made->Em = Cell.Em;
        Made->LineHeight = Cell.Height;
        Made->Ascent = Cell.Ascent;
    } else {
        // Without the face's tables, the em is the height asked for and the
        // cell the font's own box.
        Made->Family = Replacement;
        // The sign is dropped and 0 becomes 1, so -13 and 13 both give an em of 13. Family and Em
        // must be set before Css is called below.
        Made->Em = std::max(1, std::abs(Font.Height));
        double Box[4] = {};
        miny_measure(Made->Css(1).c_str(), "Ág", Box);
        // Both parts round up on their own: 12.2 above the baseline and 3.1 below make a line of
        // 13 + 4 = 17.
        Made->Ascent = static_cast<int>(std::ceil(Box[1]));
        Made->LineHeight = Made->Ascent + static_cast<int>(std::ceil(Box[3]));
    }
    return Made;
}

} // namespace toolkit_detail
