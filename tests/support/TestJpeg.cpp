/*
 * Writes JPEG files whose pixels a caller's function gives, compares colours and makes temporary
 * folders. WriteFlatJpeg hands a constant function to WriteTestJpeg, which opens the file and lets
 * Compress set up libjpeg, ask for the pixels row by row and turn each 0xRRGGBB value into the
 * samples of the chosen kind. The file stays open until Compress has returned, as libjpeg writes
 * into it to the end.
 */
#include "tests/support/TestJpeg.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace {

struct FileCloser {
    // unique_ptr does not call this for a null file.
    void operator()(std::FILE* File) const { std::fclose(File); }
};

// Compresses in a frame of its own; libjpeg's default error exit ends the
// process, which is what a broken fixture deserves.
void Compress(std::FILE* File, int Width, int Height, const TPixelFunction& Pixel,
              const TJpegOptions& Options) {
    jpeg_compress_struct Info{};
    jpeg_error_mgr Errors{};
    Info.err = jpeg_std_error(&Errors);
    jpeg_create_compress(&Info);
    jpeg_stdio_dest(&Info, File);
    Info.image_width = static_cast<JDIMENSION>(Width);
    Info.image_height = static_cast<JDIMENSION>(Height);
    switch (Options.Kind) {
    case TJpegOptions::Colour:
        Info.input_components = 3;
        Info.in_color_space = JCS_RGB;
        break;
    case TJpegOptions::Grayscale:
        Info.input_components = 1;
        Info.in_color_space = JCS_GRAYSCALE;
        break;
    case TJpegOptions::Cmyk:
        Info.input_components = 4;
        Info.in_color_space = JCS_CMYK;
        break;
    }
    // Fills the settings in from in_color_space, so it comes after the switch; the calls below
    // change its defaults and would be overwritten if they stood above it.
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, Options.Quality, TRUE);
    for (int C = 0; C < Info.num_components; ++C)
        Info.comp_info[C].h_samp_factor = Info.comp_info[C].v_samp_factor = 1;
    if (Options.Progressive)
        jpeg_simple_progression(&Info);
    Info.arith_code = Options.Arithmetic ? TRUE : FALSE;
    if (Options.Kind == TJpegOptions::Cmyk)
        Info.write_Adobe_marker = TRUE;
    jpeg_start_compress(&Info, TRUE);
    std::vector<JSAMPLE> Row(static_cast<std::size_t>(Width) * Info.input_components);
    for (int Y = 0; Y < Height; ++Y) {
        for (int X = 0; X < Width; ++X) {
            const std::uint32_t C = Pixel(X, Y);
            const int R = (C >> 16) & 0xFF, G = (C >> 8) & 0xFF, B = C & 0xFF;
            JSAMPLE* Out = &Row[static_cast<std::size_t>(X) * Info.input_components];
            switch (Options.Kind) {
            case TJpegOptions::Colour:
                Out[0] = static_cast<JSAMPLE>(R);
                Out[1] = static_cast<JSAMPLE>(G);
                Out[2] = static_cast<JSAMPLE>(B);
                break;
            case TJpegOptions::Grayscale:
                // The weights add up to 1000, so white stays 255.
                Out[0] = static_cast<JSAMPLE>((R * 299 + G * 587 + B * 114) / 1000);
                break;
            case TJpegOptions::Cmyk: {
                // Adobe's inverted form: the stored value is 255 minus the ink.
                const int K = std::max({R, G, B});
                // For 0xC86432 (200, 100, 50) K is 200 and the inks are 0, 128 and 192, stored as
                // 255, 127 and 63. Black has K 0 and is kept from the division; it stores 255
                // three times and then 0.
                const auto Ink = [K](int V) { return K == 0 ? 0 : 255 - (255 * V) / K; };
                Out[0] = static_cast<JSAMPLE>(255 - Ink(R));
                Out[1] = static_cast<JSAMPLE>(255 - Ink(G));
                Out[2] = static_cast<JSAMPLE>(255 - Ink(B));
                Out[3] = static_cast<JSAMPLE>(K);
                break;
            }
            }
        }
        JSAMPROW Rows[] = {Row.data()};
        jpeg_write_scanlines(&Info, Rows, 1);
    }
    jpeg_finish_compress(&Info);
    jpeg_destroy_compress(&Info);
}

} // namespace

void WriteTestJpeg(const std::string& Path, int Width, int Height, const TPixelFunction& Pixel,
                   const TJpegOptions& Options) {
    std::unique_ptr<std::FILE, FileCloser> File(std::fopen(Path.c_str(), "wb"));
    if (!File)
        throw std::runtime_error("cannot write " + Path);
    Compress(File.get(), Width, Height, Pixel, Options);
}

void WriteFlatJpeg(const std::string& Path, int Width, int Height, std::uint32_t Colour,
                   const TJpegOptions& Options) {
    WriteTestJpeg(Path, Width, Height, [Colour](int, int) { return Colour; }, Options);
}

// Goes through blue, green and red; the top byte is not compared. A difference equal to Tolerance
// still passes: 0x10 and 0x1C are near at 12, 0x10 and 0x1D are not.
bool Near(std::uint32_t A, std::uint32_t B, int Tolerance) {
    for (int Shift = 0; Shift <= 16; Shift += 8) {
        const int D = static_cast<int>((A >> Shift) & 0xFF) - static_cast<int>((B >> Shift) & 0xFF);
        if (D > Tolerance || D < -Tolerance)
            return false;
    }
    return true;
}

TTempDir::TTempDir() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "miny-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X, so Pattern holds the folder's path
    // afterwards.
    if (!mkdtemp(Pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    Folder = Pattern;
}

TTempDir::~TTempDir() {
    std::error_code Ignored;
    // A folder without the owner's write permission cannot be emptied, so the rights are given
    // back first.
    std::filesystem::permissions(Folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, Ignored);
    std::filesystem::remove_all(Folder, Ignored);
}
