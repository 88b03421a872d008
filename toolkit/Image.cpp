#include "toolkit/Image.h"

#include "toolkit/DecodePool.h"
#include "toolkit/Events.h"
#include "toolkit/Native.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

using namespace toolkit_detail;

TImage::TImage(TComponent* Owner) : TGraphicControl(Owner) {
    Bounds.Width = 105;
    Bounds.Height = 105;
    PictureObject.OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() {
    DropDecode();
}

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

void TImage::PictureChanged() {
    DropDecode();
    DecodeShown = false;
    DecodeDone = false;
    DecodeError.reset();
    if (AutoSizeOn)
        SetBounds(Left(), Top(), PictureObject.Width(), PictureObject.Height());
    Invalidate();
}

void TImage::BoundsChanged() {
    DropDecode();
    DecodeShown = false;
    DecodeDone = false;
    DecodeError.reset();
}

namespace {

// The images that a paint left out until their decode ends.
std::vector<TImage*> AwaitingImages;

} // namespace

int toolkit_detail::PicturesAwaited() {
    return static_cast<int>(AwaitingImages.size());
}

// --- Decoding on the pool (platform-independent apart from the native
// bitmap that receives the pixels and the Invalidate that asks for a repaint).

void TImage::RepaintDecoded() {
    TDecodePool& Pool = TDecodePool::Instance();
    for (TImage* Image : AwaitingImages)
        if (Pool.Done(Image->Pending))
            Image->Invalidate();
}

void TImage::StartDecode() {
    DropDecode();
    // Tried once per load: a picture that cannot be decoded is reported
    // once, at its first paint, not at every repaint.
    DecodeDone = true;
    DecodeShown = false;
    // Only what the control shows is decoded and kept: a picture drawn at
    // its own size beyond the control is cut at its edges.
    const TDestRect Dest = DestRect();
    const int Columns = std::min(Dest.Width, Width());
    const int Rows = std::min(Dest.Height, Height());
    try {
        // Made with nothing to show too: data that cannot be decoded fails
        // all the same.
        Pending = PictureObject.Graphic()->StartRenderPart(Dest.Width, Dest.Height, Columns, Rows);
    } catch (const std::bad_alloc&) {
        DecodeError = "Out of memory";
        return;
    }
    PendingShows = Columns > 0 && Rows > 0;
}

bool TImage::CollectDecode(std::chrono::steady_clock::time_point Deadline) {
    TDecodePool& Pool = TDecodePool::Instance();
    // Without a way to be woken when the decode ends, the paint waits for
    // it; a picture already left out is drawn by the repaint its end asks
    // for, and not waited for again.
    const bool Later = Pool.CanAnnounce();
    const auto Limit = !Later    ? std::chrono::steady_clock::time_point::max()
                       : Awaited ? std::chrono::steady_clock::time_point::min()
                                 : Deadline;
    if (!Pool.FinishBy(Pending, Limit)) {
        if (Awaited)
            return false;
        if (Pool.WhenReady(Pending, RepaintDecoded)) {
            Awaited = true;
            AwaitingImages.push_back(this);
            HoldReports();
            return false;
        }
    }
    const TDestRect Dest = DestRect();
    const int Columns = std::min(Dest.Width, Width());
    const int Rows = std::min(Dest.Height, Height());
    if (Pending->Error()) {
        DecodeError = *Pending->Error();
    } else if (PendingShows &&
               Pending->Pixels().size() == static_cast<std::size_t>(Columns) * Rows) {
        try {
            if (!Decoded)
                Decoded = MakeNativeBitmap();
            if (Decoded->Width() != Columns || Decoded->Height() != Rows)
                Decoded->Resize(Columns, Rows);
            std::copy(Pending->Pixels().begin(), Pending->Pixels().end(), Decoded->Pixels());
            DecodeShown = true;
        } catch (const std::bad_alloc&) {
            DecodeError = "Out of memory";
        }
    }
    DropDecode();
    return true;
}

void TImage::DropDecode() {
    // A decode still running is not waited for: it ends on its own, its
    // pixels kept for the images that show the same bytes, or thrown away.
    Pending.reset();
    if (Awaited) {
        Awaited = false;
        std::erase(AwaitingImages, this);
        ReleaseReports();
    }
}

void TImage::PreparePaint(std::chrono::steady_clock::time_point Deadline) {
    PaintDeadline = Deadline;
    if (PictureObject.Graphic() && !DecodeDone)
        StartDecode();
}

void TImage::Paint(Canvas& Surface) {
    const auto Deadline =
        std::exchange(PaintDeadline, std::chrono::steady_clock::time_point::max());
    if (!PictureObject.Graphic())
        return;
    if (!DecodeDone)
        StartDecode();
    // The decode is still running: the background shows until it is done.
    if (Pending && !CollectDecode(Deadline))
        return;
    if (DecodeError) {
        ReportLater(Exception(*DecodeError));
        DecodeError.reset();
    }
    if (DecodeShown)
        Surface.DrawBitmap(*Decoded, Surface.Area.Left, Surface.Area.Top);
}
