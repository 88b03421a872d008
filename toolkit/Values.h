#pragma once

// The values that drawing is described by, a colour, a font and a block
// of pixels: plain data that a window's description and the native back
// ends use without any control.

#include "toolkit/Text.h"

#include <cstdint>
#include <vector>

// A colour as 0x00BBGGRR.
using TColor = std::uint32_t;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clBtnFace = 0xF0F0F0;
inline constexpr TColor clWindowText = 0x000000;

inline constexpr int ColorRed(TColor C) {
    return C & 0xFF;
}
inline constexpr int ColorGreen(TColor C) {
    return (C >> 8) & 0xFF;
}
inline constexpr int ColorBlue(TColor C) {
    return (C >> 16) & 0xFF;
}

// A font by name and height. A positive height is the height of the
// character cell in pixels, a negative one the height of the characters
// without internal leading.
struct TFont {
    String Name = "Tahoma";
    int Height = -11;
    TColor Color = clWindowText;

    bool operator==(const TFont&) const = default;
};

// Pixels 0xFFRRGGBB, row by row from the top.
struct TPixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Data;
};
