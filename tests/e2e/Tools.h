#pragma once

#include <stdexcept>
#include <string>

// A program the tests drive, found by CMake, and the Debian package that
// holds it.
struct TTool {
    const char* Path;
    const char* Package;

    std::string operator()() const {
        const std::string Found = Path;
        if (Found.empty() || Found.ends_with("NOTFOUND"))
            throw std::runtime_error(std::string("the end-to-end tests need the Debian package ") +
                                     Package);
        return Found;
    }
};

inline constexpr TTool Xvfb{MINY_XVFB, "xvfb"};
inline constexpr TTool Openbox{MINY_OPENBOX, "openbox"};
inline constexpr TTool Xdotool{MINY_XDOTOOL, "xdotool"};
inline constexpr TTool Xwininfo{MINY_XWININFO, "x11-utils"};
inline constexpr TTool Xprop{MINY_XPROP, "x11-utils"};
inline constexpr TTool Import{MINY_IMPORT, "imagemagick"};
inline constexpr TTool Convert{MINY_CONVERT, "imagemagick"};
inline constexpr TTool Zbarimg{MINY_ZBARIMG, "zbar-tools"};
inline constexpr TTool Xclip{MINY_XCLIP, "xclip"};
inline constexpr TTool Weston{MINY_WESTON, "weston"};

// The game as built, the program that starts it ("" when it starts by
// itself), the WM_CLASS of its windows, and the folder of its real cell
// pictures.
inline const std::string MinyExecutable = MINY_EXECUTABLE;
inline const std::string MinyRunner = MINY_RUNNER;
inline const std::string MinyWindowClass = MINY_WINDOW_CLASS;
inline const std::string PicturesFolder = MINY_PICTURES;
// Waits until the window manager on the display manages new windows.
inline const std::string WindowManagerReady = MINY_WM_READY;
