#pragma once

#include "tests/support/Design.h"
#include "tests/support/RulesModel.h"

using Model::BoardSize;
using Model::TCell;
using TBoardModel = Model::TBoard;

using Design::CellSize;

// What the rules make of the program's own mine layout.
const TBoardModel& ProgramBoard();

// The centre of the cell on the screen.
inline int CellX(TCell Cell) {
    return Design::CellLeft(Cell.second) + CellSize / 2;
}
inline int CellY(TCell Cell) {
    return Design::CellTop(Cell.first) + CellSize / 2;
}
