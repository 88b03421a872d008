#pragma once

#include "Process.h"
#include "RgbImage.h"
#include "tests/support/Eventually.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

using TWindow = unsigned long;

struct TGeometry {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Viewable = false;
};

struct TPress {
    int X;
    int Y;
    int Button; // 1 left, 3 right
};

// A private X server (Xvfb on the first free display from :100), 1600 ×
// 1000 unless told, with openbox on it when asked, and the X tools that look
// at it and drive it like a player. Everything it starts stops when it goes.
class TDesktop {
  public:
    explicit TDesktop(bool WithWindowManager, int Width = ScreenWidth, int Height = ScreenHeight);

    static constexpr int ScreenWidth = 1600;
    static constexpr int ScreenHeight = 1000;

    // The environment for every program on this desktop: its display, a home
    // and runtime folder of its own, Qt on X11 in the Fusion style (whose
    // message box text can be selected and copied).
    const std::vector<std::string>& Environment() const { return Env; }
    // The environment for the X tools that look at the desktop and drive it.
    const std::vector<std::string>& ToolEnvironment() const { return ToolEnv; }
    std::string File(const std::string& Name) const { return Folder.File(Name); }

    TRgbImage Capture() const;

    // Every window of the WM_CLASS, shown or not, oldest first.
    std::vector<TWindow> AllWindowsOfClass(const std::string& Class) const;
    // The visible windows of the exact title.
    std::vector<TWindow> WindowsNamed(const std::string& Title) const;

    TGeometry Geometry(TWindow Window) const;
    // Every window of the class, shown or not, for a failure's report.
    std::string Describe(const std::string& Class) const;
    // The value xprop prints for the property, "" when the window lacks it.
    std::string Property(TWindow Window, const std::string& Name) const;
    TWindow Focus() const;

    // The presses go out in one go, in order.
    void Press(const std::vector<TPress>& Presses) const;
    void Key(const std::string& Keys) const;

    // The text on the CLIPBOARD selection, "" when nobody holds it.
    std::string Clipboard() const;

    std::string Tool(const std::vector<std::string>& Arguments) const {
        return RunChecked(Arguments, ToolEnv);
    }

  private:
    void StartServer(int Width, int Height);
    void StartWindowManager();

    TTempFolder Folder;
    std::vector<std::string> Env;
    // The same in a UTF-8 locale, for the X tools: they turn window names
    // and the clipboard's text to and from the locale's characters, and the
    // caller's may have none beyond ASCII.
    std::vector<std::string> ToolEnv;
    std::unique_ptr<TChild> Server;
    std::unique_ptr<TChild> WindowManager;
};

// Conditions here run the X tools: the 50 ms between calls spares a busy
// machine.
using Support::Eventually;
