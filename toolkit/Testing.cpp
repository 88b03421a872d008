/*
 * Carries the test hooks over to the native back end, the decode pool and the picture memo. Hooks
 * taking a form go through its native window, so the form needs one before they are called. Most
 * forward a single call; WaitForPictures runs the message loop itself.
 */
#include "toolkit/Testing.h"
#include "toolkit/ClientArea.h"
#include "toolkit/DecodeMemo.h"
#include "toolkit/DecodePool.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/JpegImage.h"
#include "toolkit/LeftOut.h"
#include "toolkit/NativeOwners.h"
#include "toolkit/NativeTesting.h"

using namespace toolkit_detail;

namespace {

// The cast is unchecked: the form's Native() must be non-null and really a NativeForm.
NativeForm& WindowOf(TForm* Form) {
    return *static_cast<NativeForm*>(Form->Native());
}

} // namespace

namespace Testing {

void PrepareForTests() {
    PrepareNativeForTests();
}

void Press(TWinControl* Window, int X, int Y, TPressButton Button, bool Double) {
    SendPress(*Window->Native(), X, Y, Button, Double);
}

bool DrawsAtRatio(double Ratio) {
    // The qualifier is needed: the bare name would find this very function and recurse without
    // end.
    return toolkit_detail::DrawsAtRatio(Ratio);
}

TPixels GrabAtRatio(TForm* Form, double Ratio) {
    return toolkit_detail::GrabAtRatio(WindowOf(Form), Ratio);
}

void PressDevicePixel(TForm* Form, double Ratio, int X, int Y, TPressButton Button) {
    SendDevicePress(WindowOf(Form), Ratio, X, Y, Button);
}

void PressKey(TForm* Form, TKey Key) {
    SendKey(WindowOf(Form), Key);
}

TPixels Grab(TWinControl* Window) {
    return GrabNow(*Window->Native());
}

TPixels GrabShown(TForm* Form) {
    return GrabScreen(WindowOf(Form));
}

void WaitForPictures() {
    // The count is read again after each round, since handling messages can both finish pictures
    // and start new waits.
    while (PicturesAwaited() > 0) {
        WaitForMessage();
        Application->ProcessMessages();
    }
    // Runs even when no picture was awaited, so messages already queued are handled before the
    // caller looks at the result.
    Application->ProcessMessages();
}

void SetPaintWait(int Milliseconds) {
    toolkit_detail::ClientArea::SetPaintWait(std::chrono::milliseconds(Milliseconds));
}

void SetDecodeThreads(int Count) {
    TDecodePool::Instance().SetWorkers(Count);
}

long PicturesDecoded() {
    return DecodesBegun();
}

TPictureMemo PictureMemo() {
    const TMemoUse Use = MemoUse();
    // Filled by position, so the order must stay that of TPictureMemo's fields.
    return {Use.Pictures, Use.Bytes, Use.Held};
}

TWinControl* FocusedControl() {
    return ControlOf(FocusedWindow());
}

TArea AvailableScreenArea() {
    return ScreenWorkArea();
}

TArea WindowArea(TForm* Form) {
    return FormArea(WindowOf(Form));
}

bool IsFrameless(TForm* Form) {
    return FormFrameless(WindowOf(Form));
}

bool IsMaximized(TForm* Form) {
    return FormMaximized(WindowOf(Form));
}

} // namespace Testing
