// Prints what the rules make of the program's own mine layout, and where
// the program's window puts the board and the controls, as JSON for the
// page's tests and the benchmark scripts: the mines, each free cell's opened
// picture, the free regions one press each opens on a covered board, the
// won board's text, and the design: the board's size in cells, a cell's
// size in pixels, and each control's place.

#include "game/Layout.h"
#include "tests/layout/WonMessage.h"
#include "tests/support/RulesModel.h"
#include "ui/MainWindowDescription.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

std::string Cell(Model::TCell Cell) {
    return "[" + std::to_string(Cell.first) + "," + std::to_string(Cell.second) + "]";
}

template <class TCells> std::string Cells(const TCells& Of) {
    std::string Text = "[";
    for (const Model::TCell Each : Of)
        Text += (Text.size() > 1 ? "," : "") + Cell(Each);
    return Text + "]";
}

// A control's left, top, width and height; a label's size is its text's.
std::string Place(const TControlDescription& Control) {
    return "[" + std::to_string(Control.Left) + "," + std::to_string(Control.Top) + "," +
           std::to_string(Control.Width) + "," + std::to_string(Control.Height) + "]";
}

std::string Design() {
    const TMainWindowDescription& Form = MainWindowDescription();
    return "{\"boardSize\":" + std::to_string(BoardSize) +
           ",\"cellSize\":" + std::to_string(Form.CellSize) +
           ",\"restart\":" + Place(Form.RestartButton) + ",\"quit\":" + Place(Form.QuitButton) +
           ",\"cellsLeft\":" + Place(Form.CellsLeftLabel) + ",\"lives\":" + Place(Form.LivesLabel) +
           "}";
}

} // namespace

int main() {
    const Model::TBoard Board(Model::TLines(MineLayout.begin(), MineLayout.end()));
    std::string Pictures = "[";
    std::string Regions = "[";
    std::set<Model::TCell> Reached;
    for (const Model::TCell Free : Board.Cells(false)) {
        Pictures += (Pictures.size() > 1 ? "," : "") + std::string("[") + Cell(Free) + ",\"" +
                    Board.OpenedPicture(Free) + "\"]";
        if (Reached.count(Free))
            continue;
        const std::set<Model::TCell> Region = Board.Region(Free);
        Reached.insert(Region.begin(), Region.end());
        Regions += (Regions.size() > 1 ? "," : "") + Cells(Region);
    }
    std::printf("{\"mines\":%s,\"pictures\":%s],\"regions\":%s],\"won\":\"%s\",\"design\":%s}\n",
                Cells(Board.Cells(true)).c_str(), Pictures.c_str(), Regions.c_str(),
                WonMessage.c_str(), Design().c_str());
    return 0;
}
