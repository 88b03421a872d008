#include "toolkit/JpegImage.h"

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

TPixels TJPEGImage::Render(int Width, int Height) const {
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
    if (Width <= 0 || Height <= 0)
        return Result;
    Result.Data.resize(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
    int Code = 0;
    if (!DecodeJpegScaled(Data.data(), Data.size(), Width, Height, Result.Data.data(), &Code))
        throw JpegError(Code);
    Result.Width = Width;
    Result.Height = Height;
    return Result;
}

void TJPEGImage::ReleaseData() {
    Data.clear();
    Data.shrink_to_fit();
    Released = true;
}
