/*
 * Turns pixel words into JPEG bytes and back through libjpeg, writes bytes to files, and changes
 * the process's surroundings for the length of a scope. In both directions one row buffer, used
 * again for each line, stands between the 32-bit pixels and libjpeg's separate channel bytes. The
 * scope classes act in the constructor, which may throw, and undo it in the destructor, which
 * ignores errors. A current-directory scope inside a temporary folder is declared after the
 * folder, so that it ends first.
 */
#include "JpegFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

// The byte of Value that Shift selects.
JSAMPLE Byte(std::uint32_t Value, int Shift) {
    return static_cast<JSAMPLE>(Value >> Shift & 0xFF);
}

} // namespace

// libjpeg's own error handler ends the process, which fails the test run
// loudly; the fixtures only ever get well-formed input.
std::vector<unsigned char> EncodeJpeg(int Width, int Height,
                                      const std::vector<std::uint32_t>& Pixels,
                                      const TJpegOptions& Options) {
    const bool FourChannels =
        Options.Colors == TJpegColors::Cmyk || Options.Colors == TJpegColors::Ycck;
    jpeg_compress_struct Info{};
    jpeg_error_mgr Errors{};
    Info.err = jpeg_std_error(&Errors);
    jpeg_create_compress(&Info);
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    // libjpeg allocates this buffer and replaces it as the output grows, so Buffer and Size hold
    // the result only once jpeg_finish_compress has run.
    jpeg_mem_dest(&Info, &Buffer, &Size);

    Info.image_width = static_cast<JDIMENSION>(Width);
    Info.image_height = static_cast<JDIMENSION>(Height);
    Info.input_components = FourChannels ? 4 : 3;
    Info.in_color_space = FourChannels ? JCS_CMYK : JCS_RGB;
    // The defaults follow from in_color_space and overwrite the colour space and sampling, so the
    // input fields come before this call and the choices below after it.
    jpeg_set_defaults(&Info);
    switch (Options.Colors) {
    case TJpegColors::Rgb:
        break;
    case TJpegColors::Grayscale:
        jpeg_set_colorspace(&Info, JCS_GRAYSCALE);
        break;
    case TJpegColors::Cmyk:
        jpeg_set_colorspace(&Info, JCS_CMYK);
        break;
    case TJpegColors::Ycck:
        jpeg_set_colorspace(&Info, JCS_YCCK);
        break;
    }
    Info.write_Adobe_marker = FourChannels ? TRUE : FALSE;
    jpeg_set_quality(&Info, 100, TRUE);
    // Factors count relative to the largest: 2 × 2 for the first component against 1 × 1 halves
    // the others both ways, in YCCK the fourth as well.
    for (int I = 0; I < Info.num_components; ++I) {
        const bool Full = I > 0 || !Options.HalfChroma;
        Info.comp_info[I].h_samp_factor = Full ? 1 : 2;
        Info.comp_info[I].v_samp_factor = Full ? 1 : 2;
    }
    if (Options.Progressive)
        jpeg_simple_progression(&Info);
    Info.arith_code = Options.Arithmetic ? TRUE : FALSE;

    jpeg_start_compress(&Info, TRUE);
    std::vector<JSAMPLE> Row(static_cast<std::size_t>(Width) * Info.input_components);
    while (Info.next_scanline < Info.image_height) {
        const std::uint32_t* Source = &Pixels[Info.next_scanline * static_cast<std::size_t>(Width)];
        JSAMPLE* Out = Row.data();
        for (int X = 0; X < Width; ++X) {
            if (FourChannels)
                *Out++ = Byte(Source[X], 24);
            *Out++ = Byte(Source[X], 16);
            *Out++ = Byte(Source[X], 8);
            *Out++ = Byte(Source[X], 0);
        }
        JSAMPROW Rows[] = {Row.data()};
        jpeg_write_scanlines(&Info, Rows, 1);
    }
    jpeg_finish_compress(&Info);
    jpeg_destroy_compress(&Info);
    // The buffer comes from malloc and outlives jpeg_destroy_compress; this owner frees it once
    // the returned vector is built, or if building it throws.
    const std::unique_ptr<unsigned char, decltype(&std::free)> Owned(Buffer, &std::free);
    return {Buffer, Buffer + Size};
}

std::vector<std::uint32_t> DecodeWholeJpeg(const std::vector<unsigned char>& Bytes) {
    jpeg_decompress_struct Info{};
    jpeg_error_mgr Errors{};
    Info.err = jpeg_std_error(&Errors);
    jpeg_create_decompress(&Info);
    jpeg_mem_src(&Info, Bytes.data(), Bytes.size());
    jpeg_read_header(&Info, TRUE);
    // libjpeg takes this choice only between the header and the start. Grey becomes three equal
    // channels; CMYK and YCCK have no conversion to RGB there and would end in the error handler.
    Info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&Info);
    std::vector<std::uint32_t> Pixels;
    std::vector<JSAMPLE> Row(Info.output_width * 3);
    while (Info.output_scanline < Info.output_height) {
        JSAMPROW Rows[] = {Row.data()};
        jpeg_read_scanlines(&Info, Rows, 1);
        for (JDIMENSION X = 0; X < Info.output_width; ++X)
            Pixels.push_back(0xFF000000u | Row[3 * X] << 16 | Row[3 * X + 1] << 8 | Row[3 * X + 2]);
    }
    jpeg_finish_decompress(&Info);
    jpeg_destroy_decompress(&Info);
    return Pixels;
}

void WriteBytes(const fs::path& File, const std::vector<unsigned char>& Bytes) {
    std::ofstream Out(File, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Bytes.data()),
              static_cast<std::streamsize>(Bytes.size()));
    if (!Out)
        throw std::runtime_error("cannot write " + File.string());
}

TTempFolder::TTempFolder() {
    std::string Pattern = (fs::temp_directory_path() / "toolkit-test-XXXXXX").string();
    if (mkdtemp(Pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder from " + Pattern);
    // With symbolic links resolved, paths built from Root match what the system reports as the
    // current directory.
    Root = fs::canonical(Pattern);
}

TTempFolder::~TTempFolder() {
    std::error_code Ignored;
    fs::remove_all(Root, Ignored);
}

TCurrentDirScope::TCurrentDirScope(const fs::path& Folder) : Previous(fs::current_path()) {
    fs::current_path(Folder);
}

TCurrentDirScope::~TCurrentDirScope() {
    std::error_code Ignored;
    fs::current_path(Previous, Ignored);
}
