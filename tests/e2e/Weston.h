#pragma once

#include "Desktop.h"

#include <memory>
#include <string>
#include <vector>

// A Wayland desktop: weston with its X11 back end on a private Xvfb, its one
// output as large as the X screen at the screen's top-left corner and no
// panel, so that a maximized window covers the whole X screen. The X tools
// of the desktop read the screen and drive the mouse and keyboard, which
// weston passes on to its clients.
class TWestonDesktop {
  public:
    TWestonDesktop();

    const TDesktop& Screen() const { return X; }
    // The environment of a Wayland client: no X display, Qt on Wayland.
    const std::vector<std::string>& ClientEnvironment() const { return ClientEnv; }
    // Moves the pointer, which weston draws into its output, over the lives
    // label, where the screen checks leave room for it.
    void ParkPointer() const;

  private:
    TDesktop X{false};
    std::unique_ptr<TChild> Compositor;
    std::vector<std::string> ClientEnv;
};
