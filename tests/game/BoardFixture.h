#pragma once

#include "game/Board.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/TempFolder.h"
#include "toolkit/Form.h"
#include "toolkit/Strings.h"
#include "toolkit/Testing.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

// A temporary folder, made the current directory while it lives, holding the
// twelve cell pictures. Each is 1 pixel high and, in the order s, v, m, 0 to
// 8, 1 to 12 pixels wide, so a loaded picture's width tells which it is.
class TPictureFolder {
  public:
    TPictureFolder();

    void Remove(const String& Name) const;

  private:
    TTempFolder Folder;
    TCurrentDirScope Inside;
};

// The file name of the picture a loaded image shows, "" before any load.
String PictureName(const TPicture& Picture);

// A 27 × 27 layout with a mine wherever IsMine(row, column) holds.
TStringList BoardLayout(const std::function<bool(int Row, int Column)>& IsMine);

// Everything a press may change.
struct TBoardState {
    std::vector<String> Tags;
    std::vector<String> Pictures;
    std::vector<bool> Flags;
    int Lives = 0;
    int CellsLeft = 0;
    String Label1;
    String Label2;

    bool operator==(const TBoardState&) const = default;
};

// A form laid out like the game window: two labels and one image per cell,
// 12 × 12 pixels each, every image's press going to CellPress. Each game
// starts with every cell covered and unflagged.
class BoardTest : public ::testing::Test {
  protected:
    BoardTest();
    ~BoardTest() override;

    // Fills MineMap from the layout through LayoutHasMine, covers every cell
    // and runs NewGame.
    void StartGame(const TStrings& Layout);
    void StartGame(const std::function<bool(int Row, int Column)>& IsMine) {
        StartGame(BoardLayout(IsMine));
    }

    // A press through the window's event path at the cell's centre, or a
    // direct call of the handler's body.
    void PressCell(int Row, int Column, TMouseButton Button);
    void Press(int Row, int Column, TMouseButton Button, bool ByEvent);

    static String Tag(int Row, int Column) { return CellImages[Row][Column]->Hint(); }
    static String Picture(int Row, int Column) {
        return PictureName(*CellImages[Row][Column]->Picture());
    }
    static String CoveredTag(int Row, int Column);
    TBoardState State() const;
    String Label1() const { return Label1Ptr->Caption(); }
    String Label2() const { return Label2Ptr->Caption(); }

    TPictureFolder Pictures;
    std::unique_ptr<TForm> Form;
    TLabel* Label1Ptr = nullptr;
    TLabel* Label2Ptr = nullptr;
};
