#include "toolkit/NativeTesting.h"
#include "toolkit/web/FormWindow.h"

#include <cmath>
#include <stdexcept>

extern "C" {
void miny_test_press(int Element, double X, double Y, int Button, int Second);
void miny_test_key(int Key);
int miny_test_focused();
}

using Testing::TArea;
using Testing::TKey;
using Testing::TPressButton;

namespace toolkit_detail {

// Under node the page's side stands in for the browser by itself.
void PrepareNativeForTests() {}

namespace {

int ElementOf(const NativeControl& Window) {
    const int Button = ButtonNumber(Window);
    return Button ? Button : CanvasOf(&Window);
}

// The browser's numbers of the mouse buttons.
int PageButton(TPressButton Button) {
    switch (Button) {
    case TPressButton::Left:
        return 0;
    case TPressButton::Middle:
        return 1;
    case TPressButton::Right:
        return 2;
    case TPressButton::Back:
        return 3;
    case TPressButton::Forward:
        return 4;
    }
    return 0;
}

// The client area as the form's frame buffer holds it, 0xFFRRGGBB, each
// pixel its first device pixel's; after a paint of the whole client area
// if PaintNow.
TPixels FormPixels(NativeForm& Native, bool PaintNow) {
    auto& Form = static_cast<WebForm&>(Native);
    if (PaintNow) {
        Form.InvalidateAll();
        Form.PaintPending();
    }
    const FrameBuffer& Frame = Form.Buffer();
    TPixels Shot{Form.ClientWidth(), Form.ClientHeight(), {}};
    Shot.Data.reserve(static_cast<std::size_t>(Shot.Width) * Shot.Height);
    for (int Y = 0; Y < Shot.Height; ++Y)
        for (int X = 0; X < Shot.Width; ++X) {
            const std::uint32_t Pixel =
                Frame.Pixels[static_cast<std::size_t>(Frame.Grid.Edge(Y)) * Frame.Width +
                             Frame.Grid.Edge(X)];
            Shot.Data.push_back(ToPage(Pixel));
        }
    return Shot;
}

} // namespace

// The page hands its events to the loop: they are handled before the hook
// returns, as a desktop's event sent is.
void SendPress(NativeControl& Window, int X, int Y, TPressButton Button, bool Double) {
    const double Unit = PageScale().Unit();
    miny_test_press(ElementOf(Window), X * Unit, Y * Unit, PageButton(Button), Double);
    ProcessNativeMessages();
}

// The page draws its canvas in device pixels at any ratio.
bool DrawsAtRatio(double) {
    return true;
}

// The client area painted whole into a frame buffer of its own at Ratio,
// in 0xFFRRGGBB, as the form's canvas is painted at that ratio.
TPixels GrabAtRatio(NativeForm& Native, double Ratio) {
    auto& Form = static_cast<WebForm&>(Native);
    FrameBuffer At(Ratio);
    At.Resize(At.Grid.Edge(Form.ClientWidth()), At.Grid.Edge(Form.ClientHeight()));
    WebCanvas Surface(At, TPageView());
    Form.PaintWhole(Surface);
    TPixels Shot{At.Width, At.Height, {}};
    Shot.Data.reserve(At.Pixels.size());
    for (const std::uint32_t Pixel : At.Pixels)
        Shot.Data.push_back(ToPage(Pixel));
    return Shot;
}

// Handed on as the canvas's presses are, taken at once.
void SendDevicePress(NativeForm& Form, double Ratio, int X, int Y, TPressButton Button) {
    PressAt(static_cast<WebForm&>(Form), PageButton(Button), false, X, Y, TPixelGrid(Ratio),
            static_cast<WebForm&>(Form).View());
}

// The page's side numbers the keys in TKey's order.
void SendKey(NativeForm&, TKey Key) {
    miny_test_key(static_cast<int>(Key));
    ProcessNativeMessages();
}

// The browser draws the page's buttons; only a form's canvas is the
// program's own.
TPixels GrabNow(NativeControl& Window) {
    if (ButtonNumber(Window))
        throw std::logic_error("the page draws its buttons itself");
    return FormPixels(static_cast<NativeForm&>(Window), true);
}

TPixels GrabScreen(NativeForm& Form) {
    ProcessNativeMessages();
    return FormPixels(Form, false);
}

void WaitForMessage() {
    miny_wait();
}

NativeControl* FocusedWindow() {
    return ButtonByNumber(miny_test_focused());
}

// The viewport is the page's screen.
TArea ScreenWorkArea() {
    const double Unit = PageScale().Unit();
    return {0, 0, static_cast<int>(miny_view_width() / Unit),
            static_cast<int>(miny_view_height() / Unit)};
}

TArea FormArea(NativeForm& Form) {
    return {0, 0, Form.ClientWidth(), Form.ClientHeight()};
}

// The page has no frame.
bool FormFrameless(NativeForm&) {
    return true;
}

bool FormMaximized(NativeForm& Form) {
    return static_cast<WebForm&>(Form).IsMaximized();
}

} // namespace toolkit_detail
