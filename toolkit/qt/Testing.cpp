/*
 * Lets tests drive and inspect the Qt back end. Presses and keys are built as Qt events and sent
 * synchronously, so their handlers have run by the time the call returns; presses at a chosen
 * ratio go straight to the form's own press routine instead. Pictures come from the form's paint
 * code, from Qt's grab of a widget or from the screen, and all pass through one conversion to
 * 32-bit pixels.
 */
#include "toolkit/NativeTesting.h"
#include "toolkit/qt/QtNative.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <cstdlib>

using Testing::TArea;
using Testing::TKey;
using Testing::TPressButton;

namespace toolkit_detail {

// Must run before the application is made, since Qt reads the variable then. The final 0 keeps a
// platform already named in the environment.
void PrepareNativeForTests() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

namespace {

Qt::MouseButton ToQt(TPressButton Button) {
    switch (Button) {
    case TPressButton::Left:
        return Qt::LeftButton;
    case TPressButton::Right:
        return Qt::RightButton;
    case TPressButton::Middle:
        return Qt::MiddleButton;
    // ToButton refuses this button and Forward, so a form ignores such presses.
    case TPressButton::Back:
        return Qt::BackButton;
    case TPressButton::Forward:
        return Qt::ForwardButton;
    }
    return Qt::NoButton;
}

// Converting first makes each pixel one 32-bit word, whatever the source format. Data is packed
// row after row: in a picture 10 wide, row 2 starts at index 20.
TPixels ToPixels(const QImage& Image) {
    const QImage Shot = Image.convertToFormat(QImage::Format_RGB32);
    TPixels Result{Shot.width(), Shot.height(), {}};
    Result.Data.resize(static_cast<std::size_t>(Shot.width()) * Shot.height());
    for (int Y = 0; Y < Shot.height(); ++Y) {
        const auto* Row = reinterpret_cast<const std::uint32_t*>(Shot.constScanLine(Y));
        std::copy(Row, Row + Shot.width(),
                  Result.Data.begin() + static_cast<std::ptrdiff_t>(Y) * Shot.width());
    }
    return Result;
}

// The child holding the form's focus, or the form itself when none does.
QWidget* FocusTarget(NativeForm& Form) {
    QWidget* Window = WidgetOf(&Form);
    QWidget* Target = Window->focusWidget();
    return Target ? Target : Window;
}

} // namespace

void SendPress(NativeControl& Window, int X, int Y, TPressButton Button, bool Double) {
    QWidget* Target = WidgetOf(&Window);
    const QPointF Local(X, Y);
    const QPointF Global = Target->mapToGlobal(Local);
    const Qt::MouseButton Which = ToQt(Button);
    // A double press is the double-click event alone, with no single press before it.
    QMouseEvent Down(Double ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, Local, Global,
                     Which, Which, Qt::NoModifier);
    QApplication::sendEvent(Target, &Down);
    QMouseEvent Up(QEvent::MouseButtonRelease, Local, Global, Which, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &Up);
}

// Qt scales by any ratio: a painter's ratio is its device's.
bool DrawsAtRatio(double) {
    return true;
}

TPixels GrabAtRatio(NativeForm& Form, double Ratio) {
    const TPixelGrid Grid(Ratio);
    QImage Target(Grid.Edge(Form.ClientWidth()), Grid.Edge(Form.ClientHeight()),
                  QImage::Format_RGB32);
    // Set before painting: PaintForm reads the ratio back from Target, and its painter scales by
    // it.
    Target.setDevicePixelRatio(Ratio);
    PaintForm(Form, Target);
    return ToPixels(Target);
}

// Qt reports the device position over the ratio.
void SendDevicePress(NativeForm& Form, double Ratio, int X, int Y, TPressButton Button) {
    // At ratio 1.5, device X 150 is handed on as 100, which Press multiplies back to 150 before
    // finding the pixel.
    PressForm(Form, ToQt(Button), QPointF(X / Ratio, Y / Ratio), Ratio);
}

void SendKey(NativeForm& Form, TKey Key) {
    int Code = Qt::Key_Space;
    QString Text = " ";
    switch (Key) {
    case TKey::Space:
        break;
    case TKey::Return:
        Code = Qt::Key_Return;
        Text = "\r";
        break;
    case TKey::Enter:
        Code = Qt::Key_Enter;
        Text = "\r";
        break;
    case TKey::Tab:
        Code = Qt::Key_Tab;
        Text = "\t";
        break;
    }
    QKeyEvent Down(QEvent::KeyPress, Code, Qt::NoModifier, Text);
    QApplication::sendEvent(FocusTarget(Form), &Down);
    QKeyEvent Up(QEvent::KeyRelease, Code, Qt::NoModifier, Text);
    // Looked up again, because the key press may have moved the focus, as Tab does.
    QApplication::sendEvent(FocusTarget(Form), &Up);
}

TPixels GrabNow(NativeControl& Window) {
    return ToPixels(WidgetOf(&Window)->grab().toImage());
}

TPixels GrabScreen(NativeForm& Form) {
    QWidget* Window = WidgetOf(&Form);
    // Lets pending paints happen before the screen is read.
    QCoreApplication::processEvents();
    return ToPixels(Window->screen()->grabWindow(Window->winId()).toImage());
}

void WaitForMessage() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

NativeControl* FocusedWindow() {
    if (QWidget* W = QApplication::focusWidget())
        return NativeOf(W);
    // Without an active window Qt reports no focus widget, so the child a visible window remembers
    // counts instead.
    for (QWidget* Top : QApplication::topLevelWidgets())
        if (Top->isVisible() && Top->focusWidget())
            return NativeOf(Top->focusWidget());
    return nullptr;
}

TArea ScreenWorkArea() {
    const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
    return {Area.x(), Area.y(), Area.width(), Area.height()};
}

TArea FormArea(NativeForm& Form) {
    const QRect Area = WidgetOf(&Form)->geometry();
    return {Area.x(), Area.y(), Area.width(), Area.height()};
}

bool FormFrameless(NativeForm& Form) {
    return WidgetOf(&Form)->windowFlags().testFlag(Qt::FramelessWindowHint);
}

bool FormMaximized(NativeForm& Form) {
    return WidgetOf(&Form)->isMaximized();
}

} // namespace toolkit_detail
