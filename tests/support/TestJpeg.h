#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Writes test pictures with libjpeg's compression interface.
struct TJpegOptions {
    enum TKind { Colour, Grayscale, Cmyk } Kind = Colour;
    bool Progressive = false;
    bool Arithmetic = false;
    int Quality = 100;
};

// Colour of pixel (X, Y) as 0xRRGGBB.
using TPixelFunction = std::function<std::uint32_t(int X, int Y)>;

// Writes a Width × Height JPEG without chroma subsampling; raises
// std::runtime_error when it cannot.
void WriteTestJpeg(const std::string& Path, int Width, int Height, const TPixelFunction& Pixel,
                   const TJpegOptions& Options = {});

// The same with one flat colour.
void WriteFlatJpeg(const std::string& Path, int Width, int Height, std::uint32_t Colour,
                   const TJpegOptions& Options = {});

// Whether two 0xRRGGBB colours differ by at most Tolerance in each channel.
bool Near(std::uint32_t A, std::uint32_t B, int Tolerance = 12);

// A temporary folder, removed with everything in it.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    const std::string& Path() const { return Folder; }
    std::string File(const std::string& Name) const { return Folder + "/" + Name; }

private:
    std::string Folder;
};
