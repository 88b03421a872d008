#pragma once

// What the test hooks ask of the native back end: each back end's
// Testing.cpp defines these, and the shared Testing.cpp drives the toolkit
// through them.

#include "toolkit/Native.h"
#include "toolkit/Testing.h"

namespace toolkit_detail {

void PrepareNativeForTests();

// A button-down event at (X, Y) of the window's client area, then its
// button-up.
void SendPress(NativeControl& Window, int X, int Y, Testing::TPressButton Button, bool Double);
// Whether the back end draws its forms at Ratio device pixels to a
// client-area pixel itself, rather than the system scaling them as a whole.
bool DrawsAtRatio(double Ratio);
// The form's client area painted whole now at Ratio, a ratio DrawsAtRatio
// takes, in device pixels, through the back end's own canvas.
TPixels GrabAtRatio(NativeForm& Form, double Ratio);
// A button-down on device pixel (X, Y) of the form's client area at Ratio,
// handed on as the back end hands on the press the system reports there.
void SendDevicePress(NativeForm& Form, double Ratio, int X, int Y, Testing::TPressButton Button);

// A key press and release, to the control of the form that has the focus.
void SendKey(NativeForm& Form, Testing::TKey Key);

// The window's client area painted now.
TPixels GrabNow(NativeControl& Window);
// What the shown window holds after the paints that are due.
TPixels GrabScreen(NativeForm& Form);

// Waits until a message arrives, and may handle it.
void WaitForMessage();

// The window that has the keyboard focus, or had it when its form was
// last active; null for none.
NativeControl* FocusedWindow();

Testing::TArea ScreenWorkArea();
Testing::TArea FormArea(NativeForm& Form);
bool FormFrameless(NativeForm& Form);
bool FormMaximized(NativeForm& Form);

} // namespace toolkit_detail
