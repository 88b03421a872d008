#pragma once

#include <set>
#include <string>
#include <utility>

using TCell = std::pair<int, int>; // row and column, from 1

inline constexpr int BoardSize = 27;
inline constexpr int CellSize = 12;

// What the rules make of the program's own mine layout, the one its
// window description holds.
class TBoardModel {
  public:
    TBoardModel();

    bool Mine(TCell Cell) const;
    int FreeCells() const;
    // The picture an opened free cell shows: "<mines around>.jpg".
    std::string Opened(TCell Cell) const;
    // The free cells a left press on the free cell Cell opens while the
    // whole board is covered: all those joined to it side by side.
    std::set<TCell> Region(TCell Cell) const;

  private:
    bool Mines[BoardSize + 2][BoardSize + 2] = {}; // with a free ring round the board
};

// The centre of the cell on the screen.
inline int CellX(TCell Cell) {
    return (Cell.second - 1) * CellSize + CellSize / 2;
}
inline int CellY(TCell Cell) {
    return (Cell.first - 1) * CellSize + CellSize / 2;
}
