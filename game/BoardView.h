#pragma once

#include "game/Board.h"
#include "toolkit/Text.h"

// What the rules ask the window to show. Each call completes before it
// returns; one that fails raises the window's error, which ends the rule
// that called it there, with what was done before kept.
class TBoardView {
  public:
    virtual ~TBoardView() = default;

    // Puts the cell on the board in its square, sending its presses to the
    // game; the same on every call. Its picture comes after.
    virtual void PlaceCell(TCellPos Cell) = 0;

    // Shows the picture file FileName, read anew from the picture folder, on
    // the cell from the next repaint on; on failure the cell keeps what it
    // showed.
    virtual void ShowPicture(TCellPos Cell, const String& FileName) = 0;
    virtual void SetLivesText(const String& Text) = 0;
    virtual void SetCellsLeftText(const String& Text) = 0;
};
