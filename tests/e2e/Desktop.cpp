/*
 * Runs an X display of its own for the tests and drives it through command-line programs. The
 * constructor builds a filtered environment, starts the server and then, if asked, the window
 * manager. That order matters: DISPLAY enters Env only once the server has answered, and ToolEnv
 * is copied from Env after that. The queries run a tool with ToolEnv and parse the text it prints;
 * presses and keys go out through xdotool.
 */
#include "Desktop.h"

#include "Tools.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace {

// What the desktop's programs must not take from the test's environment.
bool Replaced(const std::string& Entry) {
    // A prefix ending in "=" drops one variable; "XDG_" and "QT_" drop whole families, of which
    // the constructor puts back only the ones it sets itself.
    for (const char* Prefix : {"DISPLAY=", "WAYLAND_DISPLAY=", "XAUTHORITY=", "XDG_", "QT_",
                               "HOME=", "SESSION_MANAGER=", "DBUS_SESSION_BUS_ADDRESS="})
        if (Entry.starts_with(Prefix))
            return true;
    return false;
}

std::vector<TWindow> ParseWindows(const std::string& Output) {
    std::vector<TWindow> Windows;
    std::istringstream Lines(Output);
    TWindow Window = 0;
    // Extraction fails at the end of the output, so a search that printed nothing gives an empty
    // list.
    while (Lines >> Window)
        Windows.push_back(Window);
    return Windows;
}

// The number after Label on its line of xwininfo's report.
int Field(const std::string& Report, const std::string& Label) {
    const auto At = Report.find(Label);
    if (At == std::string::npos)
        throw std::runtime_error("xwininfo printed no " + Label + "\n" + Report);
    // stoi skips the blanks after the label and accepts a sign, so a window partly off the left or
    // top edge gives a negative position.
    return std::stoi(Report.substr(At + Label.size()));
}

// Reads the display number Xvfb writes on -displayfd; "" when it ended
// without, as it does when another server holds the display.
std::string ReadDisplayNumber(int Fd) {
    std::string Number;
    const auto Deadline = std::chrono::steady_clock::now() + 20s;
    // The number may arrive in pieces; only the newline shows it is complete, so "10" is not taken
    // for the start of "100".
    while (Number.empty() || Number.back() != '\n') {
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
            Deadline - std::chrono::steady_clock::now());
        if (Left <= 0ms)
            throw std::runtime_error("Xvfb wrote no display number within 20 s");
        pollfd Wait{Fd, POLLIN, 0};
        if (poll(&Wait, 1, static_cast<int>(Left.count())) < 0 && errno != EINTR)
            throw std::runtime_error("poll failed");
        char Buffer[16];
        const ssize_t Got = read(Fd, Buffer, sizeof Buffer);
        if (Got == 0)
            return "";
        if (Got > 0)
            Number.append(Buffer, static_cast<std::size_t>(Got));
    }
    Number.pop_back();
    return Number;
}

} // namespace

TDesktop::TDesktop(bool WithWindowManager, int Width, int Height) {
    for (char** Entry = environ; *Entry; ++Entry)
        if (!Replaced(*Entry))
            Env.emplace_back(*Entry);
    std::filesystem::create_directory(Folder.File("runtime"));
    // The runtime folder must be open to its owner alone, and chmod sets the mode whatever the
    // umask was.
    chmod(Folder.File("runtime").c_str(), 0700);
    Env.push_back("HOME=" + Folder.Path().string());
    Env.push_back("XDG_RUNTIME_DIR=" + Folder.File("runtime"));
    Env.push_back("QT_QPA_PLATFORM=xcb");
    Env.push_back("QT_STYLE_OVERRIDE=Fusion");
    StartServer(Width, Height);
    // The copy keeps LC_ALL to the tools, whose output is parsed here; programs started with Env
    // keep the locale the test was run in.
    ToolEnv = Env;
    ToolEnv.push_back("LC_ALL=C.UTF-8");
    if (WithWindowManager)
        StartWindowManager();
}

