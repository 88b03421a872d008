#pragma once

// Hooks through which the tests and benchmarks drive the toolkit as the
// native toolkit would: real press and key events, and what a window paints.

#include "toolkit/Form.h"

namespace Testing {

// Readies the native side for a test program, before the application is
// initialized: Qt needs no screen, and a crash under Windows ends the
// program instead of waiting in a dialog.
void PrepareForTests();

enum class TPressButton { Left, Right, Middle, Back, Forward };

// Sends a button-down event to the window's client area at (X, Y); a
// double press is the second press of a double click. Button-up follows.
void Press(TWinControl* Window, int X, int Y, TPressButton Button, bool Double = false);

// Whether the toolkit draws forms at a device-pixel ratio of Ratio itself;
// Windows scales a program's windows as a whole, so there only 1.
bool DrawsAtRatio(double Ratio);
// The form's client area painted now as a screen of Ratio device pixels to
// a client-area pixel shows it, in device pixels; no window at that ratio is
// needed.
TPixels GrabAtRatio(TForm* Form, double Ratio);
// A press on device pixel (X, Y) of the form's client area on a screen of
// Ratio, as the system reports it there.
void PressDevicePixel(TForm* Form, double Ratio, int X, int Y, TPressButton Button);

// Sends a key press and release to the control that has the focus.
enum class TKey { Space, Return, Enter, Tab };
void PressKey(TForm* Form, TKey Key);

// Paints the window's client area now, as the screen would show it.
TPixels Grab(TWinControl* Window);

// What a shown form's window holds after the paints that are due: only
// what changed is painted again, as on a screen.
TPixels GrabShown(TForm* Form);

// Handles messages until every picture that a paint of a shown window left
// out while it was being decoded has been drawn, and the reports that
// follow are made.
void WaitForPictures();

// How long a paint waits for the decodes it needs before it leaves the
// pictures still being decoded for later (40 ms unless set).
void SetPaintWait(int Milliseconds);

// How many threads decode pictures beside the message loop; call before
// the first picture is decoded. With none, each decode runs on the message
// loop's thread when a paint needs it.
void SetDecodeThreads(int Count);

// How many picture decodes the process has begun: a picture shown in
// many cells, or loaded again with the same bytes, is decoded once.
long PicturesDecoded();

// The pictures kept with their decodes for loads of the same bytes, and the
// memory their bytes and pixels take; and the pictures of different bytes
// held anywhere, by images, decodes or the memo.
struct TPictureMemo {
    std::size_t Pictures = 0;
    std::size_t Bytes = 0;
    std::size_t Held = 0;
};
TPictureMemo PictureMemo();

// The control that has the keyboard focus, or null.
TWinControl* FocusedControl();

// The primary screen's area that windows may take.
struct TArea {
    int Left, Top, Width, Height;
};
TArea AvailableScreenArea();
// Where the window stands on the screen, and its size.
TArea WindowArea(TForm* Form);
bool IsFrameless(TForm* Form);
bool IsMaximized(TForm* Form);

} // namespace Testing
