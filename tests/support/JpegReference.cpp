#include "tests/support/JpegReference.h"

#include "tests/support/FileBytes.h"
#include "tests/support/JpegErrors.h"

namespace {

// The decompressor, destroyed however the decoding ends.
struct TDecompressor {
    jpeg_decompress_struct Info{};
    ~TDecompressor() { jpeg_destroy_decompress(&Info); }
};

// Each of the two steps sets its own return point for an error and changes
// nothing of its frame after it; the caller holds the decompressor.
bool Start(jpeg_decompress_struct* Info, TJpegErrorJump* Errors,
           const std::vector<unsigned char>& Bytes) {
    if (setjmp(Errors->Jump))
        return false;
    jpeg_create_decompress(Info);
    jpeg_mem_src(Info, Bytes.data(), static_cast<unsigned long>(Bytes.size()));
    jpeg_read_header(Info, TRUE);
    Info->out_color_space = JCS_RGB;
    jpeg_start_decompress(Info);
    return true;
}

// Reads every row into Rgb, three bytes a pixel.
bool ReadRows(jpeg_decompress_struct* Info, TJpegErrorJump* Errors, unsigned char* Rgb) {
    if (setjmp(Errors->Jump))
        return false;
    while (Info->output_scanline < Info->output_height) {
        JSAMPROW Row =
            Rgb + static_cast<std::size_t>(Info->output_scanline) * Info->output_width * 3;
        jpeg_read_scanlines(Info, &Row, 1);
    }
    jpeg_finish_decompress(Info);
    return true;
}

// What names the picture in the error.
TDecodedJpeg Decode(const std::vector<unsigned char>& Bytes, const std::string& What) {
    TJpegErrorJump Errors;
    TDecodedJpeg Picture;
    std::vector<unsigned char> Rgb;
    bool Decoded = false;
    {
        TDecompressor Decompressor;
        Decompressor.Info.err = JumpOnError(Errors);
        if (Start(&Decompressor.Info, &Errors, Bytes)) {
            Picture.Width = static_cast<int>(Decompressor.Info.output_width);
            Picture.Height = static_cast<int>(Decompressor.Info.output_height);
            Rgb.resize(static_cast<std::size_t>(Picture.Width) * Picture.Height * 3);
            Decoded = ReadRows(&Decompressor.Info, &Errors, Rgb.data());
        }
    }
    // Raised once the decompressor is gone.
    if (!Decoded)
        throw JpegFailure(What, Errors);
    Picture.Pixels.reserve(Rgb.size() / 3);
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
