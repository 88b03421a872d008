#pragma once

// The back end over the Win32 API, for Windows (built with mingw-w64, tested
// under Wine): what its files share. The toolkit's headers come before
// <windows.h>, whose macros would otherwise rename their names.
//
// It implements all of Native.h and NativeTesting.h. A form is a window of
// its own class, painted by GDI through one off-screen bitmap; a push
// button is a BUTTON window, whose WM_COMMAND the form hands on to it; the
// error box is MessageBoxW, owned by the form. Fonts are CreateFontW's,
// which reads a TFont's height as the toolkit does. The message loop takes
// Tab and Space as a dialog box does and Return or Enter as a click of the
// button that has the focus; calls posted from any thread go to a
// message-only window, so that they run under a modal box's loop too. A
// path of MAX_PATH characters or more is opened in its "\\?\" form.
//
// Where it departs:
// - The program declares no awareness of screen density (its manifest):
//   Windows draws its windows at 96 pixels per inch and scales them as a
//   whole, so the back end draws at a ratio of 1 only and chooses none.
// - Texts cross the system's interface as UTF-16; letters are lowered by
//   CharLowerBuffW, as Windows lowers them.
// - Freed memory needs no handing back: the heap returns large blocks to
//   the system itself.

#include "toolkit/Native.h"

#include <string>
#include <windows.h>

namespace toolkit_detail {

// UTF-8 inside the toolkit, UTF-16 at the system's interface.
std::wstring Utf16(const String& Text);
String Utf8(const wchar_t* Text, std::size_t Length);
String Utf8(const std::wstring& Text);

// The system's text for an error code, without its final line break.
String SystemErrorText(DWORD Code);

// The path a file is opened by: FileName as it is where the system takes it
// so, and where its full path reaches MAX_PATH characters, that full path
// in the form Windows opens at any length ("\\?\" before it, "\\?\UNC\"
// before a server's share). Errors still name the file as given.
std::wstring OpenablePath(const String& FileName);

// The window of a windowed control's native side, and back: the native
// side of every window made here is registered, and no other window's.
HWND HwndOf(const NativeControl* Native);
NativeControl* NativeOf(HWND Window);
void Register(HWND Window, NativeControl* Native);
void Unregister(HWND Window);
// A hidden window that windowed controls without a parent sit on.
HWND ParkingWindow();

// The parts every windowed control's native window does alike; the window
// is unregistered and destroyed with it.
class Win32WindowBase {
  public:
    Win32WindowBase() = default;
    ~Win32WindowBase();
    Win32WindowBase(const Win32WindowBase&) = delete;
    Win32WindowBase& operator=(const Win32WindowBase&) = delete;

    HWND Window = nullptr;
};

template <class Base> class Win32Window : public Base, public Win32WindowBase {
  public:
    void SetBounds(const TBox& Box) override {
        MoveWindow(Window, Box.Left, Box.Top, Box.Width, Box.Height, TRUE);
    }
    void SetParent(NativeControl* Parent) override {
        ::SetParent(Window, Parent ? HwndOf(Parent) : ParkingWindow());
    }
    void SetVisible(bool Visible) override {
        if ((IsWindowVisible(Window) != FALSE) != Visible)
            ShowWindow(Window, Visible ? SW_SHOW : SW_HIDE);
    }
    void SetTabStop(bool TabStop) override {
        const LONG_PTR Style = GetWindowLongPtrW(Window, GWL_STYLE);
        SetWindowLongPtrW(Window, GWL_STYLE, TabStop ? Style | WS_TABSTOP : Style & ~WS_TABSTOP);
    }
    bool Focused() const override;
    void SetFocus() override;
    int ClientWidth() const override {
        RECT Area{};
        GetClientRect(Window, &Area);
        return Area.right - Area.left;
    }
    int ClientHeight() const override {
        RECT Area{};
        GetClientRect(Window, &Area);
        return Area.bottom - Area.top;
    }

  protected:
    // Ties the window to this native side, for NativeOf.
    void Adopt(HWND Made) {
        Window = Made;
        if (Window)
            Register(Window, this);
    }
};

// Where the keyboard focus is, or was when the window was last active: the
// child of a form that has it.
HWND RememberedFocus(HWND Form);
void RememberFocus(HWND Form, HWND Child);

template <class Base> bool Win32Window<Base>::Focused() const {
    if (GetFocus() == Window)
        return true;
    const HWND Root = GetAncestor(Window, GA_ROOT);
    return Root && Root != Window && GetActiveWindow() != Root && RememberedFocus(Root) == Window;
}

template <class Base> void Win32Window<Base>::SetFocus() {
    const HWND Root = GetAncestor(Window, GA_ROOT);
    // A form out of sight gives the focus to the child when it is activated.
    if (Root && Root != Window)
        RememberFocus(Root, Window);
    if (Root && IsWindowVisible(Root))
        ::SetFocus(Window);
}

// A font made with CreateFontW.
class Win32Font : public NativeFont {
  public:
    explicit Win32Font(HFONT Font) : Font(Font) {}
    ~Win32Font() override { DeleteObject(Font); }
    Win32Font(const Win32Font&) = delete;
    Win32Font& operator=(const Win32Font&) = delete;
    int TextWidth(const String& Text) const override;
    bool GlyphInk(char32_t Character, TGlyphInk& Ink) const override;

    HFONT Font;
};

// Paints the client area of the form whose window this is: the part Area of
// it, into Target at the same coordinates, through one off-screen bitmap.
void PaintClient(HWND Form, HDC Target, const RECT& Area);

// The forms whose windows exist, topmost first.
std::vector<HWND> FormWindows();

// Hands a WM_COMMAND that a form's window got on to the button it tells of.
void RouteCommand(HWND Form, WPARAM WParam, LPARAM LParam);

} // namespace toolkit_detail
