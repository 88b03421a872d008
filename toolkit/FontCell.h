#pragma once

// The character cell of a font by the Windows convention, from the face's
// own tables: the cell is the face's Windows ascent plus descent (the OS/2
// table's usWinAscent and usWinDescent), in units of its em (the head
// table's unitsPerEm). Shared by the back ends whose platform does not size
// fonts this way itself.

#include <optional>
#include <string_view>

namespace toolkit_detail {

struct TFaceMetrics {
    int UnitsPerEm = 0;
    int WinAscent = 0;
    int WinDescent = 0;
};

// Reads the metrics from the raw "head" and "OS/2" tables; none when a
// table is too short or holds no usable values.
std::optional<TFaceMetrics> ReadFaceMetrics(std::string_view Head, std::string_view Os2);

// A font's sizes in whole pixels.
struct TFontCell {
    int Em = 0;     // the pixel size of the em
    int Height = 0; // the character cell's height
    int Ascent = 0; // from the cell's top to the baseline
};

// The sizes for a TFont height: a positive height is the cell's, the em
// then Height × unitsPerEm / (usWinAscent + usWinDescent); a negative one
// is the em's.
TFontCell CellFor(const TFaceMetrics& Face, int Height);

} // namespace toolkit_detail
