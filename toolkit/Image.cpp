#include "toolkit/Image.h"

#include "toolkit/Events.h"
#include "toolkit/Native.h"

#include <algorithm>
#include <new>

using namespace toolkit_detail;

TImage::TImage(TComponent* Owner) : TGraphicControl(Owner) {
    Bounds.Width = 105;
    Bounds.Height = 105;
    PictureObject.OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() = default;

void TImage::SetAutoSize(bool Value) {
    AutoSizeOn = Value;
    if (Value && PictureObject.Graphic())
        SetBounds(Left(), Top(), PictureObject.Width(), PictureObject.Height());
}

void TImage::SetProportional(bool Value) {
    if (Value == ProportionalOn)
        return;
    ProportionalOn = Value;
    // Drawn at another size: decoded again at the next paint.
    BoundsChanged();
    Invalidate();
}

TImage::TDestRect TImage::DestRect() const {
    const int W = PictureObject.Width();
    const int H = PictureObject.Height();
    const int CW = Width();
    const int CH = Height();
    if (W <= 0 || H <= 0)
        return {};
    if (!ProportionalOn || (W <= CW && H <= CH))
        return {W, H};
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
    DecodeShown = false;
    DecodeDone = false;
    DecodeError.reset();
    DataReleased = false;
    if (AutoSizeOn)
        SetBounds(Left(), Top(), PictureObject.Width(), PictureObject.Height());
    if (PictureObject.Graphic()->DataSize() > EagerDecodeBytes) {
        Decode();
        PictureObject.Graphic()->ReleaseData();
        DataReleased = true;
    }
    Invalidate();
}

void TImage::BoundsChanged() {
    // A picture whose data is gone keeps what it decoded.
    if (DataReleased)
        return;
    DecodeShown = false;
    DecodeDone = false;
    DecodeError.reset();
}

void TImage::Decode() {
    // Tried once per load: a picture that cannot be decoded is reported
    // once, at its first paint, not at every repaint.
    DecodeDone = true;
    DecodeShown = false;
    // Only what the control shows is decoded and kept: a picture drawn at
    // its own size beyond the control is cut at its edges.
    const TDestRect Dest = DestRect();
    const int Columns = std::min(Dest.Width, Width());
    const int Rows = std::min(Dest.Height, Height());
    const bool Shows = Columns > 0 && Rows > 0;
    try {
        std::uint32_t* Target = nullptr;
        if (Shows) {
            if (!Decoded)
                Decoded = MakeNativeBitmap();
            // Kept as wide and high as the part of the picture shown.
            if (Decoded->Width() != Columns || Decoded->Height() != Rows)
                Decoded->Resize(Columns, Rows);
            Target = Decoded->Pixels();
        }
        // Called with nothing to show too: data that cannot be decoded
        // fails all the same.
        PictureObject.Graphic()->RenderPart(Dest.Width, Dest.Height, Columns, Rows, Target);
        DecodeShown = Shows;
    } catch (const Exception& E) {
        DecodeError = E.Message;
    } catch (const std::bad_alloc&) {
        DecodeError = "Out of memory";
    }
}

void TImage::Paint(Canvas& Surface) {
    if (!PictureObject.Graphic())
        return;
    if (!DecodeDone)
        Decode();
    if (DecodeError) {
        ReportLater(Exception(*DecodeError));
        DecodeError.reset();
    }
    if (DecodeShown)
        Surface.DrawBitmap(*Decoded, Surface.Area.Left, Surface.Area.Top);
}
