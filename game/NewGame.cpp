/*
 * Starts the counters of a game over; MineMap must be filled before, since the free cells are
 * counted from it here.
 */
#include "game/NewGame.h"

#include "game/Board.h"

void NewGame() {
    CellWidth = 12;
    CellHeight = 12;
    Lives = 10;
    CellsLeft = 0;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            if (!MineMap[Row][Column])
                ++CellsLeft;
    GameLabels.Label1->SetCaption(IntToStr(Lives) + LivesSuffix);
    GameLabels.Label2->SetCaption(IntToStr(CellsLeft) + CellsSuffix);
}
