// Apart from BoardModel.h, whose names would meet the game's own.

#include "game/Layout.h"
#include "tests/support/RulesModel.h"

const Model::TBoard& ProgramBoard() {
    static const Model::TBoard Board(Model::TLines(MineLayout.begin(), MineLayout.end()));
    return Board;
}
