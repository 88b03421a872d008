#include "toolkit/Application.h"

#include "toolkit/DecodePool.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/Native.h"

#include <algorithm>
#include <cstdio>

using namespace toolkit_detail;

// Never destroyed: what is still open when the process ends goes with it,
// instead of being torn down after the native side's own statics are gone.
TApplication* Application = new TApplication;

namespace toolkit_detail {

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
        PostCall(ReportPending);
    PendingReports.push_back(E.Message);
}

void HoldReports() {
    ++ReportHolds;
}

void ReleaseReports() {
    if (--ReportHolds == 0 && !PendingReports.empty())
        PostCall(ReportPending);
}

} // namespace toolkit_detail

String TitleFromExecutable(const String& Path) {
    const std::size_t Folder = LastFolderEnd(Path);
    String Name = Path.substr(Folder == String::npos ? 0 : Folder + 1);
    Name = Name.substr(0, Name.find('.'));
    // The first character stays as it is, whatever its length in UTF-8.
    std::size_t First = Name.empty() ? 0 : 1;
    while (First < Name.size() && (static_cast<unsigned char>(Name[First]) & 0xC0) == 0x80)
        ++First;
    return Name.substr(0, First) + LowerCase(Name.substr(First));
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
    InitializeNative(TitleText);
    // The decode pool's one way into the message loop: a finished decode
    // that a paint left out asks for its repaint.
    TDecodePool::Instance().SetEventPoster(PostFromAnyThread);
}

void TApplication::Adopt(TForm* Form) {
    if (!MainFormPtr)
        MainFormPtr = Form;
}

void TApplication::Run() {
    if (MainFormPtr && !TerminateAsked) {
        if (!MainFormPtr->Visible())
            MainFormPtr->Show();
        RunMessageLoop();
    }
    MainFormPtr = nullptr;
    DestroyComponents();
    TDecodePool::Instance().SetEventPoster(nullptr);
}

void TApplication::Terminate() {
    TerminateAsked = true;
    QuitLater();
}

void TApplication::ProcessMessages() {
    ProcessNativeMessages();
}

void TApplication::ShowException(const Exception& E) {
    const TErrorReport Report = MakeErrorReport(E.Message);
    if (OnShowReport) {
        OnShowReport(Report);
        return;
    }
    if (!NativeReady()) {
        std::fprintf(stderr, "%s: %s\n", Report.Caption.c_str(), Report.Text.c_str());
        return;
    }
    ShowErrorBox(Report.Caption, Report.Text,
                 MainFormPtr ? static_cast<NativeForm*>(MainFormPtr->Native()) : nullptr);
}
