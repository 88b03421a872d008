#include "toolkit/Form.h"

#include <windows.h>

// The system's own: a window manager maximizes the window, and so does
// Windows itself.
bool ShowWindowAsync(TNativeWindow* Window, int Command) {
    return ::ShowWindowAsync(reinterpret_cast<HWND>(Window), Command) != FALSE;
}
