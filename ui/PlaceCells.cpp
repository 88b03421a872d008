/*
 * Lays the existing cell images out as a grid from the form's top left corner, hooks up their
 * mouse presses and shows each one covered; Form1 and the images must be set before it runs.
 */
#include "game/Board.h"
#include "ui/Unit1.h"

void PlaceCells() {
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            TImage* Cell = CellImages[Row][Column];
            Cell->SetAutoSize(false);
            Cell->SetProportional(true);
            Cell->SetWidth(CellWidth);
            Cell->SetHeight(CellHeight);
            Cell->SetTop((Row - 1) * CellHeight);
            Cell->SetLeft((Column - 1) * CellWidth);
            Cell->SetParent(Form1);
            Cell->OnMouseDown = [](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                   int Y) { Form1->ImageClick(Sender, Button, Shift, X, Y); };
            // Row and column count from 1 with a space between, so row 2, column 3 gives "2 3".
            Cell->SetHint(IntToStr(Row) + " " + IntToStr(Column));
            ShowPicture(Row, Column, CoveredPicture);
        }
}
