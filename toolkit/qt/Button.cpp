#include "toolkit/Button.h"
#include "toolkit/qt/QtNative.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace toolkit_detail {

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

// The classic look of a push button: the classic style, no icon, and, while
// it has the focus, the dark frame of the default button around its dotted
// focus rectangle (an auto-default button is the default one while it has
// the focus).
void MakeClassic(QPushButton& Button) {
    if (QStyle* Style = ClassicStyle())
        Button.setStyle(Style);
    Button.setIcon(QIcon());
    Button.setAutoDefault(true);
}

// A push button that also answers Return and Enter while it has the focus.
class PushButton : public QPushButton {
  public:
    PushButton() {
        MakeClassic(*this);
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

class QtButton : public QtWindow<NativeButton> {
  public:
    explicit QtButton(TButton* Button) : QtWindow(Button, new PushButton) {
        QObject::connect(Push(), &QPushButton::clicked, [Button] { Button->Click(); });
    }

    String Caption() const override { return Push()->text().toStdString(); }
    void SetCaption(const String& Caption) override {
        Push()->setText(QString::fromStdString(Caption));
    }
    void SetFont(const TFont& Font) override {
        Push()->setFont(ToQFont(Font));
        QPalette Colors = Push()->palette();
        Colors.setColor(QPalette::ButtonText, ToQColor(Font.Color));
        Push()->setPalette(Colors);
    }

  private:
    QPushButton* Push() const { return static_cast<QPushButton*>(Widget.data()); }
};

} // namespace

void MakeClassicButtons(QMessageBox& Box) {
    for (QAbstractButton* Button : Box.buttons())
        if (auto* Push = qobject_cast<QPushButton*>(Button))
            MakeClassic(*Push);
}

std::unique_ptr<NativeButton> MakeNativeButton(TButton* Button) {
    return std::make_unique<QtButton>(Button);
}

void ChainTabOrder(const std::vector<NativeControl*>& Ordered) {
    for (std::size_t I = 1; I < Ordered.size(); ++I)
        QWidget::setTabOrder(WidgetOf(Ordered[I - 1]), WidgetOf(Ordered[I]));
}

} // namespace toolkit_detail
