#include "toolkit/win32/Win32Native.h"

#include <new>

namespace toolkit_detail {

namespace {

// The system's window procedure of BUTTON windows, which ButtonProc hands
// every message on to.
WNDPROC SystemButtonProc = nullptr;

// A button made with BS_NOTIFY, which its window needs to tell of the
// focus, takes the second press of a double click for no press at all: it
// only tells its window of a double click (BN_DOUBLECLICKED) and neither
// pushes in nor clicks. Each press is passed on as the first of one, so
// that a press however soon after a click pushes the button in and clicks
// it on its release like any other.
LRESULT CALLBACK ButtonProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_LBUTTONDBLCLK)
        Message = WM_LBUTTONDOWN;
    return CallWindowProcW(SystemButtonProc, Window, Message, WParam, LParam);
}

// A BUTTON-class child window, with the system's classic look; it tells
// its window of clicks and of getting the focus.
class Win32Button : public Win32Window<NativeButton> {
  public:
    Win32Button() {
        static int NextId = 100;
        Adopt(CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY,
                              0, 0, 75, 25, ParkingWindow(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextId++)),
                              GetModuleHandleW(nullptr), nullptr));
        if (!Window)
            throw std::bad_alloc();
        const auto Previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonProc)));
        if (!SystemButtonProc)
            SystemButtonProc = Previous;
    }

    String Caption() const override {
        const int Length = GetWindowTextLengthW(Window);
        std::wstring Text(static_cast<std::size_t>(Length) + 1, L'\0');
        const int Got = GetWindowTextW(Window, Text.data(), Length + 1);
        return Utf8(Text.data(), static_cast<std::size_t>(Got));
    }
    void SetCaption(const String& Caption) override {
        SetWindowTextW(Window, Utf16(Caption).c_str());
    }
    // A push button draws its text in the system's button-text colour.
    void SetFont(const TFont& Font) override {
        SendMessageW(Window, WM_SETFONT,
                     reinterpret_cast<WPARAM>(static_cast<const Win32Font&>(FontFor(Font)).Font),
                     TRUE);
    }
};

} // namespace

std::unique_ptr<NativeButton> MakeNativeButton() {
    return std::make_unique<Win32Button>();
}

void ChainTabOrder(const std::vector<NativeControl*>& Ordered) {
    // Tab goes through a window's children in their z-order.
    for (std::size_t I = 1; I < Ordered.size(); ++I)
        SetWindowPos(HwndOf(Ordered[I]), HwndOf(Ordered[I - 1]), 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace toolkit_detail
