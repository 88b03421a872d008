#include "toolkit/Image.h"

#include "toolkit/Native.h"

#include <QImage>

#include <algorithm>
#include <new>

using namespace toolkit_detail;

TImage::TImage(TComponent* Owner)
    : TGraphicControl(Owner), PicturePtr(std::make_unique<TPicture>()) {
    Bounds.Width = 105;
    Bounds.Height = 105;
    PicturePtr->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() = default;

void TImage::SetAutoSize(bool Value) {
    AutoSizeOn = Value;
    if (Value && PicturePtr->Graphic())
        SetBounds(Left(), Top(), PicturePtr->Width(), PicturePtr->Height());
}

void TImage::SetProportional(bool Value) {
    if (Value == ProportionalOn)
        return;
    ProportionalOn = Value;
    // Drawn at another size: decoded again at the next paint.
    BoundsChanged();
    Invalidate();
}

void TImage::SetStretch(bool Value) {
    if (Value == StretchOn)
        return;
    StretchOn = Value;
    // Drawn at another size: decoded again at the next paint.
    BoundsChanged();
    Invalidate();
}

TImage::TDestRect TImage::DestRect() const {
    const int W = PicturePtr->Width();
    const int H = PicturePtr->Height();
    const int CW = Width();
    const int CH = Height();
    if (W <= 0 || H <= 0)
        return {};
    const bool Larger = W > CW || H > CH;
    if (!StretchOn && !(ProportionalOn && Larger))
        return {W, H};
    if (!ProportionalOn)
        return {CW, CH};
    // Scaled to fit, keeping proportions; the long side fills the control.
    TDestRect Fit;
    if (W > H) {
        Fit = {CW, static_cast<int>(static_cast<long long>(CW) * H / W)};
        if (Fit.Height > CH)
            Fit = {static_cast<int>(static_cast<long long>(CH) * W / H), CH};
    } else {
        Fit = {static_cast<int>(static_cast<long long>(CH) * W / H), CH};
        if (Fit.Width > CW)
            Fit = {CW, static_cast<int>(static_cast<long long>(CW) * H / W)};
    }
    return Fit;
}

namespace {

// A picture file larger than this is decoded as soon as it is loaded and
// its data freed: hundreds of images holding a big photo then cost what
// they draw, not hundreds of copies of the file. The cell pictures, a few
// hundred bytes each, wait for their first paint.
constexpr std::size_t EagerDecodeBytes = 64 * 1024;

} // namespace

void TImage::PictureChanged() {
    Decoded = {};
    DecodeDone = false;
    DecodeError.reset();
    DataReleased = false;
    if (AutoSizeOn)
        SetBounds(Left(), Top(), PicturePtr->Width(), PicturePtr->Height());
    if (PicturePtr->Graphic()->DataSize() > EagerDecodeBytes) {
        Decode();
        PicturePtr->Graphic()->ReleaseData();
        DataReleased = true;
    }
    Invalidate();
}

void TImage::BoundsChanged() {
    // A picture whose data is gone keeps what it decoded.
    if (DataReleased)
        return;
    Decoded = {};
    DecodeDone = false;
    DecodeError.reset();
}

void TImage::Decode() {
    // Tried once per load: a picture that cannot be decoded is reported
    // once, at its first paint, not at every repaint.
    DecodeDone = true;
    // Only what the control shows is decoded and kept: a picture drawn at
    // its own size beyond the control is cut at its edges.
    const TDestRect Dest = DestRect();
    try {
        Decoded = PicturePtr->Graphic()->RenderPart(Dest.Width, Dest.Height,
                                                    std::min(Dest.Width, Width()),
                                                    std::min(Dest.Height, Height()));
    } catch (const Exception& E) {
        Decoded = {};
        DecodeError = E.Message;
    } catch (const std::bad_alloc&) {
        Decoded = {};
        DecodeError = "Out of memory";
    }
}

void TImage::Paint(Canvas& Surface) {
    if (!PicturePtr->Graphic())
        return;
    if (!DecodeDone)
        Decode();
    if (DecodeError) {
        ReportLater(Exception(*DecodeError));
        DecodeError.reset();
    }
    if (Decoded.Width <= 0 || Decoded.Height <= 0)
        return;
    const QImage Pixels(reinterpret_cast<const uchar*>(Decoded.Data.data()), Decoded.Width,
                        Decoded.Height, Decoded.Width * 4, QImage::Format_RGB32);
    Surface.Painter.drawImage(Surface.Area.topLeft(), Pixels);
}
