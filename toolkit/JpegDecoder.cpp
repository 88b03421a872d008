#include "toolkit/JpegDecoder.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

// The functions that call setjmp hold only plain C data, so that the jump
// back from a libjpeg error skips no destructor.

namespace {

// libjpeg's error manager extended by the place its fatal errors return to.
struct TErrorManager {
    jpeg_error_mgr Base; // first, so that libjpeg's pointer to it reaches the rest
    std::jmp_buf Return;
    // All the output rows were written before the error; set after setjmp and
    // read after the jump, hence volatile.
    volatile bool OutputComplete;
    // The scan's data ran out before its last block.
    bool DataEnded;
};

[[noreturn]] void JumpBack(j_common_ptr Info) {
    std::longjmp(reinterpret_cast<TErrorManager*>(Info->err)->Return, 1);
}

// Warnings about damaged data are dropped; the decoder goes on with what it
// can read. The one that says the scan's data has ended, at a marker (the
// picture's end, or the end the source puts after the bytes), is taken
// note of: the decoder reads nothing of the scan after it.
void IgnoreMessage(j_common_ptr Info, int Level) {
    if (Level < 0 && Info->err->msg_code == JWRN_HIT_MARKER)
        reinterpret_cast<TErrorManager*>(Info->err)->DataEnded = true;
}
void IgnoreOutput(j_common_ptr) {}

void InstallErrorManager(jpeg_decompress_struct* Info, TErrorManager* Errors) {
    Info->err = jpeg_std_error(&Errors->Base);
    Errors->Base.error_exit = JumpBack;
    Errors->Base.emit_message = IgnoreMessage;
    Errors->Base.output_message = IgnoreOutput;
    Errors->OutputComplete = false;
    Errors->DataEnded = false;
}

// The most memory one decode may take. A large progressive picture keeps
// all its coefficients (a 4000 x 3000 photo about 36 MiB); a header that
// claims far more over little data is refused instead of allocated.
constexpr long DecoderMemoryLimit = 128L * 1024 * 1024;

// Four bytes a pixel that, read as one native integer, give 0xXXRRGGBB.
constexpr J_COLOR_SPACE NativePixelSpace =
    std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Brings the decoder to source row Target. jpeg_skip_scanlines gives the
// same rows as reading only when it starts at the top of an iMCU row and
// skips whole iMCU rows, so the rest is read and dropped.
void AdvanceTo(jpeg_decompress_struct* Info, JDIMENSION Target, JSAMPARRAY Row) {
    const JDIMENSION Band =
        static_cast<JDIMENSION>(Info->max_v_samp_factor * Info->min_DCT_scaled_size);
    while (Info->output_scanline < Target) {
        const JDIMENSION Line = Info->output_scanline;
        if (Line % Band == 0 && Target - Line >= Band &&
            jpeg_skip_scanlines(Info, (Target - Line) / Band * Band) > 0)
            continue;
        jpeg_read_scanlines(Info, Row, 1);
    }
}

// Adobe CMYK is stored inverted: 255 is no ink.
std::uint32_t FromInvertedCmyk(const JSAMPLE* P) {
    const unsigned K = P[3];
    return 0xFF000000u | (P[0] * K / 255) << 16 | (P[1] * K / 255) << 8 | (P[2] * K / 255);
}

std::uint32_t FromNative(const JSAMPLE* P) {
    std::uint32_t Value;
    std::memcpy(&Value, P, sizeof Value);
    return Value | 0xFF000000u;
}

// Sets the alpha byte of Count native pixels.
void MakeOpaque(std::uint32_t* Pixels, std::size_t Count) {
    for (std::size_t I = 0; I < Count; ++I)
        Pixels[I] |= 0xFF000000u;
}

// A picture drawn at its own size and as wide as it is: its rows are
// decoded straight into place.
void ReadRowsInPlace(jpeg_decompress_struct* Info, int Columns, int Rows, std::uint32_t* Pixels) {
    constexpr int Batch = 16;
    JSAMPROW Targets[Batch];
    while (Info->output_scanline < static_cast<JDIMENSION>(Rows)) {
        const int First = static_cast<int>(Info->output_scanline);
        const int Count = std::min(Batch, Rows - First);
        for (int I = 0; I < Count; ++I)
            Targets[I] = reinterpret_cast<JSAMPROW>(Pixels + static_cast<std::size_t>(First + I) *
                                                                 static_cast<std::size_t>(Columns));
        jpeg_read_scanlines(Info, Targets, static_cast<JDIMENSION>(Count));
    }
    MakeOpaque(Pixels, static_cast<std::size_t>(Columns) * static_cast<std::size_t>(Rows));
}

// Once the data of a picture of one scan has ended, every block after it
// decodes the same: libjpeg leaves a block that has no data to read as it
// was before it (all zero, or for a picture of DC coefficients only, the
// last MCU's), so that every iMCU row wholly after the end gives the same
// rows. A header that declares a huge picture over little data is drawn
// from those rows at once instead of decoded to its end. Not so with
// restart markers, at each of which the decoder begins anew with zero bits
// in the middle of a row, nor with arithmetic coding, which decodes zero
// bytes after the end as data.
struct TRepeatAfterEnd {
    bool Possible = false;         // the picture has one scan, no restarts, Huffman coding
    JDIMENSION Band = 0;           // the rows of an iMCU row
    JDIMENSION From = 0;           // the first row that repeats, 0 until the end is seen
    std::uint32_t* Kept = nullptr; // the Band rows from From on, sampled; the decoder's memory
};

// Rows read after the data's end before those kept: the decoder reads one
// or two iMCU rows ahead of the rows it gives out, still holds up to 64
// bits of the data (at least two bits a block), decodes the block at the
// end from zero bits and blends each row with its neighbours.
JDIMENSION SettlingRows(const jpeg_decompress_struct* Info, JDIMENSION Band) {
    const long long BlocksInRow =
        std::max<long long>(1, static_cast<long long>(Info->MCUs_per_row) * Info->blocks_in_MCU);
    const long long HeldRows = (32 + BlocksInRow - 1) / BlocksInRow;
    return static_cast<JDIMENSION>(HeldRows + 4) * Band;
}

// Reads the Band rows from Repeat.From on into Repeat.Kept, each sampled.
template <class TSample>
void KeepRows(jpeg_decompress_struct* Info, TRepeatAfterEnd& Repeat, int Columns, JSAMPARRAY Row,
              const TSample& Sample) {
    Repeat.Kept = static_cast<std::uint32_t*>(
        (*Info->mem->alloc_large)(reinterpret_cast<j_common_ptr>(Info), JPOOL_IMAGE,
                                  static_cast<std::size_t>(Repeat.Band) *
                                      static_cast<std::size_t>(Columns) * sizeof(std::uint32_t)));
    AdvanceTo(Info, Repeat.From, Row);
    for (JDIMENSION I = 0; I < Repeat.Band; ++I) {
        jpeg_read_scanlines(Info, Row, 1);
        Sample(Repeat.Kept + static_cast<std::size_t>(I) * static_cast<std::size_t>(Columns));
    }
}

// Decodes only the source rows that the top-left Columns x Rows of the
// picture scaled to Width x Height sample.
void ScaleRows(jpeg_decompress_struct* Info, TErrorManager* Errors, int Width, int Height,
               int Columns, int Rows, std::uint32_t* Pixels, bool Cmyk) {
    const long long SourceWidth = Info->image_width;
    const long long SourceHeight = Info->output_height;
    const j_common_ptr Common = reinterpret_cast<j_common_ptr>(Info);
    JSAMPARRAY Row = (*Info->mem->alloc_sarray)(Common, JPOOL_IMAGE, Info->output_width * 4, 1);
    // The byte offset in a source row of each target column's pixel.
    auto* Offsets = static_cast<JDIMENSION*>((*Info->mem->alloc_small)(
        Common, JPOOL_IMAGE, static_cast<std::size_t>(Columns) * sizeof(JDIMENSION)));
    for (int X = 0; X < Columns; ++X)
        Offsets[X] = static_cast<JDIMENSION>(X * SourceWidth / Width * 4);
    const auto Sample = [&](std::uint32_t* Target) {
        const JSAMPLE* Source = Row[0];
        if (Cmyk)
            for (int X = 0; X < Columns; ++X)
                Target[X] = FromInvertedCmyk(Source + Offsets[X]);
        else
            for (int X = 0; X < Columns; ++X)
                Target[X] = FromNative(Source + Offsets[X]);
    };
    TRepeatAfterEnd Repeat;
    Repeat.Possible =
        !jpeg_has_multiple_scans(Info) && Info->restart_interval == 0 && !Info->arith_code;
    Repeat.Band = static_cast<JDIMENSION>(Info->max_v_samp_factor * Info->min_DCT_scaled_size);
    long long Previous = -1;
    for (int Y = 0; Y < Rows; ++Y) {
        std::uint32_t* Target = Pixels + static_cast<std::size_t>(Y) * Columns;
        const long long SourceY = Y * SourceHeight / Height;
        if (SourceY == Previous) {
            std::memcpy(Target, Target - Columns,
                        static_cast<std::size_t>(Columns) * sizeof *Target);
            continue;
        }
        Previous = SourceY;
        if (Repeat.From > 0 && static_cast<JDIMENSION>(SourceY) >= Repeat.From) {
            if (!Repeat.Kept)
                KeepRows(Info, Repeat, Columns, Row, Sample);
            const JDIMENSION Kept = (static_cast<JDIMENSION>(SourceY) - Repeat.From) % Repeat.Band;
            std::memcpy(Target, Repeat.Kept + static_cast<std::size_t>(Kept) * Columns,
                        static_cast<std::size_t>(Columns) * sizeof *Target);
            continue;
        }
        AdvanceTo(Info, static_cast<JDIMENSION>(SourceY), Row);
        jpeg_read_scanlines(Info, Row, 1);
        Sample(Target);
        if (Repeat.Possible && Errors->DataEnded && Repeat.From == 0) {
            const JDIMENSION Line = Info->output_scanline;
            const JDIMENSION From = (Line + Repeat.Band - 1) / Repeat.Band * Repeat.Band +
                                    SettlingRows(Info, Repeat.Band);
            if (From + Repeat.Band <= Info->output_height)
                Repeat.From = From;
        }
    }
}

// Leaves out the columns right of the last one sampled, where libjpeg can:
// it crops at iMCU columns, and the upsampling of the chroma at a cropped
// edge differs from that inside the picture, so one iMCU column more is
// kept. SourceWidth is the width before the crop.
void CropColumns(jpeg_decompress_struct* Info, int Width, int Columns, long long SourceWidth) {
    const long long Last = (Columns - 1) * SourceWidth / Width;
    const long long Margin =
        static_cast<long long>(Info->max_h_samp_factor) * Info->min_DCT_scaled_size;
    const long long Keep = Last + 1 + Margin;
    if (Keep >= SourceWidth)
        return;
    JDIMENSION Offset = 0;
    JDIMENSION Kept = static_cast<JDIMENSION>(Keep);
    jpeg_crop_scanline(Info, &Offset, &Kept);
}

// Returns whether every row of the picture was read.
bool DecodeRows(jpeg_decompress_struct* Info, TErrorManager* Errors, int Width, int Height,
                int Columns, int Rows, std::uint32_t* Pixels, bool Cmyk) {
    const bool OwnSize = static_cast<JDIMENSION>(Width) == Info->output_width &&
                         static_cast<JDIMENSION>(Height) == Info->output_height;
    if (OwnSize && !Cmyk && Columns == Width) {
        ReadRowsInPlace(Info, Columns, Rows, Pixels);
    } else {
        CropColumns(Info, Width, Columns, Info->output_width);
        ScaleRows(Info, Errors, Width, Height, Columns, Rows, Pixels, Cmyk);
    }
    return Info->output_scanline >= Info->output_height;
}

} // namespace

