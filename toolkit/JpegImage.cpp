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
    std::vector<unsigned char> Bytes = ReadWholeFile(FileName);
    TJpegSize Size;
    // An empty file is taken as it is; it fails when it is drawn.
    if (!Bytes.empty()) {
        int Code = 0;
        if (!ReadJpegSize(Bytes.data(), Bytes.size(), &Size, &Code))
            throw JpegError(Code);
    }
    Data = std::move(Bytes);
    Released = false;
    PictureWidth = Size.Width;
    PictureHeight = Size.Height;
}

TPixels TJPEGImage::RenderPart(int Width, int Height, int Columns, int Rows) const {
    if (Released)
        throw EInvalidGraphic("The picture's data was released");
    TPixels Result;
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
        return Result;
    Result.Data.resize(static_cast<std::size_t>(Columns) * static_cast<std::size_t>(Rows));
    int Code = 0;
    if (!DecodeJpegScaled(Data.data(), Data.size(), Width, Height, Columns, Rows,
                          Result.Data.data(), &Code))
        throw JpegError(Code);
    Result.Width = Columns;
    Result.Height = Rows;
    return Result;
}

void TJPEGImage::ReleaseData() {
    Data.clear();
    Data.shrink_to_fit();
    Released = true;
}
