#include "toolkit/Button.h"

#include "toolkit/Native.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

using namespace toolkit_detail;

namespace {

// The classic, unthemed look of push buttons, shared by all of them.
QStyle* ClassicStyle() {
    static QPointer<QStyle> Style;
    if (!Style) {
        Style = QStyleFactory::create("Windows");
        if (Style)
            Style->setParent(qApp);
    }
    return Style;
}

// A push button that also answers Return and Enter while it has the focus.
class PushButton : public QPushButton {
  public:
    PushButton() {
        if (QStyle* Style = ClassicStyle())
            setStyle(Style);
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void keyPressEvent(QKeyEvent* Event) override {
        if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) &&
            !Event->isAutoRepeat()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(Event);
    }
};

QPushButton* PushOf(const TButton* Button) {
    return static_cast<QPushButton*>(WidgetOf(Button));
}

} // namespace

TButton::TButton(TComponent* Owner)
    : TWinControl(Owner, std::make_unique<WinControlNative>(new PushButton)) {
    SetBounds(0, 0, 75, 25);
    SetTabOrder(0);
    QObject::connect(PushOf(this), &QPushButton::clicked, [this] { Click(); });
}

String TButton::Caption() const {
    return PushOf(this)->text().toStdString();
}

void TButton::SetCaption(const String& Value) {
    PushOf(this)->setText(QString::fromStdString(Value));
}

void TButton::SetFont(const TFont& Value) {
    QPushButton* Push = PushOf(this);
    Push->setFont(ToQFont(Value));
    QPalette Colors = Push->palette();
    Colors.setColor(QPalette::ButtonText, ToQColor(Value.Color));
    Push->setPalette(Colors);
}

void TButton::Click() {
    if (OnClick) {
        TNotifyEvent Handler = OnClick;
        Guarded([&] { Handler(this); });
    }
}
