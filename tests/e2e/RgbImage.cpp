/*
 * Holds the pixel work of the screen checks: pictures are one flat byte array, 3 bytes a pixel,
 * row after row without padding. Crop, Logical and Pad size a new picture first and then fill it
 * with Set from the source's At, leaving the source as it was. At and Set check no bounds, so
 * their callers must keep X and Y inside the picture.
 */
#include "RgbImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::uint32_t TRgbImage::At(int X, int Y) const {
    // Widened to size_t before multiplying, so that a large picture does not overflow int. With
    // Width 10 the pixel (2, 1) starts at byte (10 + 2) * 3 = 36.
    const std::size_t I = (static_cast<std::size_t>(Y) * Width + X) * 3;
    return static_cast<std::uint32_t>(Bytes[I] << 16 | Bytes[I + 1] << 8 | Bytes[I + 2]);
}

void TRgbImage::Set(int X, int Y, std::uint32_t Colour) {
    const std::size_t I = (static_cast<std::size_t>(Y) * Width + X) * 3;
    // Each cast keeps the low 8 bits, so anything above 0xFFFFFF is dropped: 0xFF008080 is stored
    // as 00 80 80.
    Bytes[I] = static_cast<std::uint8_t>(Colour >> 16);
    Bytes[I + 1] = static_cast<std::uint8_t>(Colour >> 8);
    Bytes[I + 2] = static_cast<std::uint8_t>(Colour);
}

TRgbImage ParsePpm(const std::string& Data) {
    std::istringstream In(Data);
    std::string Magic;
    int MaxValue = 0;
    TRgbImage Image;
    In >> Magic >> Image.Width >> Image.Height >> MaxValue;
    // Takes the single white space byte that ends the header. Skipping more could swallow pixel
    // bytes that look like white space.
    In.get();
    if (!In || Magic != "P6" || MaxValue != 255 || Image.Width <= 0 || Image.Height <= 0)
        throw std::runtime_error("not an 8-bit binary PPM");
    const std::size_t Size = static_cast<std::size_t>(Image.Width) * Image.Height * 3;
    const std::size_t Start = static_cast<std::size_t>(In.tellg());
    // Only missing bytes are an error; bytes after the last pixel are ignored.
    if (Data.size() < Start + Size)
        throw std::runtime_error("PPM data cut short");
    Image.Bytes.assign(Data.begin() + static_cast<std::ptrdiff_t>(Start),
                       Data.begin() + static_cast<std::ptrdiff_t>(Start + Size));
    return Image;
}

void WritePpm(const std::string& Path, const TRgbImage& Image) {
    std::ofstream Out(Path, std::ios::binary);
    Out << "P6\n" << Image.Width << " " << Image.Height << "\n255\n";
    Out.write(reinterpret_cast<const char*>(Image.Bytes.data()),
              static_cast<std::streamsize>(Image.Bytes.size()));
    // Also catches a file that did not open, as the stream stays failed through both writes.
    if (!Out)
        throw std::runtime_error("cannot write " + Path);
}

TRgbImage Crop(const TRgbImage& Image, int Left, int Top, int Width, int Height) {
    // The right and bottom ends are exclusive: Left 6 with Width 4 just fits a picture 10 wide.
    if (Left < 0 || Top < 0 || Left + Width > Image.Width || Top + Height > Image.Height)
        throw std::runtime_error("crop outside the picture");
    TRgbImage Piece{Width, Height, std::vector<std::uint8_t>(std::size_t(Width) * Height * 3)};
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Piece.Set(X, Y, Image.At(Left + X, Top + Y));
    return Piece;
}

TRgbImage Logical(const TRgbImage& Image, double Ratio) {
    // Rounded down, so that each sample below falls inside Image. 100 pixels at Ratio 1.5 give 66,
    // and the last one, X = 65, reads 65.5 * 1.5 = 98.25, column 98.
    const int Width = static_cast<int>(Image.Width / Ratio);
    const int Height = static_cast<int>(Image.Height / Ratio);
    TRgbImage Result{Width, Height, std::vector<std::uint8_t>(std::size_t(Width) * Height * 3)};
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Result.Set(
                X, Y,
                Image.At(static_cast<int>((X + 0.5) * Ratio), static_cast<int>((Y + 0.5) * Ratio)));
    return Result;
}

TRgbImage Pad(const TRgbImage& Image, int Border, std::uint32_t Colour) {
    const int Width = Image.Width + 2 * Border;
    const int Height = Image.Height + 2 * Border;
    TRgbImage Padded{Width, Height, std::vector<std::uint8_t>(std::size_t(Width) * Height * 3)};
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const bool Inside =
                X >= Border && Y >= Border && X < Border + Image.Width && Y < Border + Image.Height;
            Padded.Set(X, Y, Inside ? Image.At(X - Border, Y - Border) : Colour);
        }
    return Padded;
}

std::string DifferingArea(const TRgbImage& A, const TRgbImage& B) {
    // Must come first: the loop reads both pictures at the same places. The text is not empty, so
    // callers see a difference.
    if (A.Width != B.Width || A.Height != B.Height)
        return "the sizes " + std::to_string(A.Width) + " x " + std::to_string(A.Height) + " and " +
               std::to_string(B.Width) + " x " + std::to_string(B.Height);
    // Starts inside out, so that the first differing pixel sets all four sides. Right stays -1
    // when none differs.
    int Left = A.Width, Right = -1, Top = A.Height, Bottom = -1;
    for (int Y = 0; Y < A.Height; ++Y)
        for (int X = 0; X < A.Width; ++X)
            if (A.At(X, Y) != B.At(X, Y)) {
                Left = std::min(Left, X);
                Right = std::max(Right, X);
                Top = std::min(Top, Y);
                Bottom = std::max(Bottom, Y);
            }
    if (Right < 0)
        return "";
    return "x " + std::to_string(Left) + ".." + std::to_string(Right) + ", y " +
           std::to_string(Top) + ".." + std::to_string(Bottom);
}

bool Close(std::uint32_t A, std::uint32_t B, int Tolerance) {
    for (int Shift = 0; Shift <= 16; Shift += 8) {
        // Subtracted as int, since an unsigned difference would wrap round below zero. Bits above
        // the three channels are not compared.
        const int D = static_cast<int>((A >> Shift) & 0xFF) - static_cast<int>((B >> Shift) & 0xFF);
        if (std::abs(D) > Tolerance)
            return false;
    }
    return true;
}

bool Shows(const TRgbImage& Image, int Left, int Top, const TRgbImage& Picture, int Tolerance) {
    // A block that sticks out of Image does not match, where Crop would throw.
    if (Left < 0 || Top < 0 || Left + Picture.Width > Image.Width ||
        Top + Picture.Height > Image.Height)
        return false;
    for (int Y = 0; Y < Picture.Height; ++Y)
        for (int X = 0; X < Picture.Width; ++X)
            if (!Close(Image.At(Left + X, Top + Y), Picture.At(X, Y), Tolerance))
                return false;
    return true;
}
