#include "toolkit/win32/Win32Native.h"

#include <unordered_map>

namespace toolkit_detail {

namespace {

// Never destroyed, so that a window that outlives the statics still leaves
// it.
std::unordered_map<HWND, NativeControl*>& Registry() {
    static auto* Windows = new std::unordered_map<HWND, NativeControl*>;
    return *Windows;
}

} // namespace

void Register(HWND Window, NativeControl* Native) {
    Registry()[Window] = Native;
}

void Unregister(HWND Window) {
    Registry().erase(Window);
}

NativeControl* NativeOf(HWND Window) {
    const auto Found = Registry().find(Window);
    return Found == Registry().end() ? nullptr : Found->second;
}

HWND HwndOf(const NativeControl* Native) {
    const auto* Holder = dynamic_cast<const Win32WindowBase*>(Native);
    return Holder ? Holder->Window : nullptr;
}

// Unregistered first: the messages of its destruction find no native side.
Win32WindowBase::~Win32WindowBase() {
    if (!Window)
        return;
    Unregister(Window);
    if (IsWindow(Window))
        DestroyWindow(Window);
}

} // namespace toolkit_detail
