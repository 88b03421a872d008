#include "toolkit/win32/Win32Native.h"

#include <functional>
#include <memory>

namespace toolkit_detail {

namespace {

constexpr UINT PostedCall = WM_APP;
// A call posted from any thread: LParam owns a std::function until it runs.
constexpr UINT PostedFunction = WM_APP + 1;
bool QuitRead = false; // ProcessNativeMessages took the loop's quit request

LRESULT CALLBACK CallProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == PostedCall) {
        reinterpret_cast<void (*)()>(WParam)();
        return 0;
    }
    if (Message == PostedFunction) {
        const std::unique_ptr<std::function<void()>> Call(
            reinterpret_cast<std::function<void()>*>(LParam));
        (*Call)();
        return 0;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}

// The message-only window that posted calls go to: they run also while a
// modal box has its own loop.
HWND CallWindow() {
    static const HWND Window = [] {
        WNDCLASSEXW Class{};
        Class.cbSize = sizeof Class;
        Class.lpfnWndProc = CallProc;
        Class.hInstance = GetModuleHandleW(nullptr);
        Class.lpszClassName = L"MinyCalls";
        RegisterClassExW(&Class);
        return CreateWindowExW(0, L"MinyCalls", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }();
    return Window;
}

bool IsOurButton(HWND Window) {
    return dynamic_cast<NativeButton*>(NativeOf(Window)) != nullptr;
}

void Dispatch(MSG& Message) {
    // Return and Enter press the button that has the focus, as a click.
    if (Message.message == WM_KEYDOWN && Message.wParam == VK_RETURN &&
        !(Message.lParam & (1 << 30)) && IsOurButton(Message.hwnd)) {
        SendMessageW(Message.hwnd, BM_CLICK, 0, 0);
        return;
    }
    // Tab and Space as in a dialog box.
    const HWND Root = Message.hwnd ? GetAncestor(Message.hwnd, GA_ROOT) : nullptr;
    if (Root && NativeOf(Root) && IsDialogMessageW(Root, &Message))
        return;
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
}

bool Initialized = false;

} // namespace

void InitializeNative(const String&) {
    if (Initialized)
        return;
    CallWindow();
    Initialized = true;
}

bool NativeReady() {
    return Initialized;
}

void RunMessageLoop() {
    if (QuitRead) {
        QuitRead = false;
        return;
    }
    MSG Message;
    while (GetMessageW(&Message, nullptr, 0, 0) > 0)
        Dispatch(Message);
}

void QuitLater() {
    // WM_QUIT is read once the messages already waiting are handled.
    PostQuitMessage(0);
}

void ProcessNativeMessages() {
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
        if (Message.message == WM_QUIT) {
            QuitRead = true;
            return;
        }
        Dispatch(Message);
    }
}

void PostCall(void (*Call)()) {
    PostMessageW(CallWindow(), PostedCall, reinterpret_cast<WPARAM>(Call), 0);
}

void PostFromAnyThread(std::function<void()> Call) {
    // PostMessageW may be called from any thread; the call window belongs to
    // the message loop's thread, which made it at the start.
    auto Owned = std::make_unique<std::function<void()>>(std::move(Call));
    if (PostMessageW(CallWindow(), PostedFunction, 0, reinterpret_cast<LPARAM>(Owned.get())))
        Owned.release();
}

void ShowErrorBox(const String& Caption, const String& Text, NativeForm* Owner) {
    // Owned by the form, which takes no input while the box shows.
    MessageBoxW(Owner ? HwndOf(Owner) : nullptr, Utf16(Text).c_str(), Utf16(Caption).c_str(),
                MB_OK | MB_ICONERROR);
}

} // namespace toolkit_detail
