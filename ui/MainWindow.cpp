#include "ui/MainWindow.h"

#include "toolkit/Application.h"
#include "ui/MainWindowDescription.h"

TMainWindow* MainWindow = nullptr;

namespace {

template <class TControlClass>
void Apply(TMainWindow& Form, TControlClass& Control, const TControlDescription& Design) {
    Control.SetBounds(Design.Left, Design.Top, Design.Width, Design.Height);
    Control.SetFont(Design.Font);
    Control.SetParent(&Form);
}

void ApplyButton(TMainWindow& Form, TButton& Button, const TControlDescription& Design) {
    Apply(Form, Button, Design);
    Button.SetCaption(Design.Caption);
    Button.SetTabOrder(Design.TabOrder);
    // The member pointer is copied but the form is held by reference, so the form has to outlive
    // the button's last click.
    Button.OnClick = [&Form, Handler = Design.OnClick](TObject* Sender) {
        (Form.*Handler)(Sender);
    };
}

void ApplyLabel(TMainWindow& Form, TLabel& Label, const TControlDescription& Design) {
    Apply(Form, Label, Design);
    Label.SetCaption(Design.Caption);
}

TCellButton ToCellButton(TMouseButton Button) {
    switch (Button) {
    case mbLeft:
        return TCellButton::Left;
    case mbRight:
        return TCellButton::Right;
    default:
        return TCellButton::Middle;
    }
}

} // namespace

TMainWindow::TMainWindow(TComponent* Owner)
    : TForm(Owner), RestartButton(new TButton(this)), LivesLabel(new TLabel(this)),
      CellsLeftLabel(new TLabel(this)), QuitButton(new TButton(this)), Game(*this) {
    const TMainWindowDescription& Design = MainWindowDescription();
    SetClientSize(Design.ClientWidth, Design.ClientHeight);
    SetColor(Design.Color);
    SetFont(Design.Font);
    ApplyButton(*this, *RestartButton, Design.RestartButton);
    ApplyLabel(*this, *LivesLabel, Design.LivesLabel);
    ApplyLabel(*this, *CellsLeftLabel, Design.CellsLeftLabel);
    ApplyButton(*this, *QuitButton, Design.QuitButton);
    OnCreate = [this, Handler = Design.OnCreate](TObject* Sender) { (this->*Handler)(Sender); };
}

void TMainWindow::FormCreate(TObject*) {
    Game.ReadLayout(MineLayout);
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            CellImages[Row][Column] = new TImage(this);
    SetBorderStyle(bsNone);
    ShowWindowAsync(Handle(), SW_SHOWMAXIMIZED);
    Game.Restart();
}

// The sender is converted for every button, so that any object but an
// image raises before the press is taken.
void TMainWindow::CellMouseDown(TCellPos Cell, TObject* Sender, TMouseButton Button, TShiftState,
                                int, int) {
    As<TImage>(Sender);
    Game.Press(Cell, ToCellButton(Button));
}

void TMainWindow::RestartClick(TObject*) {
    Game.Restart();
}

void TMainWindow::QuitClick(TObject*) {
    Application->Terminate();
}

void TMainWindow::PlaceCell(TCellPos Cell) {
    const int Size = MainWindowDescription().CellSize;
    TImage* Image = CellImages[Cell];
    Image->SetAutoSize(false);
    Image->SetProportional(true);
    Image->SetBounds((Cell.Column - 1) * Size, (Cell.Row - 1) * Size, Size, Size);
    Image->SetParent(this);
    // The cell and the window together fit in the handler's own storage:
    // neither binding it nor the copy a press makes allocates.
    Image->OnMouseDown = [this, Cell](auto... Event) { CellMouseDown(Cell, Event...); };
}

// The name is opened in the current directory as it is at the load; the
// full path is built only for the error of a load that fails, since reading
// the current directory costs a third of a load's open, read and close.
void TMainWindow::ShowPicture(TCellPos Cell, const String& FileName) {
    CellImages[Cell]->Picture()->LoadFromFile(FileName);
}

void TMainWindow::SetLivesText(const String& Text) {
    LivesLabel->SetCaption(Text);
}

void TMainWindow::SetCellsLeftText(const String& Text) {
    CellsLeftLabel->SetCaption(Text);
}
