#include "game/Press.h"

#include "game/Board.h"

namespace {

struct TCell {
    int Row;
    int Column;
};

// A covered cell's tag is "<row> <column>"; a malformed one raises
// EConvertError from StrToInt.
TCell ParseTag(const String& Tag) {
    const auto Blank = Tag.find(' ');
    const String After = Blank == String::npos ? String() : Tag.substr(Blank + 1);
    return {StrToInt(Tag.substr(0, Blank)), StrToInt(After)};
}

int MinesAround(int Row, int Column) {
    int Count = 0;
    for (int R = Row - 1; R <= Row + 1; ++R)
        for (int C = Column - 1; C <= Column + 1; ++C)
            if ((R != Row || C != Column) && R >= 1 && R <= BoardSize && C >= 1 && C <= BoardSize &&
                MineMap[R][C])
                ++Count;
    return Count;
}

void SpreadTo(int Row, int Column) {
    if (!MineMap[Row][Column] && !CellImages[Row][Column]->Hint().empty())
        OpenCell(Row, Column);
}

void HitMine(int Row, int Column) {
    Lives -= 1;
    GameLabels.Label1->SetCaption(IntToStr(Lives) + LivesSuffix);
    CellImages[Row][Column]->SetHint(String());
    ShowPicture(Row, Column, MinePicture);
}

// Once every free cell is open the whole board is uncovered, flags or not.
void ShowFinalBoard() {
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            ShowPicture(Row, Column, MineMap[Row][Column] ? MinePicture : CountPicture(0));
}

void LeftPress(TCell Cell) {
    if (!FlagMap[Cell.Row][Cell.Column]) {
        if (MineMap[Cell.Row][Cell.Column])
            HitMine(Cell.Row, Cell.Column);
        else
            OpenCell(Cell.Row, Cell.Column);
    }
    if (Lives == 0)
        GameLabels.Label1->SetCaption(LostText);
    if (CellsLeft == 0) {
        GameLabels.Label1->SetCaption(WonText);
        ShowFinalBoard();
    }
}

// The flag changes only after its picture loaded, so a failed load keeps
// the board and the map in step.
void RightPress(TCell Cell) {
    auto Flag = FlagMap[Cell.Row];
    if (Flag[Cell.Column]) {
        ShowPicture(Cell.Row, Cell.Column, CoveredPicture);
        Flag[Cell.Column] = false;
    } else {
        ShowPicture(Cell.Row, Cell.Column, FlagPicture);
        Flag[Cell.Column] = true;
    }
}

} // namespace

void OpenCell(int Row, int Column) {
    const int Count = MinesAround(Row, Column);
    CellImages[Row][Column]->SetHint(String());
    ShowPicture(Row, Column, CountPicture(Count));
    CellsLeft -= 1;
    GameLabels.Label2->SetCaption(IntToStr(CellsLeft) + CellsSuffix);
    if (Row != 1)
        SpreadTo(Row - 1, Column);
    if (Row != BoardSize)
        SpreadTo(Row + 1, Column);
    if (Column != 1)
        SpreadTo(Row, Column - 1);
    if (Column != BoardSize)
        SpreadTo(Row, Column + 1);
}

void CellPress(TObject* Sender, TMouseButton Button) {
    const String Tag = As<TImage>(Sender)->Hint();
    if (Button == mbMiddle || Lives == 0 || Tag.empty())
        return;
    const TCell Cell = ParseTag(Tag);
    if (Button == mbLeft)
        LeftPress(Cell);
    else
        RightPress(Cell);
}
