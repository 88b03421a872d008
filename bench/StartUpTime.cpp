// Measures programs' start-up on the X display it is given: from the exec to
// the first frame that shows the whole settled window, and the program's
// peak resident memory by then. The programs' runs are interleaved, so that
// the machine's changing load weighs on all of them alike. Prints one line
// per run: NAME MS PEAK_KIB. A run whose window does not come up within
// 300 s is said on standard error and its program is not started again; the
// others' runs go on, and the timer then exits with status 1.
//
//     miny-startup RUNS NAME KIND FOLDER PROGRAM [NAME KIND FOLDER PROGRAM]...
//
// KIND is "miny" for Miny (its board, labels and buttons are checked where
// they stand) or "window" for any other program (the screen area its window
// takes must match what it showed once settled). Each starts in FOLDER.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct DisplayCloser {
    void operator()(Display* D) const { XCloseDisplay(D); }
};

struct ImageCloser {
    void operator()(XImage* I) const { XDestroyImage(I); }
};
using TImagePtr = std::unique_ptr<XImage, ImageCloser>;

// An area of the screen and its pixels, 0xRRGGBB row by row.
struct TShot {
    int X = 0, Y = 0, Width = 0, Height = 0;
    std::vector<unsigned long> Pixels;

    unsigned long At(int Column, int Row) const {
        return Pixels[static_cast<std::size_t>(Row) * Width + Column];
    }
};

TShot Take(Display* D, int X, int Y, int Width, int Height) {
    TShot Shot{X, Y, Width, Height, {}};
    const TImagePtr Image(
        XGetImage(D, DefaultRootWindow(D), X, Y, Width, Height, AllPlanes, ZPixmap));
    if (!Image)
        return Shot;
    Shot.Pixels.reserve(static_cast<std::size_t>(Width) * Height);
    // Read straight from the image where it has the screen's usual 32-bit
    // pixels: XGetPixel costs a call a pixel, and the looks must be quick.
    const bool Direct = Image->bits_per_pixel == 32 && Image->byte_order == LSBFirst;
    for (int Row = 0; Row < Height; ++Row) {
        const auto* Line = reinterpret_cast<const unsigned char*>(Image->data) +
                           static_cast<std::size_t>(Row) * Image->bytes_per_line;
        for (int Column = 0; Column < Width; ++Column) {
            const unsigned char* P = Line + static_cast<std::size_t>(Column) * 4;
            Shot.Pixels.push_back(Direct ? (P[0] | P[1] << 8 | P[2] << 16)
                                         : XGetPixel(Image.get(), Column, Row) & 0xFFFFFF);
        }
    }
    return Shot;
}

TShot TakeScreen(Display* D) {
    return Take(D, 0, 0, DisplayWidth(D, DefaultScreen(D)), DisplayHeight(D, DefaultScreen(D)));
}

// One program to time, and what its settled window shows.
struct TProgram {
    std::string Name;
    bool Miny = false;
    std::string Folder;
    std::string Path;
    TShot Settled; // "window": the area that differs from the empty screen; "miny": the board
    // "window": which pixels of Settled are the same in every run and stay
    // so (not a clock, not a random board).
    std::vector<bool> Steady;
    unsigned long Restart = 0, End = 0;
    bool GivenUp = false; // a run did not come up: no more runs
};

// Miny's board: 27 cells of 12 pixels, from the window's corner; each cell
// is looked at one pixel in from its corner, inside even a flat picture.
constexpr int Board = 27 * 12;

bool SameCells(const TShot& Now, const TShot& Settled) {
    if (Now.Pixels.size() != Settled.Pixels.size())
        return false;
    for (int Row = 1; Row < Board; Row += 12)
        for (int Column = 1; Column < Board; Column += 12)
            if (Now.At(Column, Row) != Settled.At(Column, Row))
                return false;
    return true;
}

unsigned long PixelAt(Display* D, int X, int Y) {
    const TShot Shot = Take(D, X, Y, 1, 1);
    return Shot.Pixels.empty() ? 0 : Shot.Pixels[0];
}

// Whether the area shows the labels' black text on the teal background.
bool ShowsText(Display* D, int X, int Y, int Width, int Height) {
    const TShot Shot = Take(D, X, Y, Width, Height);
    const bool Text = std::count(Shot.Pixels.begin(), Shot.Pixels.end(), 0ul) > 0;
    const bool Background = std::count(Shot.Pixels.begin(), Shot.Pixels.end(), 0x008080ul) > 0;
    return Text && Background;
}

// Miny is up: the background, every cell, the labels' text and both
// buttons' faces.
bool MinyShown(Display* D, const TProgram& P) {
    return PixelAt(D, 600, 600) == 0x008080 && PixelAt(D, 1100, 130) == P.Restart &&
           PixelAt(D, 1100, 200) == P.End && ShowsText(D, 1000, 48, 60, 24) &&
           ShowsText(D, 1000, 80, 60, 24) && SameCells(Take(D, 0, 0, Board, Board), P.Settled);
}

