#pragma once

#include "Desktop.h"

#include <memory>
#include <string>
#include <vector>

// A Wayland desktop: weston with its X11 back end on a private Xvfb, its one
// output of TDesktop's screen size at the X screen's top-left corner and no
// panel, so that a maximized window covers the whole output. The X screen
// is one column wider than the output: weston's X11 back end places its
// pointer where the X pointer enters its window and moves it from there by
// the X pointer's motions only, so an entry that weston missed (its window
// mapped under the pointer before it listened) leaves its pointer drawn at
// the output's top-left corner for good. A move out to that column and back
// in tells weston again where the pointer is. The X tools of the desktop
// read the screen and drive the mouse and keyboard, which weston passes on
// to its clients.
class TWestonDesktop {
  public:
    TWestonDesktop();

    const TDesktop& Screen() const { return X; }
    // The output as it shows, without the X screen's column beside it.
    TRgbImage Capture() const;
    // The environment of a Wayland client: no X display, Qt on Wayland.
    const std::vector<std::string>& ClientEnvironment() const { return ClientEnv; }
    // Moves the pointer, which weston draws into its output, over the lives
    // label, where the screen checks leave room for it, entering the output
    // from outside.
    void ParkPointer() const;

  private:
    TDesktop X{false, TDesktop::ScreenWidth + 1, TDesktop::ScreenHeight};
    std::unique_ptr<TChild> Compositor;
    std::vector<std::string> ClientEnv;
};
