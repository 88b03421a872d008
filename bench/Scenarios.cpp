#include "bench/Scenarios.h"

#include "game/Board.h"
#include "toolkit/Application.h"
#include "toolkit/Testing.h"
#include "ui/Unit1.h"

#include <cstdlib>
#include <queue>
#include <unistd.h>

namespace Scenario {

namespace {

int X(TCell Cell) {
    return (Cell.second - 1) * CellWidth + CellWidth / 2;
}
int Y(TCell Cell) {
    return (Cell.first - 1) * CellHeight + CellHeight / 2;
}

String Tag(TCell Cell) {
    return IntToStr(Cell.first) + " " + IntToStr(Cell.second);
}

} // namespace

void StartWindow() {
    static const bool Started = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        if (chdir(MINY_PICTURES) != 0)
            std::abort();
        Application->Initialize();
        Application->OnShowReport = [](const TErrorReport& Report) {
            std::fprintf(stderr, "error: %s\n", Report.Text.c_str());
            std::abort();
        };
        return true;
    }();
    (void)Started;
    Application->CreateForm(Form1);
    Paint();
}

void CloseWindow() {
    delete Form1;
    Form1 = nullptr;
}

void Restart() {
    Form1->Button1->Click();
    Paint();
}

void Press(TCell Cell, bool Right) {
    Testing::Press(Form1, X(Cell), Y(Cell),
                   Right ? Testing::TPressButton::Right : Testing::TPressButton::Left);
    Paint();
}

void Paint() {
    Application->ProcessMessages();
}

std::vector<TCell> LargestRegion() {
    std::vector<TCell> Best;
    std::vector<bool> Seen(BoardSize * BoardSize, false);
    const auto Index = [](TCell C) { return (C.first - 1) * BoardSize + C.second - 1; };
    for (const TCell& Start : FreeCells()) {
        if (Seen[Index(Start)])
            continue;
        std::vector<TCell> Region;
        std::queue<TCell> Next;
        Next.push(Start);
        Seen[Index(Start)] = true;
        while (!Next.empty()) {
            const TCell C = Next.front();
            Next.pop();
            Region.push_back(C);
            for (const TCell& N : {TCell{C.first - 1, C.second}, TCell{C.first + 1, C.second},
                                   TCell{C.first, C.second - 1}, TCell{C.first, C.second + 1}}) {
                if (N.first < 1 || N.first > BoardSize || N.second < 1 || N.second > BoardSize ||
                    MineMap[N.first][N.second] || Seen[Index(N)])
                    continue;
                Seen[Index(N)] = true;
                Next.push(N);
            }
        }
        if (Region.size() > Best.size())
            Best = Region;
    }
    return Best;
}

static std::vector<TCell> CellsWhere(bool Mine) {
    std::vector<TCell> Cells;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            if (MineMap[Row][Column] == Mine)
                Cells.emplace_back(Row, Column);
    return Cells;
}

std::vector<TCell> Mines() {
    return CellsWhere(true);
}

std::vector<TCell> FreeCells() {
    return CellsWhere(false);
}

int MinesAround(TCell Cell) {
    int Count = 0;
    for (int Row = Cell.first - 1; Row <= Cell.first + 1; ++Row)
        for (int Column = Cell.second - 1; Column <= Cell.second + 1; ++Column)
            Count += Row >= 1 && Row <= BoardSize && Column >= 1 && Column <= BoardSize &&
                     TCell{Row, Column} != Cell && MineMap[Row][Column];
    return Count;
}

void OpenAllBut(TCell Last) {
    Restart();
    for (const TCell& Cell : FreeCells())
        if (Cell != Last && !CellImages[Cell.first][Cell.second]->Hint().empty())
            Press(Cell);
    Recover(Last);
}

void Recover(TCell Last) {
    // Opening the regions may have opened Last too.
    if (CellImages[Last.first][Last.second]->Hint().empty()) {
        CellImages[Last.first][Last.second]->SetHint(Tag(Last));
        CellsLeft += 1;
    }
    Lives = 10;
}

} // namespace Scenario

__attribute__((noinline)) void MeasuredStep(const std::function<void()>& Work) {
    Work();
}
