#include "Weston.h"

#include "Tools.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

constexpr const char* Socket = "wayland-miny";
// The desktop's background, which the shell draws once it is ready.
constexpr std::uint32_t Background = 0x303030;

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
}

void TWestonDesktop::ParkPointer() const {
    // Two moves: weston learns of the pointer only from a motion, and the
    // pointer may stand at the place already.
    X.Tool({Xdotool(), "mousemove", "1003", "76", "mousemove", "1004", "76"});
}
