// Prints what the rules make of the program's own mine layout, as JSON for
// the page's tests: the mines, each free cell's opened picture, the free
// regions one press each opens on a covered board, and the won board's
// text.

#include "game/Layout.h"
#include "tests/layout/WonMessage.h"
#include "tests/support/RulesModel.h"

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
    std::printf("{\"mines\":%s,\"pictures\":%s],\"regions\":%s],\"won\":\"%s\"}\n",
                Cells(Board.Cells(true)).c_str(), Pictures.c_str(), Regions.c_str(),
                WonMessage.c_str());
    return 0;
}
