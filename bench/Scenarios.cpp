/*
 * Drives the main window for the benchmarks: a cell becomes a point in the window, is pressed
 * there, and the paint is waited for. What the board holds comes from a rules model built from
 * MineLayout, so those questions need no window. StartWindow must come before any step that uses
 * MainWindow.
 */
#include "bench/Scenarios.h"

#include "tests/support/RulesModel.h"
#include "toolkit/Application.h"
#include "toolkit/Testing.h"
#include "ui/MainWindow.h"

#include <cstdlib>

namespace Scenario {

namespace {

constexpr int CellSize = 12;

// Rows and columns count from 1, and the point is the cell's middle: column 3 gives 2 * 12 + 6 =
// 30.
int X(TCell Cell) {
    return (Cell.second - 1) * CellSize + CellSize / 2;
}
int Y(TCell Cell) {
    return (Cell.first - 1) * CellSize + CellSize / 2;
}

const Model::TBoard& Board() {
    static const Model::TBoard Program(Model::TLines(MineLayout.begin(), MineLayout.end()));
    return Program;
}

} // namespace

void StartWindow() {
    static const bool Started = [] {
        // The final 0 keeps a platform already set in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        Application->Initialize();
        Application->OnShowReport = [](const TErrorReport& Report) {
            std::fprintf(stderr, "error: %s\n", Report.Text.c_str());
            std::abort();
        };
        return true;
    }();
    (void)Started;
    Application->CreateForm(MainWindow);
    Paint();
}

void CloseWindow() {
    delete MainWindow;
    MainWindow = nullptr;
}

void Restart() {
    MainWindow->RestartButton->Click();
    Paint();
}

void Press(TCell Cell, bool Right) {
    Testing::Press(MainWindow, X(Cell), Y(Cell),
                   Right ? Testing::TPressButton::Right : Testing::TPressButton::Left);
    Paint();
}

void Paint() {
    Application->ProcessMessages();
    Testing::WaitForPictures();
}

std::vector<TCell> LargestRegion() {
    std::set<TCell> Best, Seen;
    // Cells of a region already walked are skipped; on a tie the first region found stays.
    for (const TCell& Start : FreeCells())
        if (!Seen.count(Start)) {
            std::set<TCell> Region = Board().Region(Start);
            Seen.insert(Region.begin(), Region.end());
            if (Region.size() > Best.size())
                Best = std::move(Region);
        }
    return {Best.begin(), Best.end()};
}

std::vector<TCell> Mines() {
    return Board().Cells(true);
}

std::vector<TCell> FreeCells() {
    return Board().Cells(false);
}

int MinesAround(TCell Cell) {
    return Board().MinesAround(Cell);
}

void OpenAllBut(TCell Last) {
    Restart();
    for (const TCell& Cell : FreeCells())
        if (Cell != Last && MainWindow->Game.Covered[Cell.first][Cell.second])
            Press(Cell);
    Recover(Last);
}

void Recover(TCell Last) {
    TGame& Game = MainWindow->Game;
    // Opening the regions may have opened Last too.
    if (!Game.Covered[Last.first][Last.second]) {
        Game.Covered[Last.first][Last.second] = true;
        Game.CellsLeft += 1;
    }
    Game.Lives = 10;
}

} // namespace Scenario

// Inlined, it would leave callgrind no function of this name to toggle on.
__attribute__((noinline)) void MeasuredStep(const std::function<void()>& Work) {
    Work();
}
