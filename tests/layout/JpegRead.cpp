#include "Picture.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return; it jumps back to the decoding function with the message kept.
struct TErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr Info) {
    auto* Errors = reinterpret_cast<TErrorManager*>(Info->err);
    Errors->Base.format_message(Info, Errors->Message);
    std::longjmp(Errors->Jump, 1);
}

// Decodes into Picture; on failure returns false with the message in
// Errors. Nothing with a destructor lives in this frame, so the jump from
// ErrorExit skips no cleanup.
bool Decode(const std::vector<unsigned char>& Data, TErrorManager& Errors, TRgbPicture& Picture) {
    jpeg_decompress_struct Info;
    Info.err = jpeg_std_error(&Errors.Base);
    Errors.Base.error_exit = ErrorExit;
    if (setjmp(Errors.Jump)) {
        jpeg_destroy_decompress(&Info);
        return false;
    }
    jpeg_create_decompress(&Info);
    jpeg_mem_src(&Info, Data.data(), static_cast<unsigned long>(Data.size()));
    jpeg_read_header(&Info, TRUE);
    Info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&Info);
    Picture.Width = static_cast<int>(Info.output_width);
    Picture.Height = static_cast<int>(Info.output_height);
    Picture.Rgb.resize(static_cast<size_t>(Picture.Width) * Picture.Height * 3);
    while (Info.output_scanline < Info.output_height) {
        JSAMPROW Row = Picture.Pixel(0, static_cast<int>(Info.output_scanline));
        jpeg_read_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_decompress(&Info);
    jpeg_destroy_decompress(&Info);
    return true;
}

} // namespace

TRgbPicture ReadJpeg(const String& FileName) {
    std::ifstream File(FileName, std::ios::binary);
    if (!File)
        throw std::runtime_error("cannot open " + FileName);
    const std::vector<unsigned char> Data{std::istreambuf_iterator<char>(File),
                                          std::istreambuf_iterator<char>()};
    if (Data.empty())
        throw std::runtime_error(FileName + " is empty");
    TErrorManager Errors{};
    TRgbPicture Picture;
    if (!Decode(Data, Errors, Picture))
        throw std::runtime_error(FileName + ": " + Errors.Message);
    return Picture;
}
