#include "toolkit/Image.h"

#include "toolkit/Native.h"

#include <QImage>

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
    BoundsChanged();
}

void TImage::SetStretch(bool Value) {
    if (Value == StretchOn)
        return;
    StretchOn = Value;
    BoundsChanged();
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

void TImage::PictureChanged() {
    Decoded = {};
    DecodeDone = false;
    if (AutoSizeOn)
        SetBounds(Left(), Top(), PicturePtr->Width(), PicturePtr->Height());
    Invalidate();
}

void TImage::BoundsChanged() {
    Decoded = {};
    DecodeDone = false;
}

void TImage::Paint(Canvas& Surface) {
    TGraphic* Graphic = PicturePtr->Graphic();
    if (!Graphic)
        return;
    if (!DecodeDone) {
        // Tried once per load: a picture that cannot be decoded is
        // reported once, not at every repaint.
        DecodeDone = true;
        const TDestRect Dest = DestRect();
        try {
            Decoded = Graphic->Render(Dest.Width, Dest.Height);
        } catch (const Exception& E) {
            Decoded = {};
            ReportLater(E);
        }
    }
    if (Decoded.Width <= 0 || Decoded.Height <= 0)
        return;
    const QImage Pixels(reinterpret_cast<const uchar*>(Decoded.Data.data()), Decoded.Width,
                        Decoded.Height, Decoded.Width * 4, QImage::Format_RGB32);
    // Only a picture drawn larger than the control needs clipping to it.
    const bool Overflows =
        Decoded.Width > Surface.Area.width() || Decoded.Height > Surface.Area.height();
    if (Overflows) {
        Surface.Painter.save();
        Surface.Painter.setClipRect(Surface.Area, Qt::IntersectClip);
    }
    Surface.Painter.drawImage(Surface.Area.topLeft(), Pixels);
    if (Overflows)
        Surface.Painter.restore();
}
