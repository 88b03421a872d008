// The least a Win32 program shows: one borderless, maximized teal window and
// nothing in it. Its start-up under Wine is the floor under Miny's there,
// timed beside it by tools/bench-windows.

#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int) {
    WNDCLASSW Class{};
    Class.lpfnWndProc = WindowProc;
    Class.hInstance = Instance;
    Class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // The class owns the brush until the process ends.
    Class.hbrBackground = CreateSolidBrush(RGB(0, 128, 128));
    Class.lpszClassName = L"BareWindow";
    if (!RegisterClassW(&Class))
        return 1;
    const HWND Window = CreateWindowExW(0, Class.lpszClassName, L"Form1", WS_POPUP, 0, 0, 640, 480,
                                        nullptr, nullptr, Instance, nullptr);
    if (!Window)
        return 1;
    ShowWindow(Window, SW_SHOWMAXIMIZED);
    MSG Message;
    while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    return 0;
}
