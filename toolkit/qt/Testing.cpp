/*
 * Lets tests act as the user and look at the result: it sends made-up mouse and key events to
 * widgets, copies their pixels and reports focus and window state. Sent events are handled before
 * the call returns, whereas GrabShown and WaitForPictures have to run the event loop.
 * PrepareForTests must come before the application is made, because Qt chooses its platform then.
 */
#include "toolkit/Testing.h"
#include "toolkit/Events.h"
#include "toolkit/qt/QtNative.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <cstdlib>

using namespace toolkit_detail;

namespace Testing {

void PrepareForTests() {
    // The final 0 keeps a platform already set in the environment.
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
    case TPressButton::Back:
        return Qt::BackButton;
    case TPressButton::Forward:
        return Qt::ForwardButton;
    }
    return Qt::NoButton;
}

QWidget* FocusTarget(TForm* Form) {
    QWidget* Window = WidgetOf(Form);
    QWidget* Target = Window->focusWidget();
    return Target ? Target : Window;
}

} // namespace

// Double sends just the second press and its release; a whole double click is a call with false,
// then one with true.
void Press(TWinControl* Window, int X, int Y, TPressButton Button, bool Double) {
    QWidget* Target = WidgetOf(Window);
    const QPointF Local(X, Y);
    const QPointF Global = Target->mapToGlobal(Local);
    const Qt::MouseButton Which = ToQt(Button);
    QMouseEvent Down(Double ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, Local, Global,
                     Which, Which, Qt::NoModifier);
    QApplication::sendEvent(Target, &Down);
    // The buttons still held are none by now, unlike in the press.
    QMouseEvent Up(QEvent::MouseButtonRelease, Local, Global, Which, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &Up);
}

void PressKey(TForm* Form, TKey Key) {
    int Code = Qt::Key_Space;
    QString Text = " ";
    switch (Key) {
    case TKey::Space:
        break;
    case TKey::Return:
        Code = Qt::Key_Return;
        Text = "\r";
        break;
    // Qt tells the keypad's Enter from the main Return by code; the text is the same.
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
    // The target is looked up again because the press may have moved the focus, as Tab does.
    QApplication::sendEvent(FocusTarget(Form), &Up);
}

namespace {

TPixels ToPixels(const QImage& Image) {
    const QImage Shot = Image.convertToFormat(QImage::Format_RGB32);
    TPixels Result{Shot.width(), Shot.height(), {}};
    Result.Data.resize(static_cast<std::size_t>(Shot.width()) * Shot.height());
    for (int Y = 0; Y < Shot.height(); ++Y) {
        const auto* Row = reinterpret_cast<const std::uint32_t*>(Shot.constScanLine(Y));
        // Rows are packed without gaps: at a width of 10, row 2 starts at index 20.
        std::copy(Row, Row + Shot.width(),
                  Result.Data.begin() + static_cast<std::ptrdiff_t>(Y) * Shot.width());
    }
    return Result;
}

} // namespace

TPixels Grab(TWinControl* Window) {
    // grab renders the widget itself, so it need not be on the screen.
    return ToPixels(WidgetOf(Window)->grab().toImage());
}

TPixels GrabShown(TForm* Form) {
    QWidget* Window = WidgetOf(Form);
    // Waiting shows and paints must be handled first, or the screen would still have the old
    // picture.
    QCoreApplication::processEvents();
    return ToPixels(Window->screen()->grabWindow(Window->winId()).toImage());
}

void WaitForPictures() {
    // Sleeps until an event comes instead of spinning.
    while (PicturesAwaited() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // One more pass handles what the last picture left queued, such as repaints.
    QCoreApplication::processEvents();
}

TWinControl* FocusedControl() {
    if (QWidget* W = QApplication::focusWidget())
        return ControlOf(W);
    // With no active window Qt names no focus widget, so the focus a visible window remembers
    // counts instead.
    for (QWidget* Top : QApplication::topLevelWidgets())
        if (Top->isVisible() && Top->focusWidget())
            return ControlOf(Top->focusWidget());
    return nullptr;
}

TArea AvailableScreenArea() {
    const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
    return {Area.x(), Area.y(), Area.width(), Area.height()};
}

TArea WindowArea(TForm* Form) {
    // geometry leaves out the window frame.
    const QRect Area = WidgetOf(Form)->geometry();
    return {Area.x(), Area.y(), Area.width(), Area.height()};
}

bool IsFrameless(TForm* Form) {
    return WidgetOf(Form)->windowFlags().testFlag(Qt::FramelessWindowHint);
}

bool IsMaximized(TForm* Form) {
    return WidgetOf(Form)->isMaximized();
}

} // namespace Testing