std::size_t Differing(Display* D, const TProgram& P);

// A program that opens a random part of its board at start shows some of
// its steady pixels otherwise in each run: the window counts as shown when
// all but 15 % of them are as settled, far more than an empty window, or
// one with its frame and without its content, matches.
bool WindowShown(Display* D, const TProgram& P) {
    return Differing(D, P) * 100 < P.Settled.Pixels.size() * 15;
}

// How many steady pixels of the window differ from its settled look.
std::size_t Differing(Display* D, const TProgram& P) {
    if (P.Miny)
        return 0;
    const TShot Now = Take(D, P.Settled.X, P.Settled.Y, P.Settled.Width, P.Settled.Height);
    if (Now.Pixels.size() != P.Settled.Pixels.size())
        return P.Settled.Pixels.size();
    std::size_t Count = 0;
    for (std::size_t I = 0; I < Now.Pixels.size(); ++I)
        Count += P.Steady[I] && Now.Pixels[I] != P.Settled.Pixels[I];
    return Count;
}

bool Shown(Display* D, const TProgram& P) {
    return P.Miny ? MinyShown(D, P) : WindowShown(D, P);
}

pid_t Spawn(const TProgram& P) {
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addchdir_np(&Actions, P.Folder.c_str());
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char> Path(P.Path.begin(), P.Path.end());
    Path.push_back('\0');
    char* Arguments[] = {Path.data(), nullptr};
    pid_t Child = -1;
    if (posix_spawn(&Child, Path.data(), &Actions, nullptr, Arguments, environ) != 0)
        Child = -1;
    posix_spawn_file_actions_destroy(&Actions);
    return Child;
}

// The child's peak resident memory in KiB, read while it runs: the one that
// wait4 reports starts from this process's own at the spawn.
long PeakKiB(pid_t Child) {
    const std::string Path = "/proc/" + std::to_string(Child) + "/status";
    std::unique_ptr<FILE, int (*)(FILE*)> File(std::fopen(Path.c_str(), "r"), std::fclose);
    char Line[256];
    long Peak = 0;
    while (File && std::fgets(Line, sizeof Line, File.get()))
        if (std::sscanf(Line, "VmHWM: %ld", &Peak) == 1)
            break;
    return Peak;
}

// Ends the child; returns its peak resident memory in KiB.
long Stop(pid_t Child) {
    const long Peak = PeakKiB(Child);
    kill(Child, SIGTERM);
    int ExitCode = 0;
    waitpid(Child, &ExitCode, 0);
    return Peak;
}

void WaitEmpty(Display* D, const TShot& Empty);

// Waits until the screen has not changed for a while: the program's window
// is settled.
TShot Settle(Display* D, const TShot& Empty) {
    const auto Start = Clock::now();
    TShot Last = TakeScreen(D);
    auto Since = Clock::now();
    while (Clock::now() - Start < std::chrono::seconds(90)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        TShot Now = TakeScreen(D);
        if (Now.Pixels != Last.Pixels) {
            Last = std::move(Now);
            Since = Clock::now();
        } else if (Last.Pixels != Empty.Pixels && Clock::now() - Since > std::chrono::seconds(2)) {
            break;
        }
    }
    return Last;
}

// The part of Screen that differs from Empty.
TShot Changed(const TShot& Screen, const TShot& Empty, Display* D) {
    int Left = Screen.Width, Top = Screen.Height, Right = -1, Bottom = -1;
    for (int Row = 0; Row < Screen.Height; ++Row)
        for (int Column = 0; Column < Screen.Width; ++Column)
            if (Screen.At(Column, Row) != Empty.At(Column, Row)) {
                Left = std::min(Left, Column);
                Right = std::max(Right, Column);
                Top = std::min(Top, Row);
                Bottom = std::max(Bottom, Row);
            }
    if (Right < 0)
        return {};
    return Take(D, Left, Top, Right - Left + 1, Bottom - Top + 1);
}

// Shows the settled window of an untimed run: Miny's once every cell has
// been drawn and nothing changes for a while, another program's after a
// few seconds.
TShot ShowOnce(Display* D, const TProgram& P, const TShot& Empty, pid_t* Child) {
    *Child = Spawn(P);
    if (*Child < 0)
        return {};
    if (!P.Miny) {
        std::this_thread::sleep_for(std::chrono::seconds(4));
        return TakeScreen(D);
    }
    // Miny's window may stand black while it starts: its own background
    // comes first.
    const auto Start = Clock::now();
    while (PixelAt(D, 600, 600) != 0x008080 && Clock::now() - Start < std::chrono::seconds(90))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Settle(D, Empty);
}

