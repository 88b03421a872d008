#include "toolkit/qt/QtNative.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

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

// The classic look of a push button: the classic style and no icon.
void MakeClassic(QPushButton& Button) {
    if (QStyle* Style = ClassicStyle())
        Button.setStyle(Style);
    Button.setIcon(QIcon());
}

// A push button that also answers Return and Enter while it has the focus.
class PushButton : public QPushButton {
  public:
    PushButton() {
        MakeClassic(*this);
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    // On a scaled screen the face, its frames and the focus rectangle are
    // drawn at one pixel a client-area pixel and scaled as a whole, pixel
    // by pixel, as the classic look has them; drawn at the screen's ratio
    // the style misses the last row and column. The caption is drawn at the
    // screen's own resolution.
    void paintEvent(QPaintEvent*) override {
        QStyleOptionButton Option;
        initStyleOption(&Option);
        Option.features &=
            ~(QStyleOptionButton::AutoDefaultButton | QStyleOptionButton::DefaultButton);
        QPainter Painter(this);
        if (Painter.device()->devicePixelRatioF() == 1) {
            DrawFace(Painter, Option);
            return;
        }
        if (Face.size() != size())
            Face = QImage(size(), QImage::Format_RGB32);
        Face.fill(palette().color(QPalette::Button));
        QStyleOptionButton Bare = Option;
        Bare.text.clear();
        {
            QPainter Unscaled(&Face);
            DrawFace(Unscaled, Bare);
        }
        Painter.drawImage(rect(), Face);
        Option.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &Bare, this);
        style()->drawControl(QStyle::CE_PushButtonLabel, &Option, &Painter, this);
    }
    void keyPressEvent(QKeyEvent* Event) override {
        if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) &&
            !Event->isAutoRepeat()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(Event);
    }

  private:
    // The focused button is the default one: the default button's dark
    // frame takes the outer ring, the button with its dotted focus
    // rectangle lies inside it. Leaves Option's rectangle at the button's.
    void DrawFace(QPainter& Painter, QStyleOptionButton& Option) const {
        if (hasFocus()) {
            Painter.setPen(palette().color(QPalette::Shadow));
            Painter.drawRect(rect().adjusted(0, 0, -1, -1));
            Option.rect = rect().adjusted(1, 1, -1, -1);
        }
        style()->drawControl(QStyle::CE_PushButton, &Option, &Painter, this);
    }

    // The face of the last paint, at one pixel a client-area pixel; the next
    // paint at the same size draws over it.
    QImage Face;
};

class QtButton : public QtWindow<NativeButton> {
  public:
    QtButton() : QtWindow(new PushButton) {
        QObject::connect(Push(), &QPushButton::clicked, [this] {
            if (OnClick)
                OnClick();
        });
    }

    String Caption() const override { return Push()->text().toStdString(); }
    void SetCaption(const String& Caption) override {
        Push()->setText(QString::fromStdString(Caption));
    }
    void SetFont(const TFont& Font) override {
        Push()->setFont(static_cast<const QtFont&>(FontFor(Font)).Font);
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

std::unique_ptr<NativeButton> MakeNativeButton() {
    return std::make_unique<QtButton>();
}

void ChainTabOrder(const std::vector<NativeControl*>& Ordered) {
    for (std::size_t I = 1; I < Ordered.size(); ++I)
        QWidget::setTabOrder(WidgetOf(Ordered[I - 1]), WidgetOf(Ordered[I]));
}

} // namespace toolkit_detail
