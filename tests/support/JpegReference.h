#pragma once

// The reference the tests hold decoded pictures against: libjpeg's own
// decoding of every row, at full size, to RGB.

#include <cstdint>
#include <filesystem>
#include <vector>

struct TDecodedJpeg {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels; // 0xFFRRGGBB, row by row from the top

    std::uint32_t At(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
};

// Colour and grayscale pictures; raise std::runtime_error with libjpeg's
// message for anything else, or when the file cannot be read.
TDecodedJpeg DecodeJpeg(const std::vector<unsigned char>& Bytes);
TDecodedJpeg ReadJpeg(const std::filesystem::path& File);
