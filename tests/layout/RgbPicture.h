#pragma once

#include "tests/support/JpegReference.h"
#include "toolkit/Text.h"

#include <vector>

// An RGB picture, three bytes a pixel, row by row from the top.
struct TRgbPicture {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Rgb;

    TRgbPicture() = default;
    // A picture of one colour.
    TRgbPicture(int Width, int Height, unsigned char Grey);
    explicit TRgbPicture(const TDecodedJpeg& Decoded);

    unsigned char* Pixel(int X, int Y) { return &Rgb[(static_cast<size_t>(Y) * Width + X) * 3]; }
    const unsigned char* Pixel(int X, int Y) const {
        return &Rgb[(static_cast<size_t>(Y) * Width + X) * 3];
    }
    // Copies Tile, a smaller picture, with its top-left corner at (Left, Top); it must fit.
    void Paste(const TRgbPicture& Tile, int Left, int Top);
    // Mean JFIF luma of all pixels, 0 for black to 1 for white.
    double MeanLuminance() const;
};

// Writes the picture as a binary PPM file; throws std::runtime_error when
// the file cannot be written.
void WritePpm(const TRgbPicture& Picture, const String& FileName);
