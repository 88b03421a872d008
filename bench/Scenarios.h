#pragma once

#include <functional>
#include <utility>
#include <vector>

// The real main window over the real pictures, which it reads from the
// current directory as the game does, on the offscreen platform.
namespace Scenario {

using TCell = std::pair<int, int>; // row, column

// Starts the application once and the window anew; its first frame is
// painted before this returns.
void StartWindow();
void CloseWindow();
// Restarts the game as the restart button does, and paints.
void Restart();

// A press of the left (or right) button on the cell, then the paint that
// follows it.
void Press(TCell Cell, bool Right = false);
void Paint();

// The cells of the largest region of free cells joined side by side.
std::vector<TCell> LargestRegion();
std::vector<TCell> Mines();
std::vector<TCell> FreeCells();
int MinesAround(TCell Cell);

// Opens every free cell but Last, leaving one free cell to win with.
void OpenAllBut(TCell Last);
// Covers Last again, as if the board's last free cell were still closed.
void Recover(TCell Last);

} // namespace Scenario

// Runs the measured work; callgrind counts instructions inside it only
// (valgrind --toggle-collect=MeasuredStep*).
void MeasuredStep(const std::function<void()>& Work);
