// Writes the four-channel seed pictures, which neither cjpeg nor jpegtran
// can make: cmyk.jpg and ycck.jpg, Adobe-marked, into the folder given.

#include "tests/support/JpegEncoder.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path Folder = argv[1];
    // Ink that changes across the picture, so that every block has detail.
    const TPixelFunction Ink = [](int X, int Y) {
        const auto U = static_cast<std::uint32_t>(X);
        const auto V = static_cast<std::uint32_t>(Y);
        return (U * 8) << 24 | (V * 8) << 16 | ((U ^ V) * 16 & 0xFF) << 8 | (255 - U * 4);
    };
    try {
        WriteJpeg(Folder / "cmyk.jpg", 32, 24, Ink, {.Kind = TJpegKind::Cmyk, .Quality = 75});
        WriteJpeg(Folder / "ycck.jpg", 32, 24, Ink,
                  {.Kind = TJpegKind::Ycck, .HalfChroma = true, .Quality = 75});
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    return 0;
}
