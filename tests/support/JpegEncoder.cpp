/*
 * Turns a pixel function into JPEG bytes in memory, and from there into files. The public
 * functions all end in the first EncodeJpeg, which checks the size, collects the samples, has
 * Compress run libjpeg over them and copies the bytes out of libjpeg's buffer. A libjpeg error
 * jumps back into Compress, which destroys the compressor and returns false; EncodeJpeg then
 * raises the exception. Code that owns memory through destructors therefore stays out of Compress.
 */
#include "tests/support/JpegEncoder.h"

#include "tests/support/FileBytes.h"
#include "tests/support/JpegErrors.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

void CheckSize(int Width, int Height) {
    if (Width < 1 || Height < 1)
        throw std::invalid_argument("a picture needs at least one pixel");
}

// Both kinds hand libjpeg C, M, Y, K samples; they differ in the colour space stored in the file.
bool FourChannels(TJpegKind Kind) {
    return Kind == TJpegKind::Cmyk || Kind == TJpegKind::Ycck;
}

// The samples libjpeg takes for the whole picture, row by row: R, G, B or
// C, M, Y, K a pixel. Made before compressing, so that nothing but libjpeg
// runs in the frame its errors jump back to.
std::vector<JSAMPLE> Samples(int Width, int Height, const TPixelFunction& Pixel, bool Four) {
    std::vector<JSAMPLE> Result;
    Result.reserve(static_cast<std::size_t>(Width) * Height * (Four ? 4 : 3));
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const std::uint32_t Value = Pixel(X, Y);
            // The highest channel goes first: with three channels 0xFF8040 gives FF, 80, 40 from
            // the shifts 16, 8, 0, while four channels start at shift 24.
            for (int Shift = Four ? 24 : 16; Shift >= 0; Shift -= 8)
                Result.push_back(static_cast<JSAMPLE>(Value >> Shift & 0xFF));
        }
    return Result;
}

J_COLOR_SPACE StoredSpace(TJpegKind Kind) {
    switch (Kind) {
    case TJpegKind::Grayscale:
        return JCS_GRAYSCALE;
    case TJpegKind::Cmyk:
        return JCS_CMYK;
    case TJpegKind::Ycck:
        return JCS_YCCK;
    case TJpegKind::Rgb:
        break;
    }
    // An Rgb picture is stored as luma and chroma, which is what lets the chroma options halve its
    // colour and leave its brightness at full resolution.
    return JCS_YCbCr;
}

// Compresses into a buffer that libjpeg allocates with malloc and the caller
// frees, also after a failure.
bool Compress(int Width, int Height, JSAMPLE* Samples, const TJpegOptions& Options,
              TJpegErrorJump& Errors, unsigned char** Buffer, unsigned long* Size) {
    const bool Four = FourChannels(Options.Kind);
    jpeg_compress_struct Info;
    Info.err = JumpOnError(Errors);
    // Set before jpeg_create_compress, since that call can already report an error through
    // Info.err.
    if (setjmp(Errors.Jump)) {
        jpeg_destroy_compress(&Info);
        return false;
    }
    jpeg_create_compress(&Info);
    // Buffer is null and Size 0 on entry, which makes libjpeg allocate the output itself;
    // jpeg_finish_compress stores the final address and length in them.
    jpeg_mem_dest(&Info, Buffer, Size);
    Info.image_width = static_cast<JDIMENSION>(Width);
    Info.image_height = static_cast<JDIMENSION>(Height);
    Info.input_components = Four ? 4 : 3;
    Info.in_color_space = Four ? JCS_CMYK : JCS_RGB;
    // Reads in_color_space, so the input is described before it, and it overwrites the other
    // parameters, so every choice of our own comes after it.
    jpeg_set_defaults(&Info);
    // Fills in the component table and sets the Adobe flag as well, so the sampling factors and
    // write_Adobe_marker have to follow it.
    jpeg_set_colorspace(&Info, StoredSpace(Options.Kind));
    Info.write_Adobe_marker = Four ? TRUE : FALSE;
    jpeg_set_quality(&Info, Options.Quality, TRUE);
    // Sampling factors count relative to the largest, so chroma is halved by doubling the first
    // component: HalfChroma gives it 2 by 2 against 1 by 1, HalfChromaAcross alone 2 by 1. With
    // both set, HalfChroma decides.
    for (int I = 0; I < Info.num_components; ++I) {
        const bool Luma = I == 0;
        Info.comp_info[I].h_samp_factor =
            Luma && (Options.HalfChroma || Options.HalfChromaAcross) ? 2 : 1;
        Info.comp_info[I].v_samp_factor = Luma && Options.HalfChroma ? 2 : 1;
    }
    // The scan script depends on the colour space and the number of components, so it is made once
    // both are settled.
    if (Options.Progressive)
        jpeg_simple_progression(&Info);
    Info.arith_code = Options.Arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&Info, TRUE);
    const std::size_t Stride = static_cast<std::size_t>(Width) * Info.input_components;
    while (Info.next_scanline < Info.image_height) {
        // jpeg_write_scanlines advances next_scanline, which thus also picks the row: at 5 pixels
        // of 3 samples the stride is 15, and row 2 starts at sample 30.
        JSAMPROW Row = Samples + Info.next_scanline * Stride;
        jpeg_write_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_compress(&Info);
    jpeg_destroy_compress(&Info);
    return true;
}

} // namespace

std::vector<unsigned char> EncodeJpeg(int Width, int Height, const TPixelFunction& Pixel,
                                      const TJpegOptions& Options) {
    CheckSize(Width, Height);
    std::vector<JSAMPLE> Input = Samples(Width, Height, Pixel, FourChannels(Options.Kind));
    TJpegErrorJump Errors;
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    const bool Done = Compress(Width, Height, Input.data(), Options, Errors, &Buffer, &Size);
    const std::unique_ptr<unsigned char, decltype(&std::free)> Owned(Buffer, &std::free);
    if (!Done)
        throw JpegFailure("cannot encode a JPEG", Errors);
    // The vector is filled before Owned goes out of scope and frees the buffer.
    return {Buffer, Buffer + Size};
}

std::vector<unsigned char> EncodeJpeg(int Width, int Height,
                                      const std::vector<std::uint32_t>& Pixels,
                                      const TJpegOptions& Options) {
    // Needed before the product below, where negative sizes would wrap: -1 by -1 becomes 1 and
    // would match a single pixel.
    CheckSize(Width, Height);
    if (Pixels.size() != static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height))
        throw std::invalid_argument("the pixels do not fill the picture");
    return EncodeJpeg(
        Width, Height,
        [&Pixels, Width](int X, int Y) { return Pixels[static_cast<std::size_t>(Y) * Width + X]; },
        Options);
}

void WriteJpeg(const std::filesystem::path& File, int Width, int Height,
               const TPixelFunction& Pixel, const TJpegOptions& Options) {
    WriteBytes(File, EncodeJpeg(Width, Height, Pixel, Options));
}

void WriteFlatJpeg(const std::filesystem::path& File, int Width, int Height, std::uint32_t Colour,
                   const TJpegOptions& Options) {
    WriteJpeg(
        File, Width, Height, [Colour](int, int) { return Colour; }, Options);
}
