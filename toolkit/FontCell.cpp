/*
 * Sizes a font's character cell from two raw font tables. ReadFaceMetrics checks and extracts the
 * face's units, and CellFor scales them to whole pixels, from either a cell height or an em.
 */
#include "toolkit/FontCell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace toolkit_detail {

namespace {

// Big-endian, as every OpenType table is.
int Unsigned16(std::string_view Table, std::size_t At) {
    return (static_cast<unsigned char>(Table[At]) << 8) | static_cast<unsigned char>(Table[At + 1]);
}

constexpr std::size_t UnitsPerEmAt = 18;
constexpr std::size_t WinAscentAt = 74;
constexpr std::size_t WinDescentAt = 76;

} // namespace

std::optional<TFaceMetrics> ReadFaceMetrics(std::string_view Head, std::string_view Os2) {
    // Unsigned16 checks no bounds; this covers the last byte each table is read at.
    if (Head.size() < UnitsPerEmAt + 2 || Os2.size() < WinDescentAt + 2)
        return std::nullopt;
    const TFaceMetrics Face{Unsigned16(Head, UnitsPerEmAt), Unsigned16(Os2, WinAscentAt),
                            Unsigned16(Os2, WinDescentAt)};
    // CellFor divides by both of these, so neither may be zero.
    if (Face.UnitsPerEm <= 0 || Face.WinAscent + Face.WinDescent <= 0)
        return std::nullopt;
    return Face;
}

TFontCell CellFor(const TFaceMetrics& Face, int Height) {
    const int Cell = Face.WinAscent + Face.WinDescent;
    TFontCell Result;
    // With 1000 units per em, ascent 900 and descent 300, Height 24 gives em 20 and ascent 18;
    // Height -20 gives cell height 24 and the same ascent.
    if (Height > 0) {
        Result.Em =
            static_cast<int>(std::lround(static_cast<double>(Height) * Face.UnitsPerEm / Cell));
        Result.Height = Height;
        Result.Ascent =
            static_cast<int>(std::lround(static_cast<double>(Height) * Face.WinAscent / Cell));
    } else {
        Result.Em = std::abs(Height);
        Result.Height =
            static_cast<int>(std::lround(static_cast<double>(Result.Em) * Cell / Face.UnitsPerEm));
        Result.Ascent = static_cast<int>(
            std::lround(static_cast<double>(Result.Em) * Face.WinAscent / Face.UnitsPerEm));
    }
    // Height 0 takes the branch above and would leave an em of 0.
    Result.Em = std::max(Result.Em, 1);
    return Result;
}

} // namespace toolkit_detail
