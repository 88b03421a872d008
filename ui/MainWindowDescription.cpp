#include "ui/MainWindowDescription.h"

#include "ui/MainWindow.h"

namespace {

// The buttons' and labels' own font: a 24-pixel character cell.
const TFont BigFont{"Tahoma", 24};

TMainWindowDescription Describe() {
    TMainWindowDescription Form;
    Form.ClientWidth = 620;
    Form.ClientHeight = 279;
    Form.Color = clTeal;
    Form.Font = {"Tahoma", -11};
    Form.OnCreate = &TMainWindow::FormCreate;
    // Right of the board, which ends at x = 324.
    Form.RestartButton = {
        1000, 110, 209, 49, "SPUSTIT ZNOVU", BigFont, 0, &TMainWindow::RestartClick};
    Form.LivesLabel = {1000, 80, 0, 0, "", BigFont};
    Form.CellsLeftLabel = {1000, 48, 0, 0, "", BigFont};
    Form.QuitButton = {1000, 174, 209, 49, "KONEC", BigFont, 1, &TMainWindow::QuitClick};
    Form.CellSize = 12;
    return Form;
}

} // namespace

const TMainWindowDescription& MainWindowDescription() {
    static const TMainWindowDescription Form = Describe();
    return Form;
}
