#include "toolkit/Image.h"

#include "toolkit/ClientArea.h"
#include "toolkit/DecodePool.h"
#include "toolkit/ErrorReports.h"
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

// --- Every move of the decode's state. The decode itself is the pool's,
// the wait for it the client area's, and the bitmap that receives the
// pixels the native side's.

// The decode of a shown image starts at its load, on the pool for a costly
// one, so that it runs behind the loads still to come before the paint.
void TImage::PictureChanged() {
    State = TLoaded{};
    if (AutoSizeOn)
        SetBounds(Left(), Top(), PictureObject.Width(), PictureObject.Height());
    Invalidate();
    if (Parent() && Visible())
        StartDecode();
}

void TImage::BoundsChanged() {
    if (PictureObject.Graphic())
        State = TLoaded{};
}

void TImage::StartDecode() {
    // Only what the control shows is decoded and kept: a picture drawn at
    // its own size beyond the control is cut at its edges.
    const TDestRect Dest = DestRect();
    const int Columns = std::min(Dest.Width, Width());
    const int Rows = std::min(Dest.Height, Height());
    // Tried once per load: a picture that cannot be decoded is reported
    // once, at its first paint, not at every repaint.
    try {
        // Made with nothing to show too: data that cannot be decoded fails
        // all the same.
        State = TDecoding{
            PictureObject.Graphic()->StartRenderPart(Dest.Width, Dest.Height, Columns, Rows),
            Columns, Rows};
    } catch (const std::bad_alloc&) {
        State = TFailed{"Out of memory"};
    }
}

void TImage::EndDecode() {
    const TDecoding& Running = std::get<TDecoding>(State);
    const TDecodeJob& Job = *Running.Job;
    if (Job.Error()) {
        State = TFailed{*Job.Error()};
        return;
    }
    const int Columns = Running.Columns, Rows = Running.Rows;
    if (Columns <= 0 || Rows <= 0 ||
        Job.Pixels().size() != static_cast<std::size_t>(Columns) * Rows) {
        State = TEmpty{};
        return;
    }
    try {
        if (!Bitmap)
            Bitmap = MakeNativeBitmap();
        if (Bitmap->Width() != Columns || Bitmap->Height() != Rows)
            Bitmap->Resize(Columns, Rows);
        std::copy(Job.Pixels().begin(), Job.Pixels().end(), Bitmap->Pixels());
        State = TDecoded{};
    } catch (const std::bad_alloc&) {
        State = TFailed{"Out of memory"};
    }
}

void TImage::PreparePaint() {
    if (std::holds_alternative<TLoaded>(State))
        StartDecode();
}

void TImage::Paint(Canvas& Surface, std::chrono::steady_clock::time_point Deadline) {
    if (std::holds_alternative<TLoaded>(State))
        StartDecode();
    if (auto* Running = std::get_if<TDecoding>(&State)) {
        // The background shows until the decode is done.
        if (!ClientArea::AwaitDecode(Running->Job, Deadline, *this, Running->LeftOut))
            return;
        EndDecode();
    }
    if (auto* Failure = std::get_if<TFailed>(&State); Failure && Failure->Unreported) {
        ReportLater(Exception(*Failure->Unreported));
        Failure->Unreported.reset();
    }
    if (std::holds_alternative<TDecoded>(State))
        Surface.DrawBitmap(*Bitmap, Surface.Area.Left, Surface.Area.Top);
}
