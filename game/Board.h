#pragma once

#include <array>

inline constexpr int BoardSize = 27;

// A cell of the board, both counted from 1: row 1 at the top, column 1 at
// the left.
struct TCellPos {
    int Row = 0;
    int Column = 0;

    bool operator==(const TCellPos&) const = default;
};

// A BoardSize × BoardSize table stored row by row and indexed
// [row][column], both counted from 1.
template <class T> class TBoardTable {
  public:
    template <class TCell> class TRow {
      public:
        TCell& operator[](int Column) const { return Cells[Column - 1]; }

      private:
        friend class TBoardTable;
        explicit TRow(TCell* Cells) : Cells(Cells) {}
        TCell* Cells;
    };

    TRow<T> operator[](int Row) { return TRow<T>(&Cells[(Row - 1) * BoardSize]); }
    TRow<const T> operator[](int Row) const { return TRow<const T>(&Cells[(Row - 1) * BoardSize]); }
    T& operator[](TCellPos Cell) { return (*this)[Cell.Row][Cell.Column]; }
    const T& operator[](TCellPos Cell) const { return (*this)[Cell.Row][Cell.Column]; }

    void Fill(const T& Value) { Cells.fill(Value); }

  private:
    std::array<T, BoardSize * BoardSize> Cells{};
};
