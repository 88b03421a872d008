/*
 * Defines the board's state as globals and loads a cell's picture by file name.
 */
#include "game/Board.h"

TBoardTable<bool> MineMap;
TBoardTable<bool> FlagMap;
TBoardTable<TImage*> CellImages;
int Lives = 0;
int CellsLeft = 0;
int CellWidth = 0;
int CellHeight = 0;
TGameLabels GameLabels;

String CountPicture(int Count) {
    return IntToStr(Count) + ".jpg";
}

// Follows the process's current folder, so changing that folder moves the lookup.
String PicturePath(const String& FileName) {
    return GetCurrentDir() + PathDelim + FileName;
}

void ShowPicture(int Row, int Column, const String& FileName) {
    CellImages[Row][Column]->Picture()->LoadFromFile(PicturePath(FileName));
}
