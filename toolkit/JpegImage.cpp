#include "toolkit/JpegImage.h"

#include <algorithm>

#include "toolkit/DecodePool.h"
#include "toolkit/FileRead.h"
#include "toolkit/JpegDecoder.h"
#include "toolkit/SharedBytes.h"

namespace {

EJPEG JpegError(int Code) {
    return EJPEG("JPEG error #" + IntToStr(Code));
}

void RenderBytes(const std::vector<unsigned char>& Data, int Width, int Height, int Columns,
                 int Rows, std::uint32_t* Pixels) {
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
    // A big file's bytes are held once for all the loads that read them
    // alike. A small file gets new memory, as a task may still hold the old.
    if (Bytes.Size() > toolkit_detail::EagerDecodeBytes) {
        std::vector<unsigned char> Whole;
        Bytes.MoveTo(Whole);
        Data = toolkit_detail::ShareEqualBytes(std::move(Whole));
        DataShared = true;
    } else {
        auto Own = std::make_shared<std::vector<unsigned char>>();
        Bytes.MoveTo(*Own);
        Data = std::move(Own);
        DataShared = false;
    }
    Released = false;
    PictureWidth = Size.Width;
    PictureHeight = Size.Height;
    CoefficientBytes = Size.CoefficientBytes;
}

TGraphic::TRenderTask TJPEGImage::RenderPartTask(int Width, int Height, int Columns,
                                                 int Rows) const {
    if (Released)
        throw EInvalidGraphic("The picture's data was released");
    static const std::vector<unsigned char> Nothing;
    return [Held = Data, Width, Height, Columns, Rows](std::uint32_t* Pixels) {
        RenderBytes(Held ? *Held : Nothing, Width, Height, Columns, Rows, Pixels);
    };
}

void TJPEGImage::ReleaseData() {
    Data.reset();
    DataShared = false;
    Released = true;
}
