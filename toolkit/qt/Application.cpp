#include "toolkit/qt/QtNative.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace toolkit_detail {

namespace {

constexpr const char* NativeProperty = "toolkitNative";

// Qt keeps the arguments it is given for its whole life; the program's own
// command line is never handed on.
int ArgumentCount = 1;
char ProgramName[] = "miny";
char* Arguments[] = {ProgramName, nullptr};

} // namespace

QWidget* WidgetOf(const NativeControl* Native) {
    const auto* Holder = dynamic_cast<const QtWidgetHolder*>(Native);
    return Holder ? Holder->Widget.data() : nullptr;
}

NativeControl* NativeOf(const QWidget* Widget) {
    if (!Widget)
        return nullptr;
    return reinterpret_cast<NativeControl*>(Widget->property(NativeProperty).value<quintptr>());
}

void Bind(QWidget* Widget, NativeControl* Native) {
    Widget->setProperty(NativeProperty, QVariant::fromValue(reinterpret_cast<quintptr>(Native)));
}

void InitializeNative(const String& Title) {
    if (qApp)
        return;
    // Never destroyed, but ends with the process: destroying it on Wayland
    // can hang for good, as Qt 6.4's Wayland client then waits for its
    // event thread while that thread sleeps in poll.
    new QApplication(ArgumentCount, Arguments);
    FitScaleToScreen(ArgumentCount, Arguments);
    // The windows are titled by the name the program was started by, but
    // keep the program's own class, by which the desktop knows them.
    QApplication::setApplicationName(ProgramName);
    QApplication::setApplicationDisplayName(QString::fromStdString(Title));
}

bool NativeReady() {
    return qApp != nullptr;
}

void RunMessageLoop() {
    QApplication::exec();
}

void QuitLater() {
    // Posted behind the messages already waiting, which are handled first.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void ProcessNativeMessages() {
    QCoreApplication::processEvents();
}

void PostCall(void (*Call)()) {
    QTimer::singleShot(0, qApp, Call);
}

void PostFromAnyThread(std::function<void()> Call) {
    QMetaObject::invokeMethod(qApp, std::move(Call), Qt::QueuedConnection);
}

void ShowErrorBox(const String& Caption, const String& Text, NativeForm*) {
    QMessageBox Box(QMessageBox::Critical, QString::fromStdString(Caption),
                    QString::fromStdString(Text), QMessageBox::Ok);
    // A message shows exactly its characters, also where they look like
    // markup (a folder named "<b>x</b>").
    Box.setTextFormat(Qt::PlainText);
    Box.setWindowModality(Qt::ApplicationModal);
    MakeClassicButtons(Box);
    Box.exec();
}

} // namespace toolkit_detail
