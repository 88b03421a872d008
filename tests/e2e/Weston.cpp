#include "Weston.h"

#include "Tools.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

constexpr const char* Socket = "wayland-miny";
// The desktop's background, which the shell draws once it is ready.
constexpr std::uint32_t Background = 0x303030;
// Where the pointer rests: over the lives label.
constexpr int ParkX = 1004;
constexpr int ParkY = 76;
// The side of a square that holds weston's pointer arrow.
constexpr int ArrowSide = 40;

// How many pixels of the square of ArrowSide at (Left, Top) differ from
// the background.
int DrawnOverBackground(const TRgbImage& Screen, int Left, int Top) {
    int Drawn = 0;
    for (int Y = Top; Y < Top + ArrowSide; ++Y)
        for (int X = Left; X < Left + ArrowSide; ++X)
            Drawn += !Close(Screen.At(X, Y), Background, 12);
    return Drawn;
}

} // namespace

TWestonDesktop::TWestonDesktop() {
    const std::string Config = X.File("weston.ini");
    std::ofstream(Config) << "[core]\nidle-time=0\n"
                             "[shell]\npanel-position=none\nbackground-color=0xff"
                          << std::hex << Background
                          << "\n"
                             "[input-method]\npath=\n";
    Compositor = std::make_unique<TChild>(TSpawn{
        {Weston(), "--config=" + Config, "--backend=x11-backend.so",
         "--width=" + std::to_string(TDesktop::ScreenWidth),
         "--height=" + std::to_string(TDesktop::ScreenHeight), std::string("--socket=") + Socket},
        X.Environment(),
        "",
        X.File("weston.log")});
    std::string Runtime;
    for (const std::string& Entry : X.Environment()) {
        if (Entry.starts_with("XDG_RUNTIME_DIR="))
            Runtime = Entry.substr(16);
        if (!Entry.starts_with("DISPLAY=") && !Entry.starts_with("QT_QPA_PLATFORM="))
            ClientEnv.push_back(Entry);
    }
    ClientEnv.push_back(std::string("WAYLAND_DISPLAY=") + Socket);
    ClientEnv.push_back("QT_QPA_PLATFORM=wayland");
    // A client that comes before the shell is ready may find the pointer
    // stuck in the corner.
    const bool Ready = Eventually([&] {
        return std::filesystem::exists(Runtime + "/" + Socket) &&
               Close(X.Capture().At(100, TDesktop::ScreenHeight - 100), Background, 12);
    });
    if (!Ready || !Compositor->Running())
        throw std::runtime_error("weston made no socket " + std::string(Socket) +
                                 " or drew no background of its shell; see " +
                                 X.File("weston.log"));
    // The screen checks read the output only once weston draws its pointer
    // where the X pointer is, and nowhere else.
    int AtCorner = 0;
    int AtPark = 0;
    const bool PointerKnown = Eventually([&] {
        ParkPointer();
        const TRgbImage Shown = Capture();
        AtCorner = DrawnOverBackground(Shown, 0, 0);
        AtPark = DrawnOverBackground(Shown, ParkX - ArrowSide / 2, ParkY - ArrowSide / 2);
        return AtCorner == 0 && AtPark > 0;
    });
    if (!PointerKnown)
        throw std::runtime_error("weston did not draw its pointer at " + std::to_string(ParkX) +
                                 "," + std::to_string(ParkY) + " alone: " + std::to_string(AtPark) +
                                 " pixels drawn there, " + std::to_string(AtCorner) +
                                 " at the output's top-left corner; see " + X.File("weston.log"));
}

TRgbImage TWestonDesktop::Capture() const {
    return Crop(X.Capture(), 0, 0, TDesktop::ScreenWidth, TDesktop::ScreenHeight);
}

void TWestonDesktop::ParkPointer() const {
    // Out to the column beside the output and back in: weston takes the
    // pointer's place from where it enters, and the pointer may stand at
    // the place already.
    X.Tool({Xdotool(), "mousemove", std::to_string(TDesktop::ScreenWidth), std::to_string(ParkY),
            "mousemove", std::to_string(ParkX), std::to_string(ParkY)});
}
