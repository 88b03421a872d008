#pragma once

// A model of the game's rules, written from what the game must do and not
// from its code, which the tests and benchmarks check the game against. It
// knows nothing of the game's own types.

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Model {

inline constexpr int BoardSize = 27;
inline constexpr int Lives = 10;

using TCell = std::pair<int, int>; // row and column, from 1
using TLines = std::vector<std::string>;

// The mines: where they lie and what follows from that alone.
class TBoard {
  public:
    explicit TBoard(const std::function<bool(TCell)>& IsMine);
    // Line r, character c: "1" marks a mine; a missing line or character
    // is a free cell.
    explicit TBoard(const TLines& Layout);

    bool Mine(TCell Cell) const;
    int FreeCells() const;
    int MinesAround(TCell Cell) const;
    // The picture the free cell shows once opened: "<mines around>.jpg".
    std::string OpenedPicture(TCell Cell) const;
    // The free cells a left press on the free cell Cell opens on a fully
    // covered board: all those joined to it side by side.
    std::set<TCell> Region(TCell Cell) const;
    // The cells that are (or are not) mines, row by row.
    std::vector<TCell> Cells(bool Mines) const;
    TLines Lines() const;

  private:
    bool Mines[BoardSize + 2][BoardSize + 2] = {}; // with a free ring round the board
};

// Everything a press may change: per cell row by row its picture ("" for
// none yet), whether it takes presses and whether it is flagged; the
// counters and the two texts.
struct TSnapshot {
    std::vector<std::string> Pictures;
    std::vector<bool> Covered;
    std::vector<bool> Flags;
    int Lives = 0;
    int CellsLeft = 0;
    std::string LivesText;
    std::string CellsLeftText;

    bool operator==(const TSnapshot&) const = default;
};

// The first differences of Got from Want, "" when there are none.
std::string Differences(const TSnapshot& Got, const TSnapshot& Want);

// A game played by the rules. A picture that fails to show ends the action
// that showed it there; what the action changed before stays changed.
class TPlay {
  public:
    explicit TPlay(const TBoard& Board);

    // Whether showing Picture on Cell fails; by default nothing fails.
    std::function<bool(TCell Cell, const std::string& Picture)> Fails;
    // Runs for every picture shown without failure, in order.
    std::function<void(TCell Cell, const std::string& Picture)> OnShow;

    // Each gives false when a picture failed and ended it.
    // The start and every restart: flags cleared, ten lives, the texts
    // written, then each cell in row order placed and covered.
    bool Start();
    bool Left(TCell Cell);
    bool Right(TCell Cell);

    const TBoard& Board() const { return Mines; }
    int Lives() const { return LivesLeft; }
    int CellsLeft() const { return FreeLeft; }
    bool Covered(TCell Cell) const { return CoveredCells.count(Cell) != 0; }
    bool Flagged(TCell Cell) const { return Flags.count(Cell) != 0; }
    // The last picture the cell showed, "" for none.
    std::string Picture(TCell Cell) const;
    const std::string& LivesText() const { return LivesLine; }
    const std::string& CellsLeftText() const { return CellsLine; }
    TSnapshot Snapshot() const;

  private:
    struct TFailed {};
    template <class TAction> bool Act(TAction Action);
    void Show(TCell Cell, const std::string& Picture);
    void Open(TCell Cell);

    const TBoard& Mines;
    std::set<TCell> CoveredCells;
    std::set<TCell> Flags;
    std::vector<std::string> Pictures; // row by row
    int LivesLeft = 0;
    int FreeLeft = 0; // free cells not yet opened
    std::string LivesLine;
    std::string CellsLine;
};

} // namespace Model
