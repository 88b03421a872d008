#pragma once

#include "toolkit/Image.h"
#include "toolkit/Label.h"

#include <array>

inline constexpr int BoardSize = 27;

// A BoardSize × BoardSize table stored row by row and indexed
// [row][column], both counted from 1.
template <class T> class TBoardTable {
  public:
    class TRow {
      public:
        T& operator[](int Column) const { return Cells[Column - 1]; }

      private:
        friend class TBoardTable;
        explicit TRow(T* Cells) : Cells(Cells) {}
        T* Cells;
    };

    TRow operator[](int Row) { return TRow(&Cells[(Row - 1) * BoardSize]); }

  private:
    std::array<T, BoardSize * BoardSize> Cells{};
};

extern TBoardTable<bool> MineMap;       // true where the layout has a mine
extern TBoardTable<bool> FlagMap;       // true where the player set a flag
extern TBoardTable<TImage*> CellImages; // each cell's picture; owned by the window
extern int Lives;                       // lives left, 10 at the start, never below 0
extern int CellsLeft;                   // free cells not yet opened
extern int CellWidth;                   // a cell's width in pixels
extern int CellHeight;                  // a cell's height in pixels

// The window's labels that the rules write: Label1 the lives, Label2 the
// free cells left. Set by the window before its first NewGame.
struct TGameLabels {
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
};
extern TGameLabels GameLabels;

inline const String LivesSuffix = " životů";
inline const String CellsSuffix = " políček";
inline const String LostText = "PROHRÁL JSI";
inline const String WonText = "VYHRÁL JSI";

inline const String CoveredPicture = "s.jpg";
inline const String FlagPicture = "v.jpg";
inline const String MinePicture = "m.jpg";
// The picture of an opened free cell with Count mines around it, 0 to 8.
String CountPicture(int Count);

// The current directory, the separator and the file name, read anew on
// every call.
String PicturePath(const String& FileName);

// Loads the picture file into the cell's image; raises when it cannot.
void ShowPicture(int Row, int Column, const String& FileName);
