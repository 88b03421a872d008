/*
 * Paints a form's client area and routes its mouse presses. Invalidate gathers changed areas into
 * boxes and passes them to Qt, whose paint event then draws the background and the graphic
 * children that the dirty region reaches. Painting follows the order of the form's child list,
 * while a press searches it backwards, so the control drawn on top is the one that gets the press.
 */
#include "toolkit/WindowWidget.h"

#include "toolkit/DecodePool.h"
#include "toolkit/Form.h"

#include <QMouseEvent>
#include <QPaintEvent>

namespace toolkit_detail {

namespace {

// Returns false for a button without a counterpart and leaves To unset, so the caller must not
// read it then.
bool ToButton(Qt::MouseButton From, TMouseButton& To) {
    switch (From) {
    case Qt::LeftButton:
        To = mbLeft;
        return true;
    case Qt::RightButton:
        To = mbRight;
        return true;
    case Qt::MiddleButton:
        To = mbMiddle;
        return true;
    default:
        return false;
    }
}

TShiftState ToShift(const QMouseEvent& Event, bool Double) {
    TShiftState Shift;
    const Qt::KeyboardModifiers Keys = Event.modifiers();
    if (Keys & Qt::ShiftModifier)
        Shift << ssShift;
    if (Keys & Qt::AltModifier)
        Shift << ssAlt;
    if (Keys & Qt::ControlModifier)
        Shift << ssCtrl;
    const Qt::MouseButtons Held = Event.buttons();
    if (Held & Qt::LeftButton)
        Shift << ssLeft;
    if (Held & Qt::RightButton)
        Shift << ssRight;
    if (Held & Qt::MiddleButton)
        Shift << ssMiddle;
    if (Double)
        Shift << ssDouble;
    return Shift;
}

// The right and bottom edges are exclusive, so a point on the border of two adjoining controls
// belongs to just one of them.
bool Contains(const TControl& Control, const QPoint& Point) {
    return Point.x() >= Control.Left() && Point.x() < Control.Left() + Control.Width() &&
           Point.y() >= Control.Top() && Point.y() < Control.Top() + Control.Height();
}

} // namespace

WindowWidget::WindowWidget(TForm* Form) : Form(Form) {
    // The whole client area is painted here, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void WindowWidget::Invalidate(const QRect& Area) {
    if (Area.isEmpty())
        return;
    // Inside a box already marked (a label rewritten many times): Qt has it.
    for (const QRect& Marked : Pending)
        if (Marked.contains(Area))
            return;
    QRect Box = Area;
    // A box that grew may now touch others: gather until none does.
    for (bool Merged = true; Merged;) {
        Merged = false;
        // Widened by a pixel so that boxes merely side by side merge as well: cells 16 wide at 0
        // and 16 cover pixels 0 to 15 and 16 to 31, and become one box of 32. The erase
        // invalidates the iterator, hence the break and a new search with the grown box.
        for (auto It = Pending.begin(); It != Pending.end(); ++It)
            if (It->adjusted(-1, -1, 1, 1).intersects(Box)) {
                Box |= *It;
                Pending.erase(It);
                Merged = true;
                break;
            }
    }
    Pending.push_back(Box);
    update(Box);
}

void WindowWidget::paintEvent(QPaintEvent* Event) {
    // Cleared before anything is drawn, so that an area marked while painting is passed on to Qt
    // instead of being taken for one already pending.
    Pending.clear();
    QPainter Painter(this);
    const QRegion& Dirty = Event->region();
    for (const QRect& Part : Dirty)
        Painter.fillRect(Part, Background);
    const QRect Box = Dirty.boundingRect();
    const bool Simple = Dirty.rectCount() == 1;
    Painted.clear();
    for (TGraphicControl* Child : Form->GraphicChildren()) {
        if (!Child->Visible() || Child->Width() <= 0 || Child->Height() <= 0)
            continue;
        const QRect Area(Child->Left(), Child->Top(), Child->Width(), Child->Height());
        const TGraphicControl::TMargins Ink = Child->InkMargins();
        // Glyphs may reach beyond a control's bounds, so a control is also redrawn when only that
        // overhang is dirty; otherwise the background fill would cut it off.
        const QRect Reach = Area.adjusted(-Ink.Left, -Ink.Top, Ink.Right, Ink.Bottom);
        // The bounding box rules out most distant controls cheaply. With several dirty rectangles
        // it also spans clean gaps between them, so the region itself is asked as well.
        if (!Box.intersects(Reach) || (!Simple && !Dirty.intersects(Reach)))
            continue;
        Painted.push_back(Child);
    }
    // Every control starts its decode before the first is drawn, so that
    // the decodes run side by side on the pool.
    const auto Deadline = std::chrono::steady_clock::now() + TDecodePool::Instance().PaintWait();
    // One point in time serves all controls, so the wait is not granted anew to each.
    for (TGraphicControl* Child : Painted)
        Child->PreparePaint(Deadline);
    Canvas Surface{Painter, {}};
    for (TGraphicControl* Child : Painted) {
        Surface.Area = QRect(Child->Left(), Child->Top(), Child->Width(), Child->Height());
        Child->Paint(Surface);
    }
}

void WindowWidget::mousePressEvent(QMouseEvent* Event) {
    Route(Event, false);
}

void WindowWidget::mouseDoubleClickEvent(QMouseEvent* Event) {
    Route(Event, true);
}

void WindowWidget::Route(QMouseEvent* Event, bool Double) {
    TMouseButton Button;
    if (!ToButton(Event->button(), Button)) {
        Event->ignore();
        return;
    }
    Event->accept();
    const QPoint Point = Event->position().toPoint();
    const TShiftState Shift = ToShift(*Event, Double);
    const auto& Children = Form->GraphicChildren();
    // Backwards, from the control painted last.
    for (auto It = Children.rbegin(); It != Children.rend(); ++It) {
        TGraphicControl* Child = *It;
        if (!Child->Visible() || !Contains(*Child, Point))
            continue;
        if (Child->OnMouseDown) {
            // A copy, since the handler may replace or free the control.
            TMouseEvent Handler = Child->OnMouseDown;
            Guarded([&] {
                Handler(Child, Button, Shift, Point.x() - Child->Left(), Point.y() - Child->Top());
            });
        }
        // The topmost control ends the search even without a handler, so neither a control below
        // it nor the form sees the press. After a handler has run, Child and the iterator may be
        // dangling and must not be used.
        return;
    }
    if (Form->OnMouseDown) {
        TMouseEvent Handler = Form->OnMouseDown;
        Guarded([&] { Handler(Form, Button, Shift, Point.x(), Point.y()); });
    }
}

} // namespace toolkit_detail
