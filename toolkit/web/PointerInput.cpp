#include "toolkit/web/FormWindow.h"

#include <emscripten/html5.h>

namespace toolkit_detail {

namespace {

// The page's number of a mouse button to the toolkit's; false for the side
// buttons, which raise nothing.
bool ToButton(int Which, TMouseButton& Button) {
    switch (Which) {
    case 0:
        Button = mbLeft;
        return true;
    case 1:
        Button = mbMiddle;
        return true;
    case 2:
        Button = mbRight;
        return true;
    default:
        return false;
    }
}

// Emscripten's events name the canvas by its id.
String SelectorOf(const WebForm& Form) {
    return "#miny-" + std::to_string(Form.CanvasNumber());
}

// Posts the press for the loop, with the scale and the view of the moment
// it came at.
void PostPress(WebForm& Form, int Which, bool Double, double X, double Y) {
    const TPixelGrid Grid(PageScale().Ratio);
    PostToLoop([Self = Form.Self(), Which, Double, X, Y, Grid, Shown = Form.View()] {
        if (*Self)
            PressAt(**Self, Which, Double, X, Y, Grid, Shown);
    });
}

EM_BOOL MouseDown(int, const EmscriptenMouseEvent* Event, void* User) {
    const double Device = PageScale().Device;
    // The browser counts the clicks by the system's double-click time and
    // reach; the desktop makes every second one a double click.
    const int Clicks = miny_click_count();
    PostPress(*static_cast<WebForm*>(User), Event->button, Clicks >= 2 && Clicks % 2 == 0,
              Event->targetX * Device, Event->targetY * Device);
    // Nor focus change nor selection: the focused button keeps it.
    return EM_TRUE;
}

// A tap (0) or a long press (2) at (X, Y) CSS pixels of the canvas, decided
// by the page: a left or a right press.
void Touched(int Number, int Which, double X, double Y) {
    if (WebForm* Form = FormByCanvas(Number)) {
        const double Device = PageScale().Device;
        PostPress(*Form, Which, false, X * Device, Y * Device);
    }
}

} // namespace

void WatchPointer(WebForm& Form) {
    emscripten_set_mousedown_callback(SelectorOf(Form).c_str(), &Form, false, &MouseDown);
    miny_watch_touch(Form.CanvasNumber(), &Touched);
}

void ForgetPointer(WebForm& Form) {
    emscripten_set_mousedown_callback(SelectorOf(Form).c_str(), nullptr, false, nullptr);
}

void PressAt(WebForm& Form, int Which, bool Double, double X, double Y, const TPixelGrid& Grid,
             const TPageView& View) {
    TMouseButton Button;
    int ClientX = 0, ClientY = 0;
    if (ToButton(Which, Button) &&
        View.ClientAt(Grid.PixelAt(X), Grid.PixelAt(Y), ClientX, ClientY))
        Form.Press(Button, Double, ClientX, ClientY);
}

} // namespace toolkit_detail
