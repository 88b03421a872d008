#pragma once

#include "BoardModel.h"
#include "Desktop.h"
#include "Pictures.h"
#include "Tools.h"
#include "tests/support/Design.h"
#include "tests/support/PictureFolder.h"

#include <functional>
#include <string>
#include <vector>

// Miny started on the desktop from WorkingFolder, through the Launcher's
// command when one is given (setpriv, to run it as another user), with its
// main window found by its WM_CLASS (Wine's is the program's file name in
// lower case); stopped when this object goes unless it ended before.
class TRunningGame {
  public:
    TRunningGame(const TDesktop& Desktop, const std::string& WorkingFolder,
                 const std::string& Executable = MinyExecutable,
                 const std::vector<std::string>& Launcher = {},
                 const std::string& WindowClass = MinyWindowClass);

    TWindow Window() const { return Main; }
    TChild& Process() { return Child; }
    // What the program wrote to its standard output and error.
    std::string Log() const;

    // Left (1) or right (3) presses on the cells, in order.
    void Press(const std::vector<TCell>& Cells, int Button = 1) const;
    // Waits until the main window has the keyboard focus, at most 10 s.
    bool Focused() const;
    // Once the main window has the focus, Tab from the restart button to the
    // quit button and Space, as a player quits; the program's end status
    // ("exit 0"), or what went wrong.
    std::string QuitFromTheKeyboard();

  private:
    const TDesktop& Desktop;
    std::string LogFile;
    TChild Child;
    TWindow Main = 0;
};

// What each cell should show: a picture's name or "teal".
using TExpectedBoard = std::function<std::string(TCell)>;

// The same picture, or "teal", on every cell.
TExpectedBoard Everywhere(const std::string& Picture);

// A game in play: the cells of Opened open, the flags set and the mines of
// Hit hit, the rest covered.
TExpectedBoard Played(const TBoardModel& Model, const std::set<TCell>& Opened,
                      const std::set<TCell>& Flags = {}, const std::set<TCell>& Hit = {});

// "" when every cell shows what Expected says, told apart by Pictures, else
// the first differences.
std::string BoardDifferences(const TRgbImage& Screen, const TExpectedBoard& Expected,
                             const TPictures& Pictures = TPictures::Real());

// Captures the screen until the board shows Expected, at most Timeout;
// gives the last differences ("" once it does), followed by whether the
// board is right 20 s later, and leaves the last capture in Screen.
std::string WaitForBoard(const TDesktop& Desktop, const TExpectedBoard& Expected, TRgbImage& Screen,
                         const TPictures& Pictures = TPictures::Real(),
                         std::chrono::milliseconds Timeout = 10s);
// The same for a window scaled by Ratio onto the screen: each capture is
// read as the window's own pixels, and Screen holds those.
std::string WaitForBoard(const TDesktop& Desktop, double Ratio, const TExpectedBoard& Expected,
                         TRgbImage& Screen);

// Captures the screen until two captures in a row are alike, at most 10 s,
// and gives the last: a window whose parts paint one after another (the
// board, each native button, the focus frame once the window is active)
// is then done.
TRgbImage SettledScreen(const TDesktop& Desktop);

// Where a control stands once the window is created, in the window's
// pixels.
struct TBox {
    int Left, Top, Width, Height;
    bool Button; // filled all over; a label only where it writes

    bool Contains(int X, int Y) const {
        return X >= Left && X < Left + Width && Y >= Top && Y < Top + Height;
    }
    int CentreX() const { return Left + Width / 2; }
    int CentreY() const { return Top + Height / 2; }
};

constexpr TBox ButtonBox(Design::TRectangle Button) {
    return {Button.Left, Button.Top, Button.Width, Button.Height, true};
}
inline constexpr TBox RestartButtonBox = ButtonBox(Design::RestartButton);
inline constexpr TBox QuitButtonBox = ButtonBox(Design::QuitButton);

// "" when the cells-left and lives labels and the restart and quit buttons
// stand in their places on teal and nothing else but the board covers the
// teal, else what is wrong.
std::string ControlsDifferences(const TRgbImage& Screen);

// The strips of the screen the lives and cells-left labels write on.
TRgbImage LivesLabelArea(const TRgbImage& Screen);
TRgbImage CellsLeftLabelArea(const TRgbImage& Screen);

// The text of the message box, as Ctrl+C copies it once a press on its
// first line of text gave its label the focus; a text copied before is
// never taken for it.
std::string MessageBoxText(const TDesktop& Desktop, TWindow Box);

// Saves the board and the controls as <Name>.png into the folder that
// MINY_SCREENSHOTS names, when it is set.
void SaveScreenshot(const TDesktop& Desktop, const TRgbImage& Screen, const std::string& Name);
