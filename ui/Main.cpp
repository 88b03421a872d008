#include "game/Board.h"
#include "toolkit/Application.h"
#include "toolkit/Scale.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowDescription.h"

#include <algorithm>

int main() {
    // The board and the controls at their run-time places are to be seen
    // whole.
    const TMainWindowDescription& Design = MainWindowDescription();
    SetDesignExtent(
        std::max(Design.RestartButton.Left + Design.RestartButton.Width,
                 Design.QuitButton.Left + Design.QuitButton.Width),
        std::max(BoardSize * Design.CellSize, Design.QuitButton.Top + Design.QuitButton.Height));
    // Where a page too narrow for that shows the labels and buttons: as they
    // stand beside the board, centred beneath it two cells down.
    const int Board = BoardSize * Design.CellSize;
    const int SideLeft = std::min({Design.CellsLeftLabel.Left, Design.LivesLabel.Left,
                                   Design.RestartButton.Left, Design.QuitButton.Left});
    const int SideTop = std::min({Design.CellsLeftLabel.Top, Design.LivesLabel.Top,
                                  Design.RestartButton.Top, Design.QuitButton.Top});
    const int SideWidth = std::max(Design.RestartButton.Width, Design.QuitButton.Width);
    const int SideHeight = Design.QuitButton.Top + Design.QuitButton.Height - SideTop;
    SetNarrowPlacement(SideLeft, SideTop, SideWidth, SideHeight, (Board - SideWidth) / 2,
                       Board + 2 * Design.CellSize, Board);
    Application->Initialize();
    Application->CreateForm(MainWindow);
    Application->Run();
    return 0;
}
