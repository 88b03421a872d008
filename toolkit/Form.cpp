#include "toolkit/Form.h"

#include "toolkit/WindowWidget.h"

#include <QGuiApplication>
#include <QScreen>

using namespace toolkit_detail;

namespace {

WindowWidget* ClientOf(const TForm* Form) {
    return static_cast<WindowWidget*>(WidgetOf(Form));
}

} // namespace

TForm::TForm(TComponent* Owner)
    : TWinControl(Owner, std::make_unique<WinControlNative>(new WindowWidget(this))) {
    WindowWidget* Client = ClientOf(this);
    Client->setWindowTitle(QString::fromStdString(Application->Title()));
    Client->Background = ToQColor(BackColor);
    SetVisible(false);
}

TForm::~TForm() = default;

WindowWidget* TForm::LightSurface() const {
    return ClientOf(this);
}

void TForm::SetBorderStyle(TBorderStyle Value) {
    Border = Value;
    ClientOf(this)->setWindowFlag(Qt::FramelessWindowHint, Value == bsNone);
}

void TForm::SetColor(TColor Value) {
    BackColor = Value;
    ClientOf(this)->Background = ToQColor(Value);
    ClientOf(this)->update();
}

int TForm::ClientWidth() const {
    return ClientOf(this)->width();
}
int TForm::ClientHeight() const {
    return ClientOf(this)->height();
}

void TForm::SetClientSize(int Width, int Height) {
    ClientOf(this)->resize(Width, Height);
    Bounds.Width = Width;
    Bounds.Height = Height;
}

TNativeWindow* TForm::Handle() const {
    return reinterpret_cast<TNativeWindow*>(const_cast<TForm*>(this));
}

void TForm::VisibleChanged() {
    TWinControl::VisibleChanged();
    QWidget* Client = ClientOf(this);
    if (!Visible() || Client->focusWidget())
        return;
    TWinControl* First = nullptr;
    for (QWidget* Child : Client->findChildren<QWidget*>()) {
        TWinControl* Control = ControlOf(Child);
        if (Control && Control->TabOrder() >= 0 && Control->Visible() && Child->isEnabled() &&
            (!First || Control->TabOrder() < First->TabOrder()))
            First = Control;
    }
    if (First)
        First->SetFocus();
}

void TForm::DoCreate() {
    if (OnCreate)
        Guarded([&] { OnCreate(this); });
}

bool ShowWindowAsync(HWND Window, int Command) {
    auto* Form = reinterpret_cast<TForm*>(Window);
    if (!Form)
        return false;
    QWidget* Client = ClientOf(Form);
    if (Command == SW_SHOWMAXIMIZED) {
        // A window manager maximizes on its own; without one the window
        // takes the available area itself and looks the same.
        if (QScreen* Screen = QGuiApplication::primaryScreen())
            Client->setGeometry(Screen->availableGeometry());
        Client->setWindowState(Client->windowState() | Qt::WindowMaximized);
    } else {
        Client->setWindowState(Client->windowState() & ~Qt::WindowMaximized);
    }
    Form->Show();
    return true;
}
