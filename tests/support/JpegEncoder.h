#pragma once

// Test pictures written with libjpeg's compression interface.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

enum class TJpegKind { Rgb, Grayscale, Cmyk, Ycck };

struct TJpegOptions {
    // Rgb, Grayscale: pixels are 0xRRGGBB, and libjpeg makes the grey of a
    // Grayscale picture. Cmyk, Ycck: pixels are the stored bytes 0xCCMMYYKK,
    // inverted as Adobe stores them (255 is no ink), and the file carries the
    // Adobe marker.
    TJpegKind Kind = TJpegKind::Rgb;
    bool Progressive = false;
    bool Arithmetic = false;
    bool HalfChroma = false;       // chroma at half resolution both ways, else full
    bool HalfChromaAcross = false; // chroma at half resolution across only
    int Quality = 100;
};

// Colour of pixel (X, Y), X from the left and Y from the top.
using TPixelFunction = std::function<std::uint32_t(int X, int Y)>;

// A Width × Height picture. All raise std::runtime_error with libjpeg's
// message when it refuses, or when the file cannot be written.
std::vector<unsigned char> EncodeJpeg(int Width, int Height, const TPixelFunction& Pixel,
                                      const TJpegOptions& Options = {});
// Pixels row by row from the top.
std::vector<unsigned char> EncodeJpeg(int Width, int Height,
                                      const std::vector<std::uint32_t>& Pixels,
                                      const TJpegOptions& Options = {});
void WriteJpeg(const std::filesystem::path& File, int Width, int Height,
               const TPixelFunction& Pixel, const TJpegOptions& Options = {});
void WriteFlatJpeg(const std::filesystem::path& File, int Width, int Height, std::uint32_t Colour,
                   const TJpegOptions& Options = {});
