/*
 * Lets tests drive the native windows and read back what they show. Presses are sent straight to a
 * window's procedure, while keys are posted and go through the message loop, so they depend on
 * which window is active and has the focus. Pictures are drawn or copied into a bitmap in memory
 * and returned as pixels. The remaining functions report the focus, the work area and a form's
 * place and style.
 */
#include "toolkit/NativeTesting.h"
#include "toolkit/win32/Win32Native.h"

#include <stdexcept>

using Testing::TArea;
using Testing::TKey;
using Testing::TPressButton;

namespace toolkit_detail {

namespace {

struct TMessages {
    UINT Down, Double, Up;
    WPARAM Buttons; // what the button's messages carry as wParam
};

TMessages MessagesOf(TPressButton Button) {
    switch (Button) {
    case TPressButton::Left:
        return {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP, MK_LBUTTON};
    case TPressButton::Right:
        return {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP, MK_RBUTTON};
    case TPressButton::Middle:
        return {WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, WM_MBUTTONUP, MK_MBUTTON};
    case TPressButton::Back:
        // The side buttons share their messages: the low word of wParam says which buttons are
        // held, the high word which one this message is about.
        return {WM_XBUTTONDOWN, WM_XBUTTONDBLCLK, WM_XBUTTONUP, MAKEWPARAM(MK_XBUTTON1, XBUTTON1)};
    case TPressButton::Forward:
        return {WM_XBUTTONDOWN, WM_XBUTTONDBLCLK, WM_XBUTTONUP, MAKEWPARAM(MK_XBUTTON2, XBUTTON2)};
    }
    return {};
}

// A 32-bit top-down bitmap of Width × Height that a test can read.
class Shot {
  public:
    Shot(int Width, int Height) : Context(CreateCompatibleDC(nullptr)) {
        BITMAPINFO Info{};
        Info.bmiHeader.biSize = sizeof Info.bmiHeader;
        Info.bmiHeader.biWidth = Width;
        // A negative height puts the top row first in memory, so the first pixel read is the top
        // left one.
        Info.bmiHeader.biHeight = -Height;
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 32;
        Info.bmiHeader.biCompression = BI_RGB;
        Bitmap = CreateDIBSection(Context, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
        Previous = SelectObject(Context, Bitmap);
        Pixels.Width = Width;
        Pixels.Height = Height;
    }
    ~Shot() {
        // A bitmap cannot be deleted while a context has it selected, so the earlier one goes back
        // in first.
        SelectObject(Context, Previous);
        DeleteObject(Bitmap);
        DeleteDC(Context);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    TPixels Take() {
        // GDI may still hold drawing calls in a batch; they must finish before Bits is read
        // directly.
        GdiFlush();
        const auto* From = static_cast<const std::uint32_t*>(Bits);
        // Rows of 32-bit pixels need no padding, so the picture is one run of Width × Height
        // values.
        Pixels.Data.assign(From, From + static_cast<std::size_t>(Pixels.Width) * Pixels.Height);
        for (std::uint32_t& Pixel : Pixels.Data)
            Pixel |= 0xFF000000u;
        return Pixels;
    }

    HDC Context;

  private:
    HBITMAP Bitmap = nullptr;
    void* Bits = nullptr;
    HGDIOBJ Previous = nullptr;
    TPixels Pixels;
};

// A player types into the active window only, and a form just shown
// becomes active when the window manager says so, later than its showing:
// wait for that (at most five seconds) while the form's messages run.
void WaitUntilActive(HWND Form) {
    if (!IsWindowVisible(Form))
        return;
    const ULONGLONG Deadline = GetTickCount64() + 5000;
    while (GetForegroundWindow() != Form && GetTickCount64() < Deadline) {
        ProcessNativeMessages();
        Sleep(10);
    }
    // Handles what the activation itself has queued, such as the form passing the focus to its
    // child. This runs after a timeout too, which is not reported.
    ProcessNativeMessages();
}

RECT ClientOf(HWND Window) {
    RECT Area{};
    GetClientRect(Window, &Area);
    return Area;
}

} // namespace

void PrepareNativeForTests() {
    // Keeps the system from opening its error boxes, which would hold up a test run until someone
    // closed them.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

void SendPress(NativeControl& Window, int X, int Y, TPressButton Button, bool Double) {
    const HWND Target = HwndOf(&Window);
    const TMessages Messages = MessagesOf(Button);
    // Each coordinate is packed into 16 bits, and the form's window procedure reads it back with
    // its sign: -1 travels as 0xFFFF and arrives as -1.
    const LPARAM Where = MAKELPARAM(X, Y);
    // SendMessageW returns only after the window has handled the message, so the press has taken
    // effect before the release is sent. A double press sends the double-click message alone, with
    // no single press before it.
    SendMessageW(Target, Double ? Messages.Double : Messages.Down, Messages.Buttons, Where);
    SendMessageW(Target, Messages.Up, 0, Where);
}

// The program declares no screen-density awareness: the system draws its
// windows at one device pixel to a client-area pixel and scales them as a
// whole, presses included.
bool DrawsAtRatio(double Ratio) {
    return Ratio == 1;
}

TPixels GrabAtRatio(NativeForm& Form, double Ratio) {
    if (!DrawsAtRatio(Ratio))
        throw std::logic_error("the system scales the window itself");
    const HWND Target = HwndOf(&Form);
    const RECT Area = ClientOf(Target);
    Shot Picture(Area.right, Area.bottom);
    // Takes only what the form itself paints; child windows are left out, unlike in GrabNow.
    PaintClient(Target, Picture.Context, Area);
    return Picture.Take();
}

void SendDevicePress(NativeForm& Form, double Ratio, int X, int Y, TPressButton Button) {
    if (!DrawsAtRatio(Ratio))
        throw std::logic_error("the system scales the window itself");
    SendPress(Form, X, Y, Button, false);
}

void SendKey(NativeForm& Form, TKey Key) {
    UINT Code = VK_SPACE;
    LPARAM Extended = 0;
    switch (Key) {
    case TKey::Space:
        break;
    case TKey::Return:
        Code = VK_RETURN;
        break;
    case TKey::Enter:
        Code = VK_RETURN;
        Extended = 1 << 24; // the keypad's Enter
        break;
    case TKey::Tab:
        Code = VK_TAB;
        break;
    }
    WaitUntilActive(HwndOf(&Form));
    // GetFocus is null while no window of this thread has the focus. The key then goes to the
    // child the form remembers, and failing that to the form itself.
    HWND Target = GetFocus();
    if (!Target)
        Target = RememberedFocus(HwndOf(&Form));
    if (!Target)
        Target = HwndOf(&Form);
    // Bits 16 to 23 of a key message's lParam hold the scan code: Tab's 0x0F becomes 0x000F0000.
    // The lowest bits hold the repeat count, 1 here.
    const LPARAM Scan = static_cast<LPARAM>(MapVirtualKeyW(Code, MAPVK_VK_TO_VSC)) << 16;
    // Through the message loop, as the system delivers keys.
    PostMessageW(Target, WM_KEYDOWN, Code, 1 | Scan | Extended);
    // Bit 30 says the key was down before and bit 31 that it is being released, as in a real
    // key-up message.
    PostMessageW(Target, WM_KEYUP, Code, 1 | Scan | Extended | 1 << 30 | 1u << 31);
    ProcessNativeMessages();
}

TPixels GrabNow(NativeControl& Window) {
    const HWND Target = HwndOf(&Window);
    const RECT Area = ClientOf(Target);
    Shot Picture(Area.right, Area.bottom);
    PaintClient(Target, Picture.Context, Area);
    // The windowed children, each where it stands.
    for (HWND Child = GetWindow(Target, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(Child))
            continue;
        RECT Place{};
        GetWindowRect(Child, &Place);
        // Taken as two points, the rectangle moves from screen coordinates to the form's client
        // area.
        MapWindowPoints(nullptr, Target, reinterpret_cast<POINT*>(&Place), 2);
        // The child draws from its own (0, 0), so the origin is shifted to its place: for a child
        // at (20, 30) its corner lands on that pixel. The origin is reset afterwards, because the
        // next child's shift is set from zero.
        SetViewportOrgEx(Picture.Context, Place.left, Place.top, nullptr);
        SendMessageW(Child, WM_PRINT, reinterpret_cast<WPARAM>(Picture.Context),
                     PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
        SetViewportOrgEx(Picture.Context, 0, 0, nullptr);
    }
    return Picture.Take();
}

TPixels GrabScreen(NativeForm& Form) {
    const HWND Target = HwndOf(&Form);
    // Pending messages and any outstanding paint are dealt with first, since the copy below takes
    // the pixels the window has on screen and draws nothing itself.
    ProcessNativeMessages();
    UpdateWindow(Target);
    const RECT Area = ClientOf(Target);
    Shot Picture(Area.right, Area.bottom);
    const HDC Screen = GetDC(Target);
    BitBlt(Picture.Context, 0, 0, Area.right, Area.bottom, Screen, 0, 0, SRCCOPY);
    ReleaseDC(Target, Screen);
    return Picture.Take();
}

void WaitForMessage() {
    // Blocks until a new message arrives and leaves it in the queue for the message loop to take.
    WaitMessage();
}

NativeControl* FocusedWindow() {
    if (const HWND Focus = GetFocus())
        if (NativeControl* Native = NativeOf(Focus))
            return Native;
    // With no registered window in focus, for instance while another program is active, the first
    // visible form, topmost first, whose remembered child is still registered gives the answer.
    for (HWND Form : FormWindows())
        if (IsWindowVisible(Form))
            if (const HWND Child = RememberedFocus(Form))
                if (NativeControl* Native = NativeOf(Child))
                    return Native;
    return nullptr;
}

TArea ScreenWorkArea() {
    RECT Area{};
    // The primary monitor's area without the taskbar, turned from edges into a position and a
    // size.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &Area, 0);
    return {Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top};
}

TArea FormArea(NativeForm& Form) {
    RECT Area{};
    // The outer rectangle in screen coordinates, frame and title bar included.
    GetWindowRect(HwndOf(&Form), &Area);
    return {Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top};
}

bool FormFrameless(NativeForm& Form) {
    const auto Style = GetWindowLongPtrW(HwndOf(&Form), GWL_STYLE);
    // Matches the two styles SetFrameless switches between: the frameless one has WS_POPUP, the
    // framed one the caption and sizing border.
    return (Style & WS_POPUP) && !(Style & (WS_CAPTION | WS_THICKFRAME));
}

bool FormMaximized(NativeForm& Form) {
    return IsZoomed(HwndOf(&Form)) != FALSE;
}

} // namespace toolkit_detail
