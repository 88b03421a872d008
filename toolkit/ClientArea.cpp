#include "toolkit/ClientArea.h"

#include "toolkit/DecodePool.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/Form.h"

#include <algorithm>

namespace toolkit_detail {

namespace {

// How long a paint waits for the decodes it needs; message loop thread.
std::chrono::milliseconds PaintWaitLimit{40};

TBox Grown(const TBox& Box, int By) {
    return {Box.Left - By, Box.Top - By, Box.Width + 2 * By, Box.Height + 2 * By};
}

TBox Union(const TBox& A, const TBox& B) {
    const int Left = std::min(A.Left, B.Left);
    const int Top = std::min(A.Top, B.Top);
    return {Left, Top, std::max(A.Right(), B.Right()) - Left,
            std::max(A.Bottom(), B.Bottom()) - Top};
}

TBox BoundsOf(const TControl& Control) {
    return {Control.Left(), Control.Top(), Control.Width(), Control.Height()};
}

bool Contains(const TControl& Control, int X, int Y) {
    return X >= Control.Left() && X < Control.Left() + Control.Width() && Y >= Control.Top() &&
           Y < Control.Top() + Control.Height();
}

} // namespace

void ClientArea::SetPaintWait(std::chrono::milliseconds Limit) {
    PaintWaitLimit = Limit;
}

bool ClientArea::AwaitDecode(const std::shared_ptr<TDecodeJob>& Job,
                             std::chrono::steady_clock::time_point Deadline,
                             TGraphicControl& Control, TLeftOut& Slot) {
    TDecodePool& Pool = TDecodePool::Instance();
    if (Pool.Done(Job))
        return true;
    // A control already left out is drawn by the repaint its decode's end
    // asks for; a cheap decode not yet started still runs here.
    const auto Limit = !Pool.CanAnnounce() ? std::chrono::steady_clock::time_point::max()
                       : Slot              ? std::chrono::steady_clock::time_point::min()
                                           : Deadline;
    if (Pool.FinishBy(Job, Limit))
        return true;
    if (Slot)
        return false;
    // Done in the meantime: drawn now.
    if (!Pool.WhenReady(Job, RepaintDecoded))
        return true;
    Slot = TLeftOut(&Control, Job);
    return false;
}

void ClientArea::RepaintDecoded() {
    for (TGraphicControl* Control : DecodedLeftOut())
        Control->Invalidate();
}

void ClientArea::Invalidate(const TBox& Area) {
    if (Area.Empty())
        return;
    // Inside a box already marked (a label rewritten many times): the
    // window has it.
    for (const TBox& Marked : Pending)
        if (Marked.Contains(Area))
            return;
    TBox Box = Area;
    // A box that grew may now touch others: gather until none does.
    for (bool Merged = true; Merged;) {
        Merged = false;
        // Growing by one pixel lets boxes that only share an edge merge: cells 10 wide at Left 0
        // and 10 on one row become one box of width 20. The erase invalidates the iterator, so the
        // scan starts over with the larger box.
        for (auto It = Pending.begin(); It != Pending.end(); ++It)
            if (Grown(*It, 1).Intersects(Box)) {
                Box = Union(Box, *It);
                Pending.erase(It);
                Merged = true;
                break;
            }
    }
    Pending.push_back(Box);
    if (Window)
        Window->Invalidate(Box);
}

void ClientArea::Paint(Canvas& Surface, const TBox* Dirty, std::size_t Count) {
    Pending.clear();
    if (Count == 0)
        return;
    TBox Box = Dirty[0];
    for (std::size_t I = 0; I < Count; ++I) {
        Surface.Fill(Dirty[I], Background);
        Box = Union(Box, Dirty[I]);
    }
    Painted.clear();
    for (TGraphicControl* Child : Form->GraphicChildren()) {
        if (!Child->Visible() || Child->Width() <= 0 || Child->Height() <= 0)
            continue;
        const TBox Area = BoundsOf(*Child);
        const TGraphicControl::TMargins Ink = Child->InkMargins();
        const TBox Reach{Area.Left - Ink.Left, Area.Top - Ink.Top,
                         Area.Width + Ink.Left + Ink.Right, Area.Height + Ink.Top + Ink.Bottom};
        if (!Box.Intersects(Reach) ||
            (Count > 1 && std::none_of(Dirty, Dirty + Count, [&Reach](const TBox& Part) {
                 return Part.Intersects(Reach);
             })))
            continue;
        Painted.push_back(Child);
    }
    // Every control starts its decode before the first is drawn, so that
    // the decodes run side by side on the pool.
    const auto Deadline = std::chrono::steady_clock::now() + PaintWaitLimit;
    for (TGraphicControl* Child : Painted)
        Child->PreparePaint();
    for (TGraphicControl* Child : Painted) {
        Surface.Area = BoundsOf(*Child);
        Child->Paint(Surface, Deadline);
    }
}

void ClientArea::Press(TMouseButton Button, bool Double, int X, int Y) {
    TShiftState Shift;
    if (Double)
        Shift << ssDouble;
    const auto& Children = Form->GraphicChildren();
    for (auto It = Children.rbegin(); It != Children.rend(); ++It) {
        TGraphicControl* Child = *It;
        if (!Child->Visible() || !Contains(*Child, X, Y))
            continue;
        if (Child->OnMouseDown) {
            // A copy, since the handler may replace or free the control.
            TMouseEvent Handler = Child->OnMouseDown;
            Guarded([&] { Handler(Child, Button, Shift, X - Child->Left(), Y - Child->Top()); });
        }
        return;
    }
    if (Form->OnMouseDown) {
        TMouseEvent Handler = Form->OnMouseDown;
        Guarded([&] { Handler(Form, Button, Shift, X, Y); });
    }
}

} // namespace toolkit_detail
