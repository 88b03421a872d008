#pragma once

#include "game/Board.h"
#include "game/BoardView.h"
#include "game/Layout.h"

// The mouse buttons a press on a cell may come from.
enum class TCellButton { Left, Right, Middle };

// The one game on the board: its state and the moves. What the player sees
// changes only through the view, in the order the moves make the changes.
class TGame {
  public:
    explicit TGame(TBoardView& View) : View(View) {}

    TBoardTable<bool> MineMap; // true where the layout has a mine; set once
    TBoardTable<bool> FlagMap; // true where the player set a flag
    TBoardTable<bool> Covered; // true while the cell takes presses: placed and not opened
    int Lives = 0;             // lives left, 10 at the start, never below 0
    int CellsLeft = 0;         // free cells not yet opened

    void ReadLayout(const TLayout& Layout);
    // Ten lives, the free cells counted anew, both texts written; the flags,
    // the covered cells and the pictures stay as they are.
    void NewGame();
    // The game from its beginning on the layout read, at the start and on
    // every restart: the flags cleared, NewGame, then in row order each cell
    // placed, covered and showing the covered picture. A failing picture
    // ends it at that cell; the later cells keep what they had.
    void Restart();

    // What a press of Button on the cell does. A failing picture ends the
    // press where it failed.
    void Press(TCellPos Cell, TCellButton Button);

  private:
    // Opens the covered free cell and, through its sides, the whole region
    // of covered free cells joined to it.
    void OpenCell(int Row, int Column);
    int MinesAround(int Row, int Column) const;
    void HitMine(TCellPos Cell);
    void LeftPress(TCellPos Cell);
    void RightPress(TCellPos Cell);
    void ShowFinalBoard();

    TBoardView& View;
};
