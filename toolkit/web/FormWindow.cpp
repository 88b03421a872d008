/*
 * Keeps a form's client area painted on a canvas of the page. Invalidate gathers boxes in Pending
 * and marks the form; in the loop's next round Paint has the client draw into Frame, then copies
 * the painted parts to the page. Layout ties size, scale and view together, and runs again when
 * the bounds or the page's scale change. The free functions at the end let buttons reach their
 * form without knowing its class.
 */
#include "toolkit/web/FormWindow.h"

#include "toolkit/ScaleChoice.h"

#include <algorithm>
#include <cmath>

namespace toolkit_detail {

WebForm::WebForm(NativeFormClient& Client, const String&)
    : Client(Client), Number(miny_form_make()), Alive(std::make_shared<WebForm*>(this)),
      Frame(PageScale().Ratio) {
    // For the first form AddForm sets the page's scale, so Layout must come after it. Frame was
    // built with the ratio from before, and Layout replaces its grid.
    AddForm(*this);
    WatchPointer(*this);
    Layout();
}

WebForm::~WebForm() {
    *Alive = nullptr;
    ForgetPointer(*this);
    // Takes the form off the live list, which PaintMarkedForms checks before each paint, so a form
    // destroyed during another's paint is passed over.
    RemoveForm(*this);
    miny_form_forget(Number);
}

void WebForm::SetBounds(const TBox& Box) {
    // Only the size counts. While the form is maximized it is kept, but Layout goes by the
    // viewport.
    Size = {0, 0, Box.Width, Box.Height};
    Layout();
}

void WebForm::SetVisible(bool Visible) {
    Shown = Visible;
    // Before the loop has run only Shown is recorded, and PutFormsOnPage shows the form later.
    if (FormsOnPage())
        miny_show(Number, Visible);
    if (Visible)
        InvalidateAll();
}

// In the narrow view the client area is wider than the page by the side band's shift: a page of
// 400 with a shift of 300 gives 700, so the controls moved beneath still lie inside it.
int WebForm::ClientWidth() const {
    return Maximized ? CurrentView.ClientWidth(static_cast<int>(Frame.Width / PageScale().Ratio))
                     : Size.Width;
}

int WebForm::ClientHeight() const {
    return Maximized ? static_cast<int>(Frame.Height / PageScale().Ratio) : Size.Height;
}

// A box that holds those marked before takes their place: a run of cells
// marked one by one is one rectangle to put on the canvas.
void WebForm::Invalidate(const TBox& Box) {
    for (const TBox& Earlier : Pending)
        if (Earlier.Contains(Box))
            return;
    std::erase_if(Pending, [&Box](const TBox& Earlier) { return Box.Contains(Earlier); });
    Pending.push_back(Box);
    MarkForPaint(*this);
}

bool WebForm::HasFocusedChild() const {
    return miny_has_focus_within(Number) != 0;
}

// The page is shown already: the form takes the viewport.
void WebForm::ShowMaximized() {
    Maximized = true;
    Layout();
}

void WebForm::Paint() {
    if (Shown)
        PaintPending();
}

void WebForm::PaintPending() {
    const TBox Whole{0, 0, ClientWidth(), ClientHeight()};
    Boxes.clear();
    for (const TBox& Box : Pending) {
        // A box from -5 with a width of 20 becomes one from 0 with a width of 15.
        const int Left = std::max(Box.Left, 0), Top = std::max(Box.Top, 0);
        const TBox Clipped{Left, Top, std::min(Box.Right(), Whole.Width) - Left,
                           std::min(Box.Bottom(), Whole.Height) - Top};
        if (!Clipped.Empty())
            Boxes.push_back(Clipped);
    }
    // Emptied before the client paints, so that boxes it marks meanwhile are kept for the next
    // round.
    Pending.clear();
    if (Boxes.empty())
        return;
    WebCanvas Surface(Frame, CurrentView);
    Client.Paint(Surface, Boxes.data(), Boxes.size());
    // One client box can lie across several bands, and each piece is put where the page shows it.
    for (const TBox& Box : Boxes)
        for (const TPageView::TShown& Part : CurrentView.Shown(Box)) {
            const TBox Device = Frame.DeviceBox(Part.Page);
            miny_form_put(Number, Frame.Pixels.data(), Frame.Width, Frame.Height, Device.Left,
                          Device.Top, Device.Width, Device.Height);
        }
}

void WebForm::Layout() {
    const TPageScale& Scale = PageScale();
    // A width of 300 at ratio 1.5 on a device ratio of 2 is 225 CSS pixels, and so 450 device
    // pixels.
    const double CssWidth = Maximized ? miny_view_width() : Size.Width * Scale.Ratio / Scale.Device;
    const double CssHeight =
        Maximized ? miny_view_height() : Size.Height * Scale.Ratio / Scale.Device;
    const int Width = static_cast<int>(std::lround(CssWidth * Scale.Device));
    const int Height = static_cast<int>(std::lround(CssHeight * Scale.Device));
    Frame.Grid = TPixelGrid(Scale.Ratio);
    CurrentView = Maximized && Scale.Narrow ? TPageView(NarrowPlacement()) : TPageView();
    if (Width != Frame.Width || Height != Frame.Height)
        Frame.Resize(Width, Height);
    miny_form_size(Number, CssWidth, CssHeight, Width, Height, Scale.Unit());
    // The parts ask the form for their place on the page, so CurrentView must be set by now.
    for (PagePart* Part : Parts)
        Part->Rescale();
    InvalidateAll();
}

void WebForm::Press(TMouseButton Button, bool Double, int X, int Y) {
    Client.Press(Button, Double, X, Y);
}

// Paints onto the caller's surface in plain client-area coordinates, leaving Pending and Frame
// alone.
void WebForm::PaintWhole(Canvas& Surface) {
    const TBox Whole{0, 0, ClientWidth(), ClientHeight()};
    Client.Paint(Surface, &Whole, 1);
}

// The cast is unchecked here and in the three functions below: Form must be a WebForm and not
// null.
int CanvasOf(const NativeControl* Form) {
    return static_cast<const WebForm*>(Form)->CanvasNumber();
}

TBox PagePlace(const NativeControl* Form, const TBox& Box) {
    return static_cast<const WebForm*>(Form)->PagePlace(Box);
}

void AddPart(NativeControl* Form, PagePart* Part) {
    // The list does not own its parts, so each must take itself off before it is destroyed.
    static_cast<WebForm*>(Form)->Parts.push_back(Part);
}

void RemovePart(NativeControl* Form, PagePart* Part) {
    std::erase(static_cast<WebForm*>(Form)->Parts, Part);
}

std::unique_ptr<NativeForm> MakeNativeForm(NativeFormClient& Client, const String& Title) {
    return std::make_unique<WebForm>(Client, Title);
}

} // namespace toolkit_detail