// Two untimed runs of a program: what its window looks like once settled.
bool Learn(Display* D, TProgram& P, const TShot& Empty) {
    pid_t Child = -1;
    const TShot Screen = ShowOnce(D, P, Empty, &Child);
    if (Child < 0)
        return false;
    if (P.Miny) {
        P.Settled = Take(D, 0, 0, Board, Board);
        P.Restart = PixelAt(D, 1100, 130);
        P.End = PixelAt(D, 1100, 200);
        const bool Ok = MinyShown(D, P);
        Stop(Child);
        return Ok;
    }
    P.Settled = Changed(Screen, Empty, D);
    // Long enough for a clock that counts seconds to move on.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const TShot Later = Take(D, P.Settled.X, P.Settled.Y, P.Settled.Width, P.Settled.Height);
    Stop(Child);
    WaitEmpty(D, Empty);
    const TShot Again = ShowOnce(D, P, Empty, &Child);
    if (Child < 0 || P.Settled.Pixels.empty())
        return false;
    Stop(Child);
    P.Steady.resize(P.Settled.Pixels.size());
    std::size_t Count = 0;
    for (int Row = 0; Row < P.Settled.Height; ++Row)
        for (int Column = 0; Column < P.Settled.Width; ++Column) {
            const std::size_t I = static_cast<std::size_t>(Row) * P.Settled.Width + Column;
            const unsigned long Pixel = P.Settled.Pixels[I];
            P.Steady[I] = Later.Pixels[I] == Pixel &&
                          Again.At(P.Settled.X + Column, P.Settled.Y + Row) == Pixel;
            Count += P.Steady[I];
        }
    // Most of the window must be steady for its frame to tell anything.
    return Count * 2 > P.Settled.Pixels.size();
}

// The next run starts on a screen without the window.
void WaitEmpty(Display* D, const TShot& Empty) {
    const auto Start = Clock::now();
    while (TakeScreen(D).Pixels != Empty.Pixels && Clock::now() - Start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6 || (argc - 2) % 4 != 0) {
        std::fprintf(stderr, "usage: %s RUNS NAME KIND FOLDER PROGRAM...\n", argv[0]);
        return 2;
    }
    std::unique_ptr<Display, DisplayCloser> D(XOpenDisplay(nullptr));
    if (!D) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const int Runs = std::atoi(argv[1]);
    std::vector<TProgram> Programs;
    for (int I = 2; I + 3 < argc; I += 4) {
        // The child starts in its folder: a relative path would no longer
        // name the program there.
        char* Full = realpath(argv[I + 3], nullptr);
        if (!Full) {
            std::perror(argv[I + 3]);
            return 2;
        }
        Programs.push_back({argv[I], std::strcmp(argv[I + 1], "miny") == 0, argv[I + 2], Full});
        std::free(Full);
    }
    const TShot Empty = TakeScreen(D.get());
    for (TProgram& P : Programs) {
        if (!Learn(D.get(), P, Empty)) {
            std::fprintf(stderr, "%s: the window did not come up\n", P.Name.c_str());
            return 1;
        }
        WaitEmpty(D.get(), Empty);
    }
    bool Dropped = false;
    for (int Run = 0; Run < Runs; ++Run)
        for (TProgram& P : Programs) {
            if (P.GivenUp)
                continue;
            const auto Start = Clock::now();
            const pid_t Child = Spawn(P);
            if (Child < 0) {
                std::perror("posix_spawn");
                return 1;
            }
            bool Up = false;
            // A short pause between looks: the X server serves one client
            // at a time, and asking it without pause would delay the
            // program's own requests.
            while (Clock::now() - Start < std::chrono::seconds(300)) {
                if (Shown(D.get(), P)) {
                    Up = true;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            const double Ms =
                std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
            // Miny's look is checked cell by cell, with no count to give.
            const std::string Wrong =
                Up || P.Miny ? ""
                             : " (" + std::to_string(Differing(D.get(), P)) + " pixels differ)";
            const long PeakKiB = Stop(Child);
            // A run that does not come up is left out and said, and so are
            // the program's later runs, each of which could cost as long.
            if (!Up) {
                std::fprintf(stderr,
                             "%s: the window did not come up in run %d of %d%s; no more runs "
                             "of it\n",
                             P.Name.c_str(), Run + 1, Runs, Wrong.c_str());
                P.GivenUp = Dropped = true;
                WaitEmpty(D.get(), Empty);
                continue;
            }
            std::printf("%s %.1f %ld\n", P.Name.c_str(), Ms, PeakKiB);
            std::fflush(stdout);
            WaitEmpty(D.get(), Empty);
        }
    return Dropped ? 1 : 0;
}