void TDesktop::StartServer(int Width, int Height) {
    // The file checks only skip displays already in use. Another server can still take the number
    // before Xvfb does; Xvfb then ends, the number read is "", and the loop goes on, say from :100
    // to :101.
    for (int Display = 100; Display < 400; ++Display) {
        const std::string Number = std::to_string(Display);
        if (std::filesystem::exists("/tmp/.X" + Number + "-lock") ||
            std::filesystem::exists("/tmp/.X11-unix/X" + Number))
            continue;
        int Pipe[2];
        if (pipe2(Pipe, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        TFd Read(Pipe[0]), Write(Pipe[1]);
        // The tools are short-lived clients, and without -noreset the server would reset each time
        // its last client disconnects. The pipe's write end goes along for -displayfd.
        Server = std::make_unique<TChild>(
            TSpawn{{Xvfb(), ":" + Number, "-screen", "0",
                    std::to_string(Width) + "x" + std::to_string(Height) + "x24", "-nolisten",
                    "tcp", "-noreset", "-displayfd", "3"},
                   Env,
                   "",
                   Folder.File("xvfb.log"),
                   Write.Get()});
        // Our copy of the write end has to go before the read: while it is open, a server that
        // ended would never show as end of file.
        Write.Close();
        const std::string Ready = ReadDisplayNumber(Read.Get());
        if (Ready == Number) {
            Env.push_back("DISPLAY=:" + Number);
            return;
        }
        Server.reset();
    }
    throw std::runtime_error("no free X display from :100 to :399");
}

void TDesktop::StartWindowManager() {
    WindowManager = std::make_unique<TChild>(
        TSpawn{{Openbox(), "--sm-disable"}, Env, "", Folder.File("openbox.log")});
    // Ready once it manages a probe window, not once it announces itself:
    // a window mapped between the two may never be managed.
    const TRunResult Probe = Run({WindowManagerReady, "30"}, ToolEnv, 40s);
    if (Probe.Status != 0)
        throw std::runtime_error("openbox did not get ready (" + DescribeStatus(Probe.Status) +
                                 "): " + Probe.Errors + "see " + Folder.File("openbox.log"));
}

// Taking the root window makes a pixel's place in the image the same as the screen coordinates
// that Press takes.
TRgbImage TDesktop::Capture() const {
    return ParsePpm(Tool({Import(), "-window", "root", "-depth", "8", "ppm:-"}));
}

// The name is matched as a regular expression, so the anchors keep out classes that merely contain
// it.
std::vector<TWindow> TDesktop::AllWindowsOfClass(const std::string& Class) const {
    // The X server hands out a client's window ids in increasing order.
    std::vector<TWindow> Windows =
        ParseWindows(Run({Xdotool(), "search", "--class", "^" + Class + "$"}, ToolEnv).Output);
    std::sort(Windows.begin(), Windows.end());
    return Windows;
}

std::vector<TWindow> TDesktop::WindowsNamed(const std::string& Title) const {
    // By the UTF-8 name that window managers show: a program in a C locale
    // may give its old-style name the title's UTF-8 bytes marked as
    // Latin-1, and xdotool matches that one.
    const std::string Quoted = "\"" + Title + "\"";
    std::vector<TWindow> Named;
    // The empty pattern lists the visible windows whatever their title; the exact comparison is
    // made below.
    for (TWindow Window :
         ParseWindows(Run({Xdotool(), "search", "--onlyvisible", "--name", ""}, ToolEnv).Output)) {
        const TRunResult Names =
            Run({Xprop(), "-id", std::to_string(Window), "_NET_WM_NAME", "WM_NAME"}, ToolEnv);
        std::istringstream Lines(Names.Output);
        std::string Line;
        // _NET_WM_NAME is asked for first and so decides when it is set. If it is not, its line
        // has no ") = " and WM_NAME is tried. Stopping at the first value also keeps a window from
        // being listed twice.
        while (std::getline(Lines, Line))
            if (const auto At = Line.find(") = "); At != std::string::npos) {
                if (Line.substr(At + 4) == Quoted)
                    Named.push_back(Window);
                break;
            }
    }
    return Named;
}

TGeometry TDesktop::Geometry(TWindow Window) const {
    const std::string Report = Tool({Xwininfo(), "-id", std::to_string(Window)});
    // A mapped window inside an unmapped one is reported as IsUnviewable, and so counts as not
    // viewable here.
    return {Field(Report, "Absolute upper-left X:"), Field(Report, "Absolute upper-left Y:"),
            Field(Report, "Width:"), Field(Report, "Height:"),
            Report.find("Map State: IsViewable") != std::string::npos};
}

std::string TDesktop::Describe(const std::string& Class) const {
    std::string Report;
    for (TWindow Window : AllWindowsOfClass(Class)) {
        const TRunResult Info = Run({Xwininfo(), "-id", std::to_string(Window)}, ToolEnv);
        const TRunResult Props =
            Run({Xprop(), "-id", std::to_string(Window), "WM_NAME", "WM_TRANSIENT_FOR"}, ToolEnv);
        // Error output is kept too, so a window that closed meanwhile leaves the tool's message in
        // the report instead of ending it.
        Report += Info.Output + Info.Errors + Props.Output + Props.Errors;
    }
    return Report;
}

std::string TDesktop::Property(TWindow Window, const std::string& Name) const {
    // xprop prints "NAME(TYPE) = value", "NAME(WINDOW): window id # 0x..."
    // or "NAME:  not found.".
    std::string Line = Tool({Xprop(), "-id", std::to_string(Window), Name});
    Line = Line.substr(0, Line.find('\n'));
    // ") = " is tried first because a quoted value may itself hold "): ". A property that is not
    // set matches neither and gives "".
    for (const char* Separator : {") = ", "): "})
        if (const auto At = Line.find(Separator); At != std::string::npos)
            return Line.substr(At + std::string(Separator).size());
    return "";
}

TWindow TDesktop::Focus() const {
    // xdotool fails while the focus belongs to no window.
    const TRunResult Focused = Run({Xdotool(), "getwindowfocus"}, ToolEnv);
    const std::vector<TWindow> Windows = ParseWindows(Focused.Output);
    // 0 stands for no focused window; it is never the id of a real one.
    return Focused.Status == 0 && !Windows.empty() ? Windows.front() : 0;
}

// The presses are chained into one xdotool run and happen in list order: X 18, Y 18, button 3
// becomes "mousemove 18 18 click 3".
void TDesktop::Press(const std::vector<TPress>& Presses) const {
    std::vector<std::string> Arguments{Xdotool()};
    for (const TPress& P : Presses)
        Arguments.insert(Arguments.end(), {"mousemove", std::to_string(P.X), std::to_string(P.Y),
                                           "click", std::to_string(P.Button)});
    Tool(Arguments);
}

void TDesktop::Key(const std::string& Keys) const {
    Tool({Xdotool(), "key", Keys});
}

// xclip fails when nothing owns the clipboard, so "" may mean no owner as well as empty text.
std::string TDesktop::Clipboard() const {
    const TRunResult Result = Run({Xclip(), "-o", "-selection", "clipboard"}, ToolEnv);
    return Result.Status == 0 ? Result.Output : "";
}
