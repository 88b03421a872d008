#include "toolkit/JpegImage.h"

#include <algorithm>

#include "toolkit/FileRead.h"
#include "toolkit/JpegDecoder.h"

namespace {

EJPEG JpegError(int Code) {
    return EJPEG("JPEG error #" + IntToStr(Code));
}

} // namespace

void TJPEGImage::LoadFromFile(const String& FileName) {
    TFileBytes Bytes = ReadWholeFile(FileName);
    TJpegSize Size;
    // An empty file is taken as it is; it fails when it is drawn.
    if (Bytes.Size() != 0) {
        int Code = 0;
        if (!ReadJpegSize(Bytes.Data(), Bytes.Size(), &Size, &Code))
            throw JpegError(Code);
    }
    Bytes.MoveTo(Data);
    Released = false;
    PictureWidth = Size.Width;
    PictureHeight = Size.Height;
}

void TJPEGImage::RenderPart(int Width, int Height, int Columns, int Rows,
                            std::uint32_t* Pixels) const {
    if (Released)
        throw EInvalidGraphic("The picture's data was released");
    // Data without a header (an empty file) has no size: it is decoded all
    // the same, so that it fails at its first paint.
    if (Data.empty()) {
        int Code = 0;
        TJpegSize Unused;
        ReadJpegSize(Data.data(), Data.size(), &Unused, &Code);
        throw JpegError(Code);
    }
    Columns = std::min(Columns, Width);
    Rows = std::min(Rows, Height);
    if (Columns <= 0 || Rows <= 0)
        return;
    int Code = 0;
    if (!DecodeJpegScaled(Data.data(), Data.size(), Width, Height, Columns, Rows, Pixels, &Code))
        throw JpegError(Code);
}

void TJPEGImage::ReleaseData() {
    Data.clear();
    Data.shrink_to_fit();
    Released = true;
}
