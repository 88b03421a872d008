#include "toolkit/NativeTesting.h"
#include "toolkit/web/WebNative.h"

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

TPixels GrabAtRatio(NativeForm& Form, double Ratio) {
    return FormPixelsAt(Form, Ratio);
}

void SendDevicePress(NativeForm& Form, double Ratio, int X, int Y, TPressButton Button) {
    PressFormAt(Form, Ratio, PageButton(Button), X, Y);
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
    return FormIsMaximized(Form);
}

} // namespace toolkit_detail
