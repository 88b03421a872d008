#pragma once

#include "toolkit/Button.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Memo.h"

// The main window: the board, the two counters, restart and end.
class TForm1 : public TForm {
  public:
    explicit TForm1(TComponent* Owner);

    TButton* Button1; // start again
    TLabel* Label1;   // lives, or the end of the game
    TLabel* Label2;   // free cells left
    TButton* Button2; // end
    TMemo* Memo1;     // holds the mine layout; never shown

    void FormCreate(TObject* Sender);
    void ImageClick(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
};

extern TForm1* Form1;

// Places every cell on the board and covers it; reuses the same images.
void PlaceCells();
