/*
 * Sets up a game: ReadLayout fills MineMap and must run before Restart, whose NewGame call counts
 * the free cells from it.
 */
#include "game/Game.h"

#include "game/Texts.h"

void TGame::ReadLayout(const TLayout& Layout) {
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            MineMap[Row][Column] = LayoutHasMine(Layout, Row, Column);
}

void TGame::NewGame() {
    Lives = 10;
    CellsLeft = 0;
    // With no layout read, MineMap is all false and the count comes to 27 * 27 = 729.
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            if (!MineMap[Row][Column])
                ++CellsLeft;
    View.SetLivesText(IntToStr(Lives) + LivesSuffix);
    View.SetCellsLeftText(IntToStr(CellsLeft) + CellsSuffix);
}

void TGame::Restart() {
    FlagMap.Fill(false);
    NewGame();
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            View.PlaceCell({Row, Column});
            // Set before the picture loads, so a cell whose load fails still takes presses.
            Covered[Row][Column] = true;
            View.ShowPicture({Row, Column}, CoveredPicture);
        }
}
