#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An 8-bit RGB picture, row by row.
struct TRgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bytes; // 3 a pixel

    // Colour of the pixel as 0xRRGGBB.
    std::uint32_t At(int X, int Y) const;
    void Set(int X, int Y, std::uint32_t Colour);
};

inline constexpr std::uint32_t Teal = 0x008080;
inline constexpr std::uint32_t White = 0xFFFFFF;

// Reads a binary PPM (P6, maxval 255) as ImageMagick writes it.
TRgbImage ParsePpm(const std::string& Data);
void WritePpm(const std::string& Path, const TRgbImage& Image);

TRgbImage Crop(const TRgbImage& Image, int Left, int Top, int Width, int Height);
TRgbImage Pad(const TRgbImage& Image, int Border, std::uint32_t Colour);

// The picture that a nearest-neighbour scaling by Ratio made Image of, each
// pixel read from the one at its middle: a window's own pixels from a
// capture of the screen it is scaled onto.
TRgbImage Logical(const TRgbImage& Image, double Ratio);

// The smallest rectangle holding every pixel where A and B differ, as
// "x 3..17, y 40..52", or "" when they are alike.
std::string DifferingArea(const TRgbImage& A, const TRgbImage& B);

// Whether each channel differs by at most Tolerance.
bool Close(std::uint32_t A, std::uint32_t B, int Tolerance);

// Whether the Width × Height block of Image at (Left, Top) equals Picture
// within Tolerance on every pixel.
bool Shows(const TRgbImage& Image, int Left, int Top, const TRgbImage& Picture, int Tolerance);
