#pragma once

#include "game/Game.h"
#include "toolkit/Button.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"

// The main window: the board, the two counters, restart and end. It shows
// what the game asks for.
class TMainWindow : public TForm, private TBoardView {
  public:
    explicit TMainWindow(TComponent* Owner);

    TButton* RestartButton;
    TLabel* LivesLabel; // lives, or the end of the game
    TLabel* CellsLeftLabel;
    TButton* QuitButton;
    TBoardTable<TImage*> CellImages; // one per cell, made at creation; owned by the window
    TGame Game;

    void FormCreate(TObject* Sender);
    // A press on Cell's image, Sender, which PlaceCell bound to Cell.
    void CellMouseDown(TCellPos Cell, TObject* Sender, TMouseButton Button, TShiftState Shift,
                       int X, int Y);
    void RestartClick(TObject* Sender);
    void QuitClick(TObject* Sender);

  private:
    void PlaceCell(TCellPos Cell) override;
    void ShowPicture(TCellPos Cell, const String& FileName) override;
    void SetLivesText(const String& Text) override;
    void SetCellsLeftText(const String& Text) override;
};

extern TMainWindow* MainWindow;
