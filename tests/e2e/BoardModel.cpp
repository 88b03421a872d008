#include "BoardModel.h"

#include "ui/Unit1Description.h"

#include <vector>

TBoardModel::TBoardModel() {
    const std::vector<String>& Lines = Form1Description().Memo1Lines;
    for (int Row = 1; Row <= BoardSize && Row <= static_cast<int>(Lines.size()); ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            Mines[Row][Column] = Column <= static_cast<int>(Lines[Row - 1].size()) &&
                                 Lines[Row - 1][Column - 1] == '1';
}

bool TBoardModel::Mine(TCell Cell) const {
    return Mines[Cell.first][Cell.second];
}

int TBoardModel::FreeCells() const {
    int Free = 0;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            Free += !Mines[Row][Column];
    return Free;
}

std::string TBoardModel::Opened(TCell Cell) const {
    int Around = 0;
    for (int Row = Cell.first - 1; Row <= Cell.first + 1; ++Row)
        for (int Column = Cell.second - 1; Column <= Cell.second + 1; ++Column)
            Around += Mines[Row][Column];
    return std::to_string(Around - Mines[Cell.first][Cell.second]) + ".jpg";
}

std::set<TCell> TBoardModel::Region(TCell Cell) const {
    std::set<TCell> Found;
    std::vector<TCell> Waiting{Cell};
    while (!Waiting.empty()) {
        const TCell Next = Waiting.back();
        Waiting.pop_back();
        const auto [Row, Column] = Next;
        if (Row < 1 || Row > BoardSize || Column < 1 || Column > BoardSize || Mine(Next) ||
            !Found.insert(Next).second)
            continue;
        Waiting.insert(
            Waiting.end(),
            {{Row - 1, Column}, {Row + 1, Column}, {Row, Column - 1}, {Row, Column + 1}});
    }
    return Found;
}
