/*
 * Passes a push button's caption and font through to its native widget, and turns the native click
 * into the OnClick event, run inside Guarded.
 */
#include "toolkit/Button.h"

#include "toolkit/ErrorReports.h"
#include "toolkit/Native.h"

using namespace toolkit_detail;

namespace {

NativeButton* PushOf(const TButton* Button) {
    return static_cast<NativeButton*>(Button->Native());
}

} // namespace

TButton::TButton(TComponent* Owner) : TWinControl(Owner, MakeNativeButton()) {
    PushOf(this)->OnClick = [this] { Click(); };
    SetBounds(0, 0, 75, 25);
    SetTabOrder(0);
}

String TButton::Caption() const {
    return PushOf(this)->Caption();
}

void TButton::SetCaption(const String& Value) {
    PushOf(this)->SetCaption(Value);
}

void TButton::SetFont(const TFont& Value) {
    PushOf(this)->SetFont(Value);
}

void TButton::Click() {
    if (OnClick) {
        // A copy, since the handler may replace OnClick or free the button.
        TNotifyEvent Handler = OnClick;
        Guarded([&] { Handler(this); });
    }
}
