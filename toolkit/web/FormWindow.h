#pragma once

// A form's window on the page: a box holding the canvas its client area is
// painted on, with the page parts (buttons) placed over it.

#include "toolkit/web/Canvas.h"

#include <memory>

namespace toolkit_detail {

// The page is the form's window: shown maximized it covers the viewport.
class WebForm final : public NativeForm {
  public:
    WebForm(NativeFormClient& Client, const String& Title);
    ~WebForm() override;

    void SetBounds(const TBox& Box) override;
    void SetParent(NativeControl*) override {}
    void SetVisible(bool Visible) override;
    void SetTabStop(bool) override {}
    bool Focused() const override { return false; }
    void SetFocus() override {}
    int ClientWidth() const override;
    int ClientHeight() const override;
    // The page has no frame.
    void SetFrameless(bool) override {}
    void SetClientSize(int Width, int Height) override { SetBounds({0, 0, Width, Height}); }
    void Invalidate(const TBox& Box) override;
    void InvalidateAll() override { Invalidate({0, 0, ClientWidth(), ClientHeight()}); }
    bool HasFocusedChild() const override;
    void ShowMaximized() override;

    // Paints the marked boxes if the form is shown.
    void Paint();
    // Paints the marked boxes, shown or not.
    void PaintPending();
    // Sizes the canvas in CSS and in device pixels, and places the parts
    // again, at the page's scale.
    void Layout();
    // A press of Button over client-area pixel (X, Y).
    void Press(TMouseButton Button, bool Double, int X, int Y);
    // Paints the client area whole with Surface.
    void PaintWhole(Canvas& Surface);

    int CanvasNumber() const { return Number; }
    bool IsMaximized() const { return Maximized; }
    bool IsShown() const { return Shown; }
    const FrameBuffer& Buffer() const { return Frame; }
    const TPageView& View() const { return CurrentView; }
    const std::shared_ptr<WebForm*>& Self() const { return Alive; }
    // Where a control of the form stands on the page, in client-area pixels.
    TBox PagePlace(const TBox& Box) const { return CurrentView.PagePlace(Box); }

    std::vector<PagePart*> Parts; // the buttons on the form

  private:
    NativeFormClient& Client;
    const int Number;                // the page's number of the form's canvas
    std::shared_ptr<WebForm*> Alive; // null once the form is gone, for the calls posted
    FrameBuffer Frame;
    TPageView CurrentView; // how the page shows the client area at its layout of the moment
    TBox Size;             // the client area's, while the form is not maximized
    bool Maximized = false;
    bool Shown = false;
    std::vector<TBox> Pending; // marked since the last paint, in client-area pixels
    std::vector<TBox> Boxes;   // the paint's, clipped to the client area
};

// The forms there are, and the page's watch over them.
void AddForm(WebForm& Form);
void RemoveForm(WebForm& Form);
// Has the form painted in the loop's next round.
void MarkForPaint(WebForm& Form);
// The form whose canvas has that number, or null.
WebForm* FormByCanvas(int Number);
// Whether the forms shown are on the page: once the loop has run.
bool FormsOnPage();

// Emscripten's and the page's input on the form's canvas, handed to the
// loop as presses of the client area.
void WatchPointer(WebForm& Form);
void ForgetPointer(WebForm& Form);
// A press of the page's button Which (0 left, 1 middle, 2 right) at (X, Y)
// device pixels of the canvas, taken at once on the client-area pixel that
// View showed there through Grid.
void PressAt(WebForm& Form, int Which, bool Double, double X, double Y, const TPixelGrid& Grid,
             const TPageView& View);

} // namespace toolkit_detail
