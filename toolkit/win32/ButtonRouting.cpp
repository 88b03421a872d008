#include "toolkit/win32/Win32Native.h"

namespace toolkit_detail {

// A click or focus of a button reaches the window it sits on.
void RouteCommand(HWND Form, WPARAM WParam, LPARAM LParam) {
    const auto Child = reinterpret_cast<HWND>(LParam);
    auto* Button = Child ? dynamic_cast<NativeButton*>(NativeOf(Child)) : nullptr;
    if (!Button)
        return;
    // The focused push button is the default one, with the dark frame, as
    // a dialog makes it.
    if (HIWORD(WParam) == BN_SETFOCUS || HIWORD(WParam) == BN_KILLFOCUS)
        SendMessageW(Child, BM_SETSTYLE,
                     HIWORD(WParam) == BN_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    if (HIWORD(WParam) == BN_SETFOCUS)
        RememberFocus(GetAncestor(Form, GA_ROOT), Child);
    else if (HIWORD(WParam) == BN_CLICKED && Button->OnClick)
        Button->OnClick();
}

} // namespace toolkit_detail
