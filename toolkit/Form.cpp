/*
 * Joins a client area, which paints, to a native window, which the base class owns and Window
 * points at. Changes of colour, frame and size are passed on to these two, with copies kept in the
 * form. The native window's OnShown leads back into Show, and a form that becomes visible picks a
 * child for the focus.
 */
#include "toolkit/Form.h"

#include "toolkit/ClientArea.h"
#include "toolkit/ErrorReports.h"

using namespace toolkit_detail;

// The window functions' name of a form.
struct TNativeWindow {
    TForm& Form;
};

// The client area gets the form's address before any part of the form is constructed, so its
// constructor may keep the pointer but not use the form.
TForm::TForm(TComponent* Owner) : TForm(Owner, std::make_unique<ClientArea>(this)) {}

// The client area is made first, so that the window can paint into it.
TForm::TForm(TComponent* Owner, std::unique_ptr<ClientArea> Area)
    : TWinControl(Owner, MakeNativeForm(*Area, Application->Title())), Client(std::move(Area)),
      HandleOf(new TNativeWindow{*this}), Window(static_cast<NativeForm*>(Native())) {
    // The window was made from the area, so the area can learn its window only now.
    Client->Window = Window;
    Window->OnShown = [this] { Show(); };
    Client->Background = BackColor;
    SetVisible(false);
}

// The controls go after the client area, when no repaint is asked for any
// more.
TForm::~TForm() = default;

void TForm::SetBorderStyle(TBorderStyle Value) {
    Border = Value;
    Window->SetFrameless(Value == bsNone);
}

void TForm::SetColor(TColor Value) {
    BackColor = Value;
    Client->Background = Value;
    Window->InvalidateAll();
}

int TForm::ClientWidth() const {
    return Window->ClientWidth();
}
int TForm::ClientHeight() const {
    return Window->ClientHeight();
}

void TForm::SetClientSize(int Width, int Height) {
    Window->SetClientSize(Width, Height);
    // Only the size is recorded; the form's position stays as it was.
    Bounds.Width = Width;
    Bounds.Height = Height;
}

TNativeWindow* TForm::Handle() const {
    return HandleOf.get();
}

void TForm::VisibleChanged() {
    TWinControl::VisibleChanged();
    if (!Visible() || Window->HasFocusedChild())
        return;
    TWinControl* First = nullptr;
    // The strict comparison keeps the earlier child on a tie: of visible children with tab orders
    // 2, 0, 0 and -1 the second wins, and the negative one never takes part.
    for (TWinControl* Child : WindowedChildren())
        if (Child->TabOrder() >= 0 && Child->Visible() &&
            (!First || Child->TabOrder() < First->TabOrder()))
            First = Child;
    if (First)
        First->SetFocus();
}

void TForm::DoCreate() {
    if (OnCreate)
        Guarded([&] { OnCreate(this); });
}

bool ShowWindowAsync(TNativeWindow* Window, int Command) {
    if (!Window)
        return false;
    // Any other command just shows the form.
    if (Command == SW_SHOWMAXIMIZED)
        static_cast<NativeForm*>(Window->Form.Native())->ShowMaximized();
    Window->Form.Show();
    return true;
}
