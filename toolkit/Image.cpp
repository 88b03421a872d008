#include "toolkit/Image.h"

#include "toolkit/DecodePool.h"
#include "toolkit/Events.h"
#include "toolkit/Native.h"

#include <algorithm>
#include <new>
#include <utility>

using namespace toolkit_detail;

TImage::TImage(TComponent* Owner) : TGraphicControl(Owner) {
    Bounds.Width = 105;
    Bounds.Height = 105;
    PictureObject.OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() {
    // The pool may still write the pixels.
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
    DataReleased = false;
    if (AutoSizeOn)
        SetBounds(Left(), Top(), PictureObject.Width(), PictureObject.Height());
    if (PictureObject.Graphic()->DataSize() > EagerDecodeBytes) {
        StartDecode();
        PictureObject.Graphic()->ReleaseData();
        DataReleased = true;
    }
    Invalidate();
}

void TImage::BoundsChanged() {
    // A picture whose data is gone keeps what it decoded.
    if (DataReleased)
        return;
    DropDecode();
    DecodeShown = false;
    DecodeDone = false;
    DecodeError.reset();
}

namespace {

int AwaitedCount = 0; // the images whose Awaited is set

} // namespace

int toolkit_detail::PicturesAwaited() {
    return AwaitedCount;
}

// --- Decoding on the pool (platform-independent apart from the native
// bitmap that receives the pixels and the Invalidate that asks for a repaint).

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
    const bool Shows = Columns > 0 && Rows > 0;
    std::uint32_t* Target = nullptr;
    TGraphic::TRenderTask Task;
    try {
        if (Shows) {
            if (!Decoded)
                Decoded = MakeNativeBitmap();
            // Kept as wide and high as the part of the picture shown.
            if (Decoded->Width() != Columns || Decoded->Height() != Rows)
                Decoded->Resize(Columns, Rows);
            Target = Decoded->Pixels();
        }
        // Made with nothing to show too: data that cannot be decoded fails
        // all the same.
        Task = PictureObject.Graphic()->RenderPartTask(Dest.Width, Dest.Height, Columns, Rows);
    } catch (const Exception& E) {
        DecodeError = E.Message;
        return;
    } catch (const std::bad_alloc&) {
        DecodeError = "Out of memory";
        return;
    }
    PendingShows = Shows;
    // The task raises the toolkit's errors, whose what() is their message.
    const TGraphic* Graphic = PictureObject.Graphic();
    Pending = TDecodePool::Instance().Submit(std::move(Task), Target, Graphic->SharedData(),
                                             Graphic->RenderMemory());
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
        if (Pool.WhenReady(Pending, [this] { Invalidate(); })) {
            Awaited = true;
            ++AwaitedCount;
            HoldReports();
            return false;
        }
        Pool.Finish(Pending);
    }
    if (Pending->Error())
        DecodeError = *Pending->Error();
    DecodeShown = PendingShows && !Pending->Error();
    // A job that was never announced is the pool's no more.
    if (Awaited)
        DropDecode();
    else
        Pending.reset();
    return true;
}

void TImage::DropDecode() {
    if (!Pending)
        return;
    TDecodePool::Instance().Cancel(Pending);
    Pending.reset();
    if (Awaited) {
        Awaited = false;
        --AwaitedCount;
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
