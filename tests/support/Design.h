#pragma once

// The main window's design as the tests expect it, in client-area pixels:
// the board from the corner, the labels and the buttons right of it, and
// where the page moves those beneath the board on a narrow screen. It is
// the tests' own, apart from the window's description, so that a wrong
// value there fails them. design.json beside this file holds the same for
// the scripts; the design tests hold the two equal.

namespace Design {

struct TPoint {
    int Left, Top;
};

struct TRectangle {
    int Left, Top, Width, Height;

    constexpr int Right() const { return Left + Width; }
    constexpr int Bottom() const { return Top + Height; }
};

inline constexpr int Cells = 27;    // on each side of the board
inline constexpr int CellSize = 12; // a cell's width and height
inline constexpr TPoint BoardCorner{0, 0};
inline constexpr TRectangle Board{BoardCorner.Left, BoardCorner.Top, Cells* CellSize,
                                  Cells* CellSize};

// The corner of the cell in Row and Column, both from 1.
constexpr int CellLeft(int Column) {
    return Board.Left + (Column - 1) * CellSize;
}
constexpr int CellTop(int Row) {
    return Board.Top + (Row - 1) * CellSize;
}

// The labels take the width of their texts; their height is their font's
// 24-pixel character cell.
inline constexpr TPoint CellsLeftLabel{1000, 48};
inline constexpr TPoint LivesLabel{1000, 80};
inline constexpr int LabelHeight = 24;
inline constexpr TRectangle RestartButton{1000, 110, 209, 49};
inline constexpr TRectangle QuitButton{1000, 174, 209, 49};

// The labels and the buttons together, from the cells-left label's top to
// the quit button's bottom, as wide as the buttons.
inline constexpr TRectangle Controls{CellsLeftLabel.Left, CellsLeftLabel.Top, RestartButton.Width,
                                     QuitButton.Bottom() - CellsLeftLabel.Top};
// What the window has to show of the design: up to the buttons' right
// edge and the board's bottom.
inline constexpr int Width = RestartButton.Right();
inline constexpr int Height = Board.Bottom();

// Where the page puts the controls' corner on a viewport too narrow for
// the design: two cells beneath the board, centred under it.
inline constexpr TPoint ControlsBeneath{57, 348};

} // namespace Design
