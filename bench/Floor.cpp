#include "bench/Floor.h"

#include <csetjmp>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr Public;
    std::jmp_buf Jump;
};

void ErrorExit(j_common_ptr Info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(Info->err)->Jump, 1);
}

void Quiet(j_common_ptr, int) {}

// Decodes the picture in Data with the decompressor the caller holds,
// adding the first byte of each row to *Sum, into Row (one row of at most 64
// BGRX pixels); false on an error. Nothing of this frame changes after the
// setjmp, and the caller destroys the decompressor either way.
bool Decode(jpeg_decompress_struct* Info, ErrorManager* Errors, const unsigned char* Data,
            unsigned long Size, unsigned char* Row, std::uint32_t* Sum) {
    if (setjmp(Errors->Jump))
        return false;
    jpeg_create_decompress(Info);
    jpeg_mem_src(Info, Data, Size);
    jpeg_read_header(Info, TRUE);
    Info->out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(Info);
    JSAMPROW Rows[] = {Row};
    while (Info->output_scanline < Info->output_height && Info->output_width <= 64) {
        jpeg_read_scanlines(Info, Rows, 1);
        *Sum += Row[0];
    }
    jpeg_finish_decompress(Info);
    return true;
}

} // namespace

std::size_t ReadWhole(const std::string& Name, std::vector<unsigned char>& Buffer) {
    const int File = open(Name.c_str(), O_RDONLY | O_CLOEXEC);
    if (File < 0)
        return 0;
    if (Buffer.size() < FloorBuffer)
        Buffer.resize(FloorBuffer);
    std::size_t Done = 0;
    // A short read is not the end of the file (a FUSE file system's reads
    // may stop at 4 KiB): only a read that returns nothing is, so a picture
    // that fits the buffer takes two reads, as the program's loads do.
    for (;;) {
        if (Done == Buffer.size())
            Buffer.resize(Buffer.size() * 2);
        const ssize_t Got = read(File, Buffer.data() + Done, Buffer.size() - Done);
        if (Got <= 0)
            break;
        Done += static_cast<std::size_t>(Got);
    }
    close(File);
    return Done;
}

std::uint32_t ReadAndDecode(const std::string& Name, std::vector<unsigned char>& Buffer) {
    const std::size_t Got = ReadWhole(Name, Buffer);
    std::uint32_t Sum = 0;
    if (Got == 0)
        return Sum;
    jpeg_decompress_struct Info{};
    ErrorManager Errors;
    Info.err = jpeg_std_error(&Errors.Public);
    Errors.Public.error_exit = ErrorExit;
    Errors.Public.emit_message = Quiet;
    unsigned char Row[64 * 4];
    Decode(&Info, &Errors, Buffer.data(), static_cast<unsigned long>(Got), Row, &Sum);
    jpeg_destroy_decompress(&Info);
    return Sum;
}
