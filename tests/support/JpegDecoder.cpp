/*
 * Decodes a JPEG, from memory or a file, into 0xFFRRGGBB pixels. Decode owns the buffer and the
 * error state, which Decompress fills through references. A libjpeg error jumps back into
 * Decompress, which destroys the decompressor and gives false; only then does Decode throw.
 */
#include "tests/support/JpegDecoder.h"

#include "tests/support/FileBytes.h"
#include "tests/support/JpegErrors.h"

namespace {

// Fills Rgb, three bytes a pixel, and the size. Rgb lives in the caller's
// frame, as an error jumps out of this one.
bool Decompress(const std::vector<unsigned char>& Bytes, TJpegErrorJump& Errors,
                std::vector<unsigned char>& Rgb, int& Width, int& Height) {
    jpeg_decompress_struct Info;
    Info.err = JumpOnError(Errors);
    if (setjmp(Errors.Jump)) {
        jpeg_destroy_decompress(&Info);
        return false;
    }
    jpeg_create_decompress(&Info);
    jpeg_mem_src(&Info, Bytes.data(), static_cast<unsigned long>(Bytes.size()));
    jpeg_read_header(&Info, TRUE);
    // Must stand between these two calls: reading the header sets a default colour space, and
    // starting fixes the output format and size.
    Info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&Info);
    Width = static_cast<int>(Info.output_width);
    Height = static_cast<int>(Info.output_height);
    try {
        Rgb.resize(static_cast<std::size_t>(Width) * Height * 3);
    } catch (...) {
        // A failed allocation is a C++ exception and does not pass through the setjmp branch, so
        // the decompressor is released here too.
        jpeg_destroy_decompress(&Info);
        throw;
    }
    while (Info.output_scanline < Info.output_height) {
        // Reading advances output_scanline; at width 4, row 2 starts at byte 2 * 4 * 3 = 24.
        JSAMPROW Row = &Rgb[static_cast<std::size_t>(Info.output_scanline) * Width * 3];
        jpeg_read_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_decompress(&Info);
    jpeg_destroy_decompress(&Info);
    return true;
}

// What names the picture in the error.
TDecodedJpeg Decode(const std::vector<unsigned char>& Bytes, const std::string& What) {
    TJpegErrorJump Errors;
    std::vector<unsigned char> Rgb;
    TDecodedJpeg Picture;
    if (!Decompress(Bytes, Errors, Rgb, Picture.Width, Picture.Height))
        throw JpegFailure(What, Errors);
    Picture.Pixels.reserve(Rgb.size() / 3);
    // Bytes 0x12, 0x34, 0x56 become 0xFF123456.
    for (std::size_t I = 0; I < Rgb.size(); I += 3)
        Picture.Pixels.push_back(0xFF000000u | std::uint32_t{Rgb[I]} << 16 |
                                 std::uint32_t{Rgb[I + 1]} << 8 | Rgb[I + 2]);
    return Picture;
}

} // namespace

TDecodedJpeg DecodeJpeg(const std::vector<unsigned char>& Bytes) {
    return Decode(Bytes, "cannot decode the JPEG");
}

TDecodedJpeg ReadJpeg(const std::filesystem::path& File) {
    return Decode(ReadBytes(File), File.string());
}
