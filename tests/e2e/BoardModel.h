#pragma once

#include "tests/support/RulesModel.h"

using Model::BoardSize;
using Model::TCell;
using TBoardModel = Model::TBoard;

inline constexpr int CellSize = 12;

// What the rules make of the program's own mine layout.
const TBoardModel& ProgramBoard();

// The centre of the cell on the screen.
inline int CellX(TCell Cell) {
    return (Cell.second - 1) * CellSize + CellSize / 2;
}
inline int CellY(TCell Cell) {
    return (Cell.first - 1) * CellSize + CellSize / 2;
}
