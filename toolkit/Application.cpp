#include "toolkit/Application.h"

#include "toolkit/DecodePool.h"
#include "toolkit/Native.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace toolkit_detail;

namespace {

constexpr const char* ControlProperty = "toolkitControl";

// The path of the running executable, resolved by the system.
String ExecutablePath() {
    std::vector<char> Buffer(256);
    for (;;) {
        const ssize_t Length = readlink("/proc/self/exe", Buffer.data(), Buffer.size());
        if (Length < 0)
            return "";
        if (static_cast<std::size_t>(Length) < Buffer.size())
            return String(Buffer.data(), static_cast<std::size_t>(Length));
        Buffer.resize(Buffer.size() * 2);
    }
}

// Qt keeps the arguments it is given for its whole life; the program's own
// command line is never handed on.
int ArgumentCount = 1;
char ProgramName[] = "miny";
char* Arguments[] = {ProgramName, nullptr};

} // namespace

// Never destroyed: what is still open when the process ends goes with it,
// instead of being torn down after Qt's own statics are gone.
TApplication* Application = new TApplication;

namespace toolkit_detail {

QWidget* WidgetOf(const TWinControl* Control) {
    return Control && Control->Native() ? Control->Native()->Widget.data() : nullptr;
}

TWinControl* ControlOf(const QWidget* Widget) {
    if (!Widget)
        return nullptr;
    return reinterpret_cast<TWinControl*>(Widget->property(ControlProperty).value<quintptr>());
}

void Bind(QWidget* Widget, TWinControl* Control) {
    Widget->setProperty(ControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(Control)));
}

namespace {

// The errors of the paints since the last report, each text once: a
// picture file that fails in hundreds of cells painted together is one box,
// not hundreds.
std::vector<String> PendingReports;
int ReportHolds = 0; // the holds on, from HoldReports

void ReportPending() {
    if (ReportHolds > 0)
        return;
    const std::vector<String> Messages = std::move(PendingReports);
    PendingReports.clear();
    for (const String& Message : Messages)
        Application->ShowException(Exception(Message));
}

} // namespace

void ReportLater(const Exception& E) {
    if (std::find(PendingReports.begin(), PendingReports.end(), E.Message) != PendingReports.end())
        return;
    if (PendingReports.empty())
        QTimer::singleShot(0, qApp, ReportPending);
    PendingReports.push_back(E.Message);
}

void HoldReports() {
    ++ReportHolds;
}

void ReleaseReports() {
    if (--ReportHolds == 0 && !PendingReports.empty())
        QTimer::singleShot(0, qApp, ReportPending);
}

} // namespace toolkit_detail

String TitleFromExecutable(const String& Path) {
    String Name =
        Path.substr(Path.find_last_of('/') == String::npos ? 0 : Path.find_last_of('/') + 1);
    Name = Name.substr(0, Name.find('.'));
    for (std::size_t I = 1; I < Name.size(); ++I)
        if (Name[I] >= 'A' && Name[I] <= 'Z')
            Name[I] = static_cast<char>(Name[I] - 'A' + 'a');
    return Name;
}

TErrorReport MakeErrorReport(const String& Message) {
    TErrorReport Report{Message, Application->Title()};
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        Report.Text += '.';
    return Report;
}

TApplication::TApplication()
    : TComponent(nullptr), TitleText(TitleFromExecutable(ExecutablePath())) {}

TApplication::~TApplication() {
    DestroyComponents();
}

void TApplication::Initialize() {
    if (qApp)
        return;
    QCoreApplication* App = new QApplication(ArgumentCount, Arguments);
    QApplication::setApplicationName(QString::fromStdString(TitleText));
    QApplication::setApplicationDisplayName(QString::fromStdString(TitleText));
    // The decode pool's one way into the message loop: a finished decode
    // that a paint left out asks for its repaint.
    TDecodePool::Instance().SetEventPoster([App](std::function<void()> Call) {
        QMetaObject::invokeMethod(App, std::move(Call), Qt::QueuedConnection);
    });
}

void TApplication::Adopt(TForm* Form) {
    if (!MainFormPtr)
        MainFormPtr = Form;
}

void TApplication::Run() {
    if (MainFormPtr && !TerminateAsked) {
        if (!MainFormPtr->Visible())
            MainFormPtr->Show();
        QApplication::exec();
    }
    MainFormPtr = nullptr;
    DestroyComponents();
    TDecodePool::Instance().SetEventPoster(nullptr);
    delete qApp;
}

void TApplication::Terminate() {
    TerminateAsked = true;
    // Posted behind the messages already waiting, which are handled first.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TApplication::ShowException(const Exception& E) {
    const TErrorReport Report = MakeErrorReport(E.Message);
    if (OnShowReport) {
        OnShowReport(Report);
        return;
    }
    if (!qApp) {
        std::fprintf(stderr, "%s: %s\n", Report.Caption.c_str(), Report.Text.c_str());
        return;
    }
    QMessageBox Box(QMessageBox::Critical, QString::fromStdString(Report.Caption),
                    QString::fromStdString(Report.Text), QMessageBox::Ok);
    Box.setWindowModality(Qt::ApplicationModal);
    Box.exec();
}
