/*
 * Builds the form and starts and restarts the game, whose mine, flag and image tables live outside
 * the form. The constructor fills the memo with the layout text; FormCreate later turns that text
 * into mines, makes one image per cell and starts play. Presses on cells are handed straight to
 * CellPress.
 */
#include "ui/Unit1.h"

#include "game/Board.h"
#include "game/Layout.h"
#include "game/NewGame.h"
#include "game/Press.h"
#include "toolkit/Application.h"
#include "ui/Unit1Description.h"

TForm1* Form1 = nullptr;

namespace {

template <class TControlClass>
void Apply(TForm1& Form, TControlClass& Control, const TControlDescription& Design) {
    Control.SetBounds(Design.Left, Design.Top, Design.Width, Design.Height);
    Control.SetFont(Design.Font);
    Control.SetParent(&Form);
}

void ApplyButton(TForm1& Form, TButton& Button, const TControlDescription& Design) {
    Apply(Form, Button, Design);
    Button.SetCaption(Design.Caption);
    Button.SetTabOrder(Design.TabOrder);
    Button.OnClick = [&Form, Handler = Design.OnClick](TObject* Sender) {
        (Form.*Handler)(Sender);
    };
}

void ApplyLabel(TForm1& Form, TLabel& Label, const TControlDescription& Design) {
    Apply(Form, Label, Design);
    Label.SetCaption(Design.Caption);
}

} // namespace

TForm1::TForm1(TComponent* Owner)
    : TForm(Owner), Button1(new TButton(this)), Label1(new TLabel(this)), Label2(new TLabel(this)),
      Button2(new TButton(this)), Memo1(new TMemo(this)) {
    const TForm1Description& Design = Form1Description();
    SetCaption(Design.Caption);
    SetClientSize(Design.ClientWidth, Design.ClientHeight);
    SetColor(Design.Color);
    SetFont(Design.Font);
    ApplyButton(*this, *Button1, Design.Button1);
    ApplyLabel(*this, *Label1, Design.Label1);
    ApplyLabel(*this, *Label2, Design.Label2);
    ApplyButton(*this, *Button2, Design.Button2);
    Apply(*this, *Memo1, Design.Memo1);
    Memo1->SetWordWrap(Design.Memo1WordWrap);
    Memo1->SetTabOrder(Design.Memo1.TabOrder);
    Memo1->Lines()->Assign(Design.Memo1Lines);
    // This only stores the handler. When it runs, the memo must already hold its lines, and Form1
    // must point at this form, because PlaceCells uses it as the images' parent.
    OnCreate = [this, Handler = Design.OnCreate](TObject* Sender) { (this->*Handler)(Sender); };
    GameLabels = {Label1, Label2};
}

void TForm1::FormCreate(TObject*) {
    Memo1->Hide();
    // The design puts these four at left 48, but the cells are laid out from the form's left edge,
    // so they move right to leave room.
    Button1->SetLeft(1000);
    Button2->SetLeft(1000);
    Label1->SetLeft(1000);
    Label2->SetLeft(1000);
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            // Hiding the memo leaves its lines in place, so the layout can still be read from it
            // here.
            MineMap[Row][Column] = LayoutHasMine(*Memo1->Lines(), Row, Column);
            CellImages[Row][Column] = new TImage(this);
            FlagMap[Row][Column] = false;
        }
    SetBorderStyle(bsNone);
    ShowWindowAsync(Handle(), SW_SHOWMAXIMIZED);
    NewGame();
    PlaceCells();
}

void TForm1::ImageClick(TObject* Sender, TMouseButton Button, TShiftState, int, int) {
    CellPress(Sender, Button);
}

void TForm1::Button1Click(TObject*) {
    // A restart clears just the flags here; the memo is not read again, and PlaceCells reuses the
    // images FormCreate made.
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            FlagMap[Row][Column] = false;
    NewGame();
    PlaceCells();
}

void TForm1::Button2Click(TObject*) {
    Application->Terminate();
}
