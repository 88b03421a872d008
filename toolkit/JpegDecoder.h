#pragma once

// JPEG decoding through libjpeg. A fatal libjpeg error makes a function
// return false with the library's message code in ErrorCode, except where
// DecodeJpegScaled says otherwise; no exception passes through libjpeg's
// frames.

#include <cstddef>
#include <cstdint>

struct TJpegSize {
    int Width = 0;
    int Height = 0;
    // The memory a decode keeps for all the picture's coefficients, which a
    // picture of several scans (progressive) needs; 0 for one scan.
    std::size_t CoefficientBytes = 0;
};

// Reads only the header.
bool ReadJpegSize(const unsigned char* Data, std::size_t Size, TJpegSize* Result, int* ErrorCode);

// Decodes the image scaled to Width × Height, each pixel taken from the
// source pixel (X * source width / Width, Y * source height / Height), and
// writes its top-left Columns × Rows into Pixels (0xFFRRGGBB, row by row). Damaged data
// after a sound header is no error: libjpeg fills in what it cannot decode,
// grey where data is missing. A fatal error in the data after the last row
// (while finishing) returns true, since every pixel was written; ErrorCode
// still gets its code.
bool DecodeJpegScaled(const unsigned char* Data, std::size_t Size, int Width, int Height,
                      int Columns, int Rows, std::uint32_t* Pixels, int* ErrorCode);
