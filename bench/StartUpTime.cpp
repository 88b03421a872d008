// Measures the real program's start-up on the X display it is given: from
// the exec to the first frame that shows the whole window (the last cell,
// both labels and both buttons painted). Prints one time per run, in ms.
//
//     miny-startup PROGRAM PICTURE_FOLDER RUNS

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct DisplayCloser {
    void operator()(Display* D) const { XCloseDisplay(D); }
};

unsigned long PixelAt(Display* D, int X, int Y) {
    XImage* Image = XGetImage(D, DefaultRootWindow(D), X, Y, 1, 1, AllPlanes, ZPixmap);
    if (!Image)
        return 0;
    const unsigned long Pixel = XGetPixel(Image, 0, 0) & 0xFFFFFF;
    XDestroyImage(Image);
    return Pixel;
}

// Whether the area shows the labels' black text on the teal background.
bool ShowsText(Display* D, int X, int Y, int Width, int Height) {
    XImage* Image = XGetImage(D, DefaultRootWindow(D), X, Y, Width, Height, AllPlanes, ZPixmap);
    if (!Image)
        return false;
    bool Text = false, Background = false;
    for (int Row = 0; Row < Height; ++Row)
        for (int Column = 0; Column < Width; ++Column) {
            const unsigned long Pixel = XGetPixel(Image, Column, Row) & 0xFFFFFF;
            Text |= Pixel == 0;
            Background |= Pixel == 0x008080;
        }
    XDestroyImage(Image);
    return Text && Background;
}

// What the settled window shows where the last cell and the buttons are.
struct TExpected {
    unsigned long LastCell, Restart, End;
};

TExpected Sample(Display* D) {
    return {PixelAt(D, 320, 320), PixelAt(D, 1100, 130), PixelAt(D, 1100, 200)};
}

// The whole window is up: the background, the last cell, the labels' text
// and both buttons' faces.
bool WholeFrame(Display* D, const TExpected& Expected) {
    return PixelAt(D, 600, 600) == 0x008080 && PixelAt(D, 320, 320) == Expected.LastCell &&
           PixelAt(D, 1100, 130) == Expected.Restart && PixelAt(D, 1100, 200) == Expected.End &&
           ShowsText(D, 1000, 48, 60, 24) && ShowsText(D, 1000, 80, 60, 24);
}

bool Gone(Display* D) {
    return PixelAt(D, 600, 600) != 0x008080;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROGRAM PICTURE_FOLDER RUNS\n", argv[0]);
        return 2;
    }
    std::unique_ptr<Display, DisplayCloser> D(XOpenDisplay(nullptr));
    if (!D) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const int Runs = std::atoi(argv[3]);
    TExpected Expected{};
    // The child starts in the picture folder: a relative path would no
    // longer name the program there.
    char* Program = realpath(argv[1], nullptr);
    if (!Program) {
        std::perror(argv[1]);
        return 2;
    }
    // The first run, not timed, shows what the window looks like once settled.
    for (int Run = -1; Run < Runs; ++Run) {
        posix_spawn_file_actions_t Actions;
        posix_spawn_file_actions_init(&Actions);
        posix_spawn_file_actions_addchdir_np(&Actions, argv[2]);
        posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
        char* Arguments[] = {Program, nullptr};
        pid_t Child;
        const auto Start = Clock::now();
        if (posix_spawn(&Child, Program, &Actions, nullptr, Arguments, environ) != 0) {
            std::perror("posix_spawn");
            return 1;
        }
        posix_spawn_file_actions_destroy(&Actions);
        bool Shown = false;
        if (Run < 0) {
            while (Gone(D.get()) && Clock::now() - Start < std::chrono::seconds(10))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::seconds(1));
            Expected = Sample(D.get());
            Shown = WholeFrame(D.get(), Expected);
        }
        // A short pause between looks: the X server serves one client at a
        // time, and asking it without pause would delay the program's own
        // requests.
        while (Run >= 0 && Clock::now() - Start < std::chrono::seconds(10)) {
            if (WholeFrame(D.get(), Expected)) {
                Shown = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        const double Ms = std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
        kill(Child, SIGTERM);
        waitpid(Child, nullptr, 0);
        if (!Shown) {
            std::fprintf(stderr, "the window did not come up\n");
            return 1;
        }
        if (Run >= 0) {
            std::printf("%.1f\n", Ms);
            std::fflush(stdout);
        }
        // The next run starts on a screen without the window.
        while (!Gone(D.get()))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::free(Program);
    return 0;
}