namespace {

// Every header read and every decode has a decompressor of its own, made
// in the thread's slot and destroyed at its end. One used again would keep
// the tables of the pictures before it, which libjpeg gives a later
// picture that lacks them: such a picture would show with another's
// tables, or not, by what the thread decoded last. A memo of the pictures
// read makes both calls rare.
struct TDecompressorSlot {
    jpeg_decompress_struct Info{};
    TErrorManager Errors{};
    bool Ready = false; // Info is created
    ~TDecompressorSlot() {
        if (Ready)
            jpeg_destroy_decompress(&Info);
    }
};

TDecompressorSlot& DecompressorSlot() {
    thread_local TDecompressorSlot Slot;
    return Slot;
}

// Creates the decompressor; call after setjmp.
void Prepare(TDecompressorSlot& Slot) {
    Slot.Errors.OutputComplete = false;
    InstallErrorManager(&Slot.Info, &Slot.Errors);
    jpeg_create_decompress(&Slot.Info);
    Slot.Info.mem->max_memory_to_use = DecoderMemoryLimit;
    Slot.Ready = true;
}

// At the end of a call, and after the jump from an error: the decompressor
// goes, with the error's code.
int Discard(TDecompressorSlot& Slot) {
    if (Slot.Ready)
        jpeg_destroy_decompress(&Slot.Info);
    Slot.Ready = false;
    return Slot.Errors.Base.msg_code;
}

} // namespace

