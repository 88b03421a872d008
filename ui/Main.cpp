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
    Application->Initialize();
    Application->CreateForm(MainWindow);
    Application->Run();
    return 0;
}
