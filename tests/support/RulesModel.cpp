/*
 * Plays the game by its rules on plain data, so that a test can set the game's state beside the
 * model's. TBoard holds the mines and answers what follows from them; TPlay reads it through a
 * reference and adds what presses change: covered cells, flags, pictures, counters and texts.
 * Start must run before a press does anything, since a new TPlay has no lives. Pictures go through
 * Show, whose failure is thrown up to Act and ends the action half done. Snapshot copies the state
 * out and Differences puts two such copies into words.
 */
#include "tests/support/RulesModel.h"

namespace Model {

namespace {

bool OnBoard(TCell Cell) {
    return Cell.first >= 1 && Cell.first <= BoardSize && Cell.second >= 1 &&
           Cell.second <= BoardSize;
}

// Takes a cell on the board only. Cell (1,1) gives 0, (2,1) gives 27 and (27,27) gives 728, the
// last entry.
std::size_t Index(TCell Cell) {
    return static_cast<std::size_t>((Cell.first - 1) * BoardSize + Cell.second - 1);
}

std::string Count(int Value, const char* Suffix) {
    return std::to_string(Value) + Suffix;
}

} // namespace

TBoard::TBoard(const std::function<bool(TCell)>& IsMine) {
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            Mines[Row][Column] = IsMine({Row, Column});
}

TBoard::TBoard(const TLines& Layout)
    : TBoard([&Layout](TCell Cell) {
          const auto [Row, Column] = Cell;
          // Both size checks stand before the lookup, so a missing line or character is never
          // read.
          return Row <= static_cast<int>(Layout.size()) &&
                 Column <= static_cast<int>(Layout[Row - 1].size()) &&
                 Layout[Row - 1][Column - 1] == '1';
      }) {}

bool TBoard::Mine(TCell Cell) const {
    return Mines[Cell.first][Cell.second];
}

int TBoard::FreeCells() const {
    return static_cast<int>(Cells(false).size());
}

// The ring of free cells round the board lets a corner be summed without range checks: (1,1) reads
// row 0 and column 0. The cell itself is counted too and taken off at the end.
int TBoard::MinesAround(TCell Cell) const {
    int Around = 0;
    for (int Row = Cell.first - 1; Row <= Cell.first + 1; ++Row)
        for (int Column = Cell.second - 1; Column <= Cell.second + 1; ++Column)
            Around += Mines[Row][Column];
    return Around - Mines[Cell.first][Cell.second];
}

std::string TBoard::OpenedPicture(TCell Cell) const {
    return std::to_string(MinesAround(Cell)) + ".jpg";
}

std::set<TCell> TBoard::Region(TCell Cell) const {
    std::set<TCell> Found;
    std::vector<TCell> Waiting{Cell};
    while (!Waiting.empty()) {
        const TCell Next = Waiting.back();
        Waiting.pop_back();
        // OnBoard comes first: the ring is free and would let the spread leave the board. A cell
        // can wait more than once, and a failed insert drops the repeats, which ends the loop.
        // Starting on a mine gives an empty set.
        if (!OnBoard(Next) || Mine(Next) || !Found.insert(Next).second)
            continue;
        const auto [Row, Column] = Next;
        Waiting.insert(
            Waiting.end(),
            {{Row - 1, Column}, {Row + 1, Column}, {Row, Column - 1}, {Row, Column + 1}});
    }
    return Found;
}

std::vector<TCell> TBoard::Cells(bool WithMine) const {
    std::vector<TCell> Found;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            if (Mines[Row][Column] == WithMine)
                Found.emplace_back(Row, Column);
    return Found;
}

TLines TBoard::Lines() const {
    TLines Layout;
    for (int Row = 1; Row <= BoardSize; ++Row) {
        std::string Line;
        for (int Column = 1; Column <= BoardSize; ++Column)
            Line += Mines[Row][Column] ? '1' : '0';
        Layout.push_back(Line);
    }
    return Layout;
}

std::string Differences(const TSnapshot& Got, const TSnapshot& Want) {
    std::string Found;
    const auto Differ = [&Found](const std::string& What) {
        if (Found.size() < 600)
            Found += What + "; ";
    };
    const auto Cell = [](std::size_t I) {
        return "cell " + std::to_string(I / BoardSize + 1) + "," +
               std::to_string(I % BoardSize + 1);
    };
    for (std::size_t I = 0; I < Want.Pictures.size() || I < Got.Pictures.size(); ++I) {
        // A list that is too short gives an empty string or false, so lists of unequal length can
        // be compared.
        const auto At = [I](const auto& List) {
            return I < List.size() ? List[I] : typename std::decay_t<decltype(List)>::value_type{};
        };
        if (At(Got.Pictures) != At(Want.Pictures))
            Differ(Cell(I) + " shows \"" + At(Got.Pictures) + "\", not \"" + At(Want.Pictures) +
                   "\"");
        if (At(Got.Covered) != At(Want.Covered))
            Differ(Cell(I) + (At(Want.Covered) ? " is open" : " is covered"));
        if (At(Got.Flags) != At(Want.Flags))
            Differ(Cell(I) + (At(Want.Flags) ? " has no flag" : " is flagged"));
    }
    if (Got.Lives != Want.Lives)
        Differ("lives " + std::to_string(Got.Lives) + ", not " + std::to_string(Want.Lives));
    if (Got.CellsLeft != Want.CellsLeft)
        Differ("cells left " + std::to_string(Got.CellsLeft) + ", not " +
               std::to_string(Want.CellsLeft));
    if (Got.LivesText != Want.LivesText)
        Differ("lives text \"" + Got.LivesText + "\", not \"" + Want.LivesText + "\"");
    if (Got.CellsLeftText != Want.CellsLeftText)
        Differ("cells left text \"" + Got.CellsLeftText + "\", not \"" + Want.CellsLeftText + "\"");
    return Found;
}

// Keeps a reference to Board, which must outlive the play.
TPlay::TPlay(const TBoard& Board)
    : Mines(Board), Pictures(static_cast<std::size_t>(BoardSize * BoardSize)) {}

template <class TAction> bool TPlay::Act(TAction Action) {
    try {
        Action();
        return true;
    } catch (const TFailed&) {
        return false;
    }
}

void TPlay::Show(TCell Cell, const std::string& Picture) {
    // Fails is asked before anything changes: a failing cell keeps its old picture and OnShow does
    // not run.
    if (Fails && Fails(Cell, Picture))
        throw TFailed{};
    Pictures[Index(Cell)] = Picture;
    if (OnShow)
        OnShow(Cell, Picture);
}

bool TPlay::Start() {
    return Act([&] {
        Flags.clear();
        // Qualified, because the method Lives hides the constant here.
        LivesLeft = Model::Lives;
        FreeLeft = Mines.FreeCells();
        LivesLine = Count(LivesLeft, " životů");
        CellsLine = Count(FreeLeft, " políček");
        for (int Row = 1; Row <= BoardSize; ++Row)
            for (int Column = 1; Column <= BoardSize; ++Column) {
                CoveredCells.insert({Row, Column});
                Show({Row, Column}, "s.jpg");
            }
    });
}

// Opened before its picture shows and counted after; then the sides above,
// below, left and right, each with all its own spread before the next.
void TPlay::Open(TCell Cell) {
    // Leaving CoveredCells first is what ends the recursion: no neighbour can open the cell again.
    // Flags do not stop the spread, nor does a count of mines above 0.
    CoveredCells.erase(Cell);
    Show(Cell, Mines.OpenedPicture(Cell));
    --FreeLeft;
    CellsLine = Count(FreeLeft, " políček");
    const auto [Row, Column] = Cell;
    for (const TCell Side :
         {TCell{Row - 1, Column}, {Row + 1, Column}, {Row, Column - 1}, {Row, Column + 1}})
        if (OnBoard(Side) && Covered(Side) && !Mines.Mine(Side))
            Open(Side);
}

bool TPlay::Left(TCell Cell) {
    if (LivesLeft == 0 || !Covered(Cell))
        return true;
    return Act([&] {
        if (!Flagged(Cell)) {
            if (Mines.Mine(Cell)) {
                // Life and cover go before the picture, so a mine whose picture fails still costs
                // a life, and the throw skips the two checks below.
                --LivesLeft;
                LivesLine = Count(LivesLeft, " životů");
                CoveredCells.erase(Cell);
                Show(Cell, "m.jpg");
            } else {
                Open(Cell);
            }
        }
        if (LivesLeft == 0)
            LivesLine = "PROHRÁL JSI";
        // Checked after the loss, so the winning text stands when both hold.
        if (FreeLeft == 0) {
            LivesLine = "VYHRÁL JSI";
            for (int Row = 1; Row <= BoardSize; ++Row)
                for (int Column = 1; Column <= BoardSize; ++Column)
                    Show({Row, Column}, Mines.Mine({Row, Column}) ? "m.jpg" : "0.jpg");
        }
    });
}

bool TPlay::Right(TCell Cell) {
    if (LivesLeft == 0 || !Covered(Cell))
        return true;
    return Act([&] {
        const bool Was = Flagged(Cell);
        // Shown before the flag changes, so a failed picture leaves the flag as it was.
        Show(Cell, Was ? "s.jpg" : "v.jpg");
        if (Was)
            Flags.erase(Cell);
        else
            Flags.insert(Cell);
    });
}

std::string TPlay::Picture(TCell Cell) const {
    return Pictures[Index(Cell)];
}

TSnapshot TPlay::Snapshot() const {
    TSnapshot Result;
    Result.Pictures = Pictures;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            // The same row order as Index, so one position means one cell in the three lists.
            Result.Covered.push_back(Covered({Row, Column}));
            Result.Flags.push_back(Flagged({Row, Column}));
        }
    Result.Lives = LivesLeft;
    Result.CellsLeft = FreeLeft;
    Result.LivesText = LivesLine;
    Result.CellsLeftText = CellsLine;
    return Result;
}

} // namespace Model
