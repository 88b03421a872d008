#include "toolkit/Form.h"

#include <windows.h>

// The system's own, with one provision: a window to be maximized gets the
// monitor's work area as its normal place too. A window manager that does
// not keep a frameless window maximized (openbox under Wine) has it
// restored, and the window still covers the same area.
bool ShowWindowAsync(TNativeWindow* Window, int Command) {
    const auto Handle = reinterpret_cast<HWND>(Window);
    if (Command == SW_SHOWMAXIMIZED) {
        MONITORINFO Monitor{};
        Monitor.cbSize = sizeof Monitor;
        WINDOWPLACEMENT Placement{};
        Placement.length = sizeof Placement;
        if (GetMonitorInfoW(MonitorFromWindow(Handle, MONITOR_DEFAULTTOPRIMARY), &Monitor) &&
            GetWindowPlacement(Handle, &Placement)) {
            // Relative to the work area, as the placement reads it.
            Placement.rcNormalPosition = {0, 0, Monitor.rcWork.right - Monitor.rcWork.left,
                                          Monitor.rcWork.bottom - Monitor.rcWork.top};
            Placement.showCmd = IsWindowVisible(Handle) ? Placement.showCmd : SW_HIDE;
            SetWindowPlacement(Handle, &Placement);
        }
    }
    return ::ShowWindowAsync(Handle, Command) != FALSE;
}
