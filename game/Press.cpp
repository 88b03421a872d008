#include "game/Game.h"

#include "game/Texts.h"

int TGame::MinesAround(int Row, int Column) const {
    int Count = 0;
    for (int R = Row - 1; R <= Row + 1; ++R)
        for (int C = Column - 1; C <= Column + 1; ++C)
            if ((R != Row || C != Column) && R >= 1 && R <= BoardSize && C >= 1 && C <= BoardSize &&
                MineMap[R][C])
                ++Count;
    return Count;
}

// The cell is opened before its picture loads and counted after, so that a
// failed load leaves a cell that takes no press but still counts as left.
void TGame::OpenCell(int Row, int Column) {
    const int Count = MinesAround(Row, Column);
    Covered[Row][Column] = false;
    View.ShowPicture({Row, Column}, CountPicture(Count));
    CellsLeft -= 1;
    View.SetCellsLeftText(IntToStr(CellsLeft) + CellsSuffix);
    const auto SpreadTo = [this](int R, int C) {
        if (!MineMap[R][C] && Covered[R][C])
            OpenCell(R, C);
    };
    if (Row != 1)
        SpreadTo(Row - 1, Column);
    if (Row != BoardSize)
        SpreadTo(Row + 1, Column);
    if (Column != 1)
        SpreadTo(Row, Column - 1);
    if (Column != BoardSize)
        SpreadTo(Row, Column + 1);
}

void TGame::HitMine(TCellPos Cell) {
    Lives -= 1;
    View.SetLivesText(IntToStr(Lives) + LivesSuffix);
    Covered[Cell] = false;
    View.ShowPicture(Cell, MinePicture);
}

// Once every free cell is open the whole board is uncovered, flags or not.
void TGame::ShowFinalBoard() {
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            View.ShowPicture({Row, Column}, MineMap[Row][Column] ? MinePicture : CountPicture(0));
}

void TGame::LeftPress(TCellPos Cell) {
    if (!FlagMap[Cell]) {
        if (MineMap[Cell])
            HitMine(Cell);
        else
            OpenCell(Cell.Row, Cell.Column);
    }
    if (Lives == 0)
        View.SetLivesText(LostText);
    if (CellsLeft == 0) {
        View.SetLivesText(WonText);
        ShowFinalBoard();
    }
}

// The flag changes only after its picture loaded, so a failed load keeps
// the board and the map in step.
void TGame::RightPress(TCellPos Cell) {
    const bool Flagged = FlagMap[Cell];
    View.ShowPicture(Cell, Flagged ? CoveredPicture : FlagPicture);
    FlagMap[Cell] = !Flagged;
}

void TGame::Press(TCellPos Cell, TCellButton Button) {
    if (Button == TCellButton::Middle || Lives == 0 || !Covered[Cell])
        return;
    if (Button == TCellButton::Left)
        LeftPress(Cell);
    else
        RightPress(Cell);
}
