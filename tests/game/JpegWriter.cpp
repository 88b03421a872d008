/*
 * Compresses a flat grey image in memory with libjpeg, then writes the bytes to a file. Inside
 * Compress a libjpeg error becomes a false result by way of longjmp; WriteJpeg turns that into an
 * exception once no C frame is left to cross.
 */
#include "JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>

namespace {

// Manager must stay the first member: libjpeg passes back its address, which JumpOut casts to the
// whole struct.
struct TErrorJump {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

// libjpeg expects error_exit not to return, and its default handler would end the process.
[[noreturn]] void JumpOut(j_common_ptr Info) {
    std::longjmp(reinterpret_cast<TErrorJump*>(Info->err)->Jump, 1);
}

// Compresses into a buffer that libjpeg allocates with malloc. Only trivial
// locals live here, so leaving through longjmp skips no destructor.
bool Compress(int Width, int Height, unsigned char** Buffer, unsigned long* Size) {
    jpeg_compress_struct Info;
    TErrorJump Error;
    Info.err = jpeg_std_error(&Error.Manager);
    Error.Manager.error_exit = JumpOut;
    if (setjmp(Error.Jump)) {
        jpeg_destroy_compress(&Info);
        return false;
    }
    jpeg_create_compress(&Info);
    jpeg_mem_dest(&Info, Buffer, Size);
    Info.image_width = static_cast<JDIMENSION>(Width);
    Info.image_height = static_cast<JDIMENSION>(Height);
    Info.input_components = 1;
    Info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&Info);
    jpeg_start_compress(&Info, TRUE);
    static unsigned char Row[64];
    // One row serves every scanline; 128 is the middle of the range 0 to 255.
    for (unsigned char& Pixel : Row)
        Pixel = 128;
    JSAMPROW Rows[1] = {Row};
    while (Info.next_scanline < Info.image_height)
        jpeg_write_scanlines(&Info, Rows, 1);
    jpeg_finish_compress(&Info);
    jpeg_destroy_compress(&Info);
    return true;
}

} // namespace

void WriteJpeg(const String& Path, int Width, int Height) {
    // libjpeg reads Width bytes from the 64-byte row, so a width of 65 would run past its end.
    if (Width < 1 || Width > 64 || Height < 1)
        throw std::runtime_error("unsupported JPEG size");
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    const bool Done = Compress(Width, Height, &Buffer, &Size);
    // The buffer comes from malloc, so it is released with free, not delete.
    const std::unique_ptr<unsigned char, void (*)(void*)> Owned(Buffer, std::free);
    if (!Done)
        throw std::runtime_error("cannot compress " + Path);
    std::ofstream File(Path, std::ios::binary);
    File.write(reinterpret_cast<const char*>(Buffer), static_cast<std::streamsize>(Size));
    if (!File)
        throw std::runtime_error("cannot write " + Path);
}
