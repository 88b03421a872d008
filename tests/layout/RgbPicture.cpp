/*
 * Builds RGB pictures in memory, measures their brightness and writes them out. A picture starts
 * as one colour or from decoded pixels; Paste then composes boards from tiles, and WritePpm stores
 * the result for a scanner to read.
 */
#include "RgbPicture.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

TRgbPicture::TRgbPicture(int Width, int Height, unsigned char Grey)
    : Width(Width), Height(Height), Rgb(static_cast<size_t>(Width) * Height * 3, Grey) {}

TRgbPicture::TRgbPicture(const TDecodedJpeg& Decoded)
    : Width(Decoded.Width), Height(Decoded.Height) {
    Rgb.reserve(Decoded.Pixels.size() * 3);
    // Red sits in the highest of the three bytes: 0x102030 gives 0x10, 0x20, 0x30.
    for (const std::uint32_t Pixel : Decoded.Pixels)
        for (int Shift : {16, 8, 0})
            Rgb.push_back(static_cast<unsigned char>(Pixel >> Shift & 0xFF));
}

void TRgbPicture::Paste(const TRgbPicture& Tile, int Left, int Top) {
    // Checked before the first copy, so a tile that does not fit changes nothing.
    if (Left < 0 || Top < 0 || Left + Tile.Width > Width || Top + Tile.Height > Height)
        throw std::out_of_range("pasted picture does not fit");
    for (int Y = 0; Y < Tile.Height; ++Y) {
        const unsigned char* Row = Tile.Pixel(0, Y);
        std::copy(Row, Row + Tile.Width * 3, Pixel(Left, Top + Y));
    }
}

double TRgbPicture::MeanLuminance() const {
    if (Rgb.empty())
        return 0;
    double Sum = 0;
    for (size_t I = 0; I < Rgb.size(); I += 3)
        Sum += 0.299 * Rgb[I] + 0.587 * Rgb[I + 1] + 0.114 * Rgb[I + 2];
    // The weights add up to 1, so an all-white picture gives 1.
    return Sum / (static_cast<double>(Rgb.size() / 3) * 255);
}

void WritePpm(const TRgbPicture& Picture, const String& FileName) {
    std::ofstream File(FileName, std::ios::binary);
    File << "P6\n" << Picture.Width << ' ' << Picture.Height << "\n255\n";
    File.write(reinterpret_cast<const char*>(Picture.Rgb.data()),
               static_cast<std::streamsize>(Picture.Rgb.size()));
    // Flushing brings out errors of buffered writes; a failed open shows here too.
    if (!File.flush())
        throw std::runtime_error("cannot write " + FileName);
}
