#include "toolkit/JpegImage.h"

#include <algorithm>
#include <atomic>

#include "toolkit/DecodeMemo.h"
#include "toolkit/FileRead.h"
#include "toolkit/JpegDecoder.h"

namespace toolkit_detail {

namespace {

std::atomic<long> Decodes = 0; // the decodes begun, for the test hooks

// A decode is costly, so that no paint runs it itself, when the header
// declares more pixels than this (512 x 512, about a millisecond): what a
// decode costs follows what it must decode, not the size of its file.
constexpr long long CheapDecodePixels = 512 * 512;

} // namespace

long DecodesBegun() {
    return Decodes.load();
}

} // namespace toolkit_detail

namespace {

EJPEG JpegError(int Code) {
    return EJPEG("JPEG error #" + IntToStr(Code));
}

void RenderBytes(const std::vector<unsigned char>& Data, int Width, int Height, int Columns,
                 int Rows, std::uint32_t* Pixels) {
    ++toolkit_detail::Decodes;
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
    TFileBytes Bytes = ReadWholeFile(FileName, toolkit_detail::LastPictureBytes);
    toolkit_detail::TKnownPicturePtr Read = toolkit_detail::RecallPicture(Bytes);
    if (Read->HeaderError)
        throw JpegError(*Read->HeaderError);
    Picture = std::move(Read);
}

int TJPEGImage::Width() const {
    return Picture ? Picture->Size.Width : 0;
}

int TJPEGImage::Height() const {
    return Picture ? Picture->Size.Height : 0;
}

std::size_t TJPEGImage::DataSize() const {
    return Picture ? Picture->Bytes.size() : 0;
}

std::size_t TJPEGImage::RenderMemory() const {
    return Picture ? Picture->Size.CoefficientBytes : 0;
}

TGraphic::TRenderTask TJPEGImage::RenderPartTask(int Width, int Height, int Columns,
                                                 int Rows) const {
    static const std::vector<unsigned char> Nothing;
    return [Held = Picture, Width, Height, Columns, Rows](std::uint32_t* Pixels) {
        RenderBytes(Held ? Held->Bytes : Nothing, Width, Height, Columns, Rows, Pixels);
    };
}

std::shared_ptr<toolkit_detail::TDecodeJob>
TJPEGImage::StartRenderPart(int Width, int Height, int Columns, int Rows) const {
    using namespace toolkit_detail;
    if (Picture)
        if (TDecodeJobPtr Kept = KeptDecode(Picture, Width, Height, Columns, Rows))
            return Kept;
    const std::size_t Pixels = static_cast<std::size_t>(std::max(std::min(Columns, Width), 0)) *
                               static_cast<std::size_t>(std::max(std::min(Rows, Height), 0));
    const TJpegSize Size = Picture ? Picture->Size : TJpegSize{};
    const bool Costly = static_cast<long long>(Size.Width) * Size.Height > CheapDecodePixels;
    TDecodeJobPtr Job = TDecodePool::Instance().Submit(RenderPartTask(Width, Height, Columns, Rows),
                                                       Pixels, Costly, Size.CoefficientBytes);
    if (Picture)
        KeepDecode(Picture, Width, Height, Columns, Rows, Job);
    return Job;
}