bool ReadJpegSize(const unsigned char* Data, std::size_t Size, TJpegSize* Result, int* ErrorCode) {
    TDecompressorSlot& Slot = DecompressorSlot();
    jpeg_decompress_struct* Info = &Slot.Info;
    if (setjmp(Slot.Errors.Return)) {
        *ErrorCode = Discard(Slot);
        return false;
    }
    Prepare(Slot);
    jpeg_mem_src(Info, Data, static_cast<unsigned long>(Size));
    jpeg_read_header(Info, TRUE);
    Result->Width = static_cast<int>(Info->image_width);
    Result->Height = static_cast<int>(Info->image_height);
    Result->CoefficientBytes = 0;
    if (jpeg_has_multiple_scans(Info))
        for (int C = 0; C < Info->num_components; ++C)
            Result->CoefficientBytes +=
                static_cast<std::size_t>(Info->comp_info[C].width_in_blocks) *
                Info->comp_info[C].height_in_blocks * sizeof(JBLOCK);
    Discard(Slot);
    return true;
}

bool DecodeJpegScaled(const unsigned char* Data, std::size_t Size, int Width, int Height,
                      int Columns, int Rows, std::uint32_t* Pixels, int* ErrorCode) {
    TDecompressorSlot& Slot = DecompressorSlot();
    jpeg_decompress_struct* Info = &Slot.Info;
    if (setjmp(Slot.Errors.Return)) {
        // An error in the trailing data, after every row was written, costs nothing.
        const bool Complete = Slot.Errors.OutputComplete;
        *ErrorCode = Discard(Slot);
        return Complete;
    }
    Prepare(Slot);
    jpeg_mem_src(Info, Data, static_cast<unsigned long>(Size));
    jpeg_read_header(Info, TRUE);
    const bool Cmyk = Info->jpeg_color_space == JCS_CMYK || Info->jpeg_color_space == JCS_YCCK;
    Info->out_color_space = Cmyk ? JCS_CMYK : NativePixelSpace;
    jpeg_start_decompress(Info);
    const bool AllRows = DecodeRows(Info, &Slot.Errors, Width, Height, Columns, Rows, Pixels, Cmyk);
    Slot.Errors.OutputComplete = true;
    // The rows below the last one drawn are not needed, and an error in
    // them would cost nothing: they are not decoded at all.
    if (AllRows)
        jpeg_finish_decompress(Info);
    Discard(Slot);
    return true;
}
