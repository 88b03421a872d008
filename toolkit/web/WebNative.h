#pragma once

// The back end over the browser, built with Emscripten.
//
// Supports: every form as a canvas of device pixels drawn from a frame
// buffer (Canvas.h), at any device ratio and re-scaled at each resize or
// change of ratio; the page's own buttons over it, pressed by a click,
// Space or Return, with Tab going round them; the shipped Tahoma drawn and
// measured by the browser; presses of the left, middle and right buttons,
// the browser's click count telling double presses, and touch (a tap is a
// left press, a finger held still a right one); the error box as a modal
// dialog; the files of the in-memory file system, read straight from it
// (Files.js); a message loop and box that wait for the page's events
// through Asyncify.
//
// Departs from the desktop back ends: there is one thread, so no decode
// runs beside the loop (ThreadsAvailable is false); the page is the window,
// whatever the browser's own frame, so a form has no frame, no title bar of
// its own, and maximized takes the viewport; a form shown during the
// start-up comes on the page only once the loop first runs; on a viewport
// too narrow for the design the controls beside the board stand beneath it
// (PageView.h); a tap acts as the finger is lifted, not as it goes down; the
// side buttons raise nothing; the browser draws the buttons, so the test
// hooks cannot grab them.
//
// What the back end's files share: the page side's functions (Page*.js),
// the page's scale, and the message loop's queue.

#include "toolkit/Native.h"

#include <functional>

extern "C" {
void miny_page_start(const char* Title);
int miny_load_font(const char* Path, const char* Family);
double miny_view_width();
double miny_view_height();
double miny_measure(const char* Font, const char* Text, double* Ink);
void miny_draw_text(std::uint32_t* Pixels, int Width, int Height, const char* Font,
                    std::uint32_t Color, int X, int Baseline, const char* Text);
int miny_form_make();
int miny_click_count();
void miny_watch_touch(int Canvas, void (*Touched)(int Canvas, int Which, double X, double Y));
void miny_watch_screen(void (*Changed)());
void miny_form_size(int Canvas, double CssWidth, double CssHeight, int Width, int Height,
                    double Unit);
void miny_form_put(int Canvas, const std::uint32_t* Pixels, int Width, int Height, int X, int Y,
                   int W, int H);
void miny_form_forget(int Canvas);
void miny_show(int Element, int Visible);
int miny_button_make();
void miny_button_forget(int Button);
void miny_button_parent(int Button, int FormCanvas);
void miny_button_place(int Button, double Left, double Top, double Width, double Height);
void miny_button_caption(int Button, const char* Caption);
void miny_button_font(int Button, const char* Font, std::uint32_t Color);
void miny_button_tab_stop(int Button, int Stop);
int miny_focused(int Element);
void miny_focus(int Element);
int miny_has_focus_within(int FormCanvas);
void miny_tab_chain(const int* Buttons, int Count);
void miny_wait();
void miny_wake();
void miny_error_box(const char* Caption, const char* Text);
char* miny_program_address();
char* miny_lower_case(const char* Text);
}

namespace toolkit_detail {

// The page's scale: its device pixels to a CSS pixel, and the client-area
// pixel's device pixels (ChoosePageLayout): the largest quarter step not
// above Device at which the design fits the page, or a whole ratio on a
// page too narrow for it.
struct TPageScale {
    double Device = 1;
    double Ratio = 1;
    bool Narrow = false; // whether the viewport is too narrow for the design
    // CSS pixels to a client-area pixel, as the buttons are placed.
    double Unit() const { return Ratio / Device; }
};
const TPageScale& PageScale();
// Chooses the scale again for the viewport and device ratio of the moment.
void UpdatePageScale();

// The font the shipped Tahoma file serves, once the page has loaded it.
inline constexpr const char* ShippedFontFile = "/fonts/tahoma.ttf";
inline constexpr const char* ShippedFamily = "Tahoma";
bool ShippedFontLoaded();

// A font by its CSS family and pixel size of the em, in client-area pixels.
class WebFont : public NativeFont {
  public:
    int TextWidth(const String& Text) const override;
    bool GlyphInk(char32_t Character, TGlyphInk& Ink) const override;
    // The CSS font at Scale device (or CSS) pixels to a client-area pixel.
    String Css(double Scale) const;

    String Family;
    int Em = 0;
};

// Runs Call from the message loop, after what is already waiting, and
// wakes the loop.
void PostToLoop(std::function<void()> Call);

// Puts the forms shown on the page, the first time the message loop runs:
// a form shown during the start-up shows nothing of itself until then,
// behind a box the start-up raises neither.
void PutFormsOnPage();

// Paints what the forms have marked since their last paint.
void PaintMarkedForms();

// A part of a form placed in CSS pixels, placed again when the scale
// changes.
class PagePart {
  public:
    virtual void Rescale() = 0;

  protected:
    ~PagePart() = default;
};

// For the test hooks: a button's page number (0 for another control) and
// the button by it.
int ButtonNumber(const NativeControl& Control);
NativeControl* ButtonByNumber(int Number);

// The form's page box, by its canvas's number, with the parts on it.
int CanvasOf(const NativeControl* Form);
// Where a control's box on the form's client area stands on the page.
TBox PagePlace(const NativeControl* Form, const TBox& Box);
void AddPart(NativeControl* Form, PagePart* Part);
void RemovePart(NativeControl* Form, PagePart* Part);

} // namespace toolkit_detail
