/*
 * Drives the program's main window through start-up, mouse presses and keys, then checks its
 * controls, pictures and game state. StartIn prepares the picture folder, makes it the current
 * directory and only then creates the window, which TearDown deletes again. A cell's picture is
 * recognised by its width, which the marked pictures tie to a file name. Failures inside the
 * program show up as entries in CapturedReports. The expected number of free cells comes from the
 * rules' model of the layout, not from the window under test.
 */
#include "tests/support/CurrentDir.h"
#include "tests/support/Design.h"
#include "tests/support/FileFaults.h"
#include "tests/support/PictureFolder.h"
#include "tests/support/Reports.h"
#include "tests/support/RulesModel.h"
#include "toolkit/Application.h"
#include "toolkit/FileRead.h"
#include "toolkit/Testing.h"
#include "ui/MainWindow.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

int FreeCellsOfTheLayout() {
    return Model::TBoard(Model::TLines(MineLayout.begin(), MineLayout.end())).FreeCells();
}

// Runs the program's start-up in a folder holding the marked pictures, but
// for those named in Missing.
class WindowTest : public ::testing::Test {
  protected:
    // The order matters: the folder must exist before it is entered, and the window looks for its
    // pictures in the current directory while it is being created. Clearing the reports just
    // before means that those found later belong to this window.
    void StartIn(const std::vector<std::string>& Missing = {}) {
        Folder.emplace(TPictureSet::Marked, Missing);
        Inside.emplace(Folder->Path());
        CapturedReports.clear();
        Application->CreateForm(MainWindow);
    }

    // Runs before the fixture's members are destroyed, so the window goes while its folder is
    // still current. The global is reset so that it does not dangle; if StartIn never ran,
    // deleting null does nothing.
    void TearDown() override {
        delete MainWindow;
        MainWindow = nullptr;
    }

    static TImage* Cell(int Row, int Column) { return MainWindow->CellImages[Row][Column]; }
    // Needs a picture to be loaded in the cell; the answer rests on its width alone, not on its
    // pixels.
    static bool Shows(int Row, int Column, const String& File) {
        return TPictureFolder::MarkedName(Cell(Row, Column)->Picture()->Width()) == File;
    }

    // Declared before Inside and so destroyed after it: the directory scope ends before the folder
    // object goes.
    std::optional<TPictureFolder> Folder;
    std::optional<TCurrentDirScope> Inside;
};

// The tests that show the window on the desktop.
class ShownWindowTest : public WindowTest {};

TEST_F(WindowTest, StartUpPutsTheCountersAndButtonsRightOfTheBoard) {
    StartIn();
    EXPECT_TRUE(CapturedReports.empty());
    EXPECT_EQ(MainWindow->Color(), clTeal);
    EXPECT_EQ(MainWindow->BorderStyle(), bsNone);
    EXPECT_TRUE(Testing::IsFrameless(MainWindow));
    struct Where {
        TControl* Control;
        Design::TPoint Corner;
    };
    for (const Where& W :
         {Where{MainWindow->CellsLeftLabel, Design::CellsLeftLabel},
          Where{MainWindow->LivesLabel, Design::LivesLabel},
          Where{MainWindow->RestartButton, {Design::RestartButton.Left, Design::RestartButton.Top}},
          Where{MainWindow->QuitButton, {Design::QuitButton.Left, Design::QuitButton.Top}}}) {
        EXPECT_EQ(W.Control->Left(), W.Corner.Left);
        EXPECT_EQ(W.Control->Top(), W.Corner.Top);
    }
    EXPECT_EQ(MainWindow->RestartButton->Width(), Design::RestartButton.Width);
    EXPECT_EQ(MainWindow->RestartButton->Height(), Design::RestartButton.Height);
    EXPECT_EQ(MainWindow->RestartButton->Caption(), "SPUSTIT ZNOVU");
    EXPECT_EQ(MainWindow->QuitButton->Caption(), "KONEC");
    // The design captions are replaced before anything is painted.
    EXPECT_EQ(MainWindow->LivesLabel->Caption(), "10 životů");
    // The expected number is counted from the layout, so a changed layout needs no change here.
    EXPECT_EQ(MainWindow->CellsLeftLabel->Caption(), IntToStr(FreeCellsOfTheLayout()) + " políček");
}

TEST_F(WindowTest, CellsLieEdgeToEdgeFromTheTopLeftCornerCovered) {
    StartIn();
    struct Cell {
        int Row, Column;
    };
    // The four corners and one inner cell; rows and columns count from 1. A wrong step between
    // cells would show most at 27, where it has added up 26 times.
    for (const Cell& C : {Cell{1, 1}, Cell{1, 27}, Cell{27, 1}, Cell{27, 27}, Cell{5, 12}}) {
        TImage* Image = MainWindow->CellImages[C.Row][C.Column];
        EXPECT_EQ(Image->Left(), Design::CellLeft(C.Column));
        EXPECT_EQ(Image->Top(), Design::CellTop(C.Row));
        EXPECT_EQ(Image->Width(), Design::CellSize);
        EXPECT_EQ(Image->Height(), Design::CellSize);
        EXPECT_EQ(Image->Parent(), MainWindow);
        EXPECT_EQ(Image->Owner(), MainWindow);
        EXPECT_TRUE(MainWindow->Game.Covered[C.Row][C.Column]);
        EXPECT_TRUE(Shows(C.Row, C.Column, "s.jpg"));
    }
}

TEST_F(WindowTest, PlacingTheCellsAgainReusesTheSameImages) {
    StartIn();
    const int Components = MainWindow->ComponentCount();
    TImage* Corner = MainWindow->CellImages[27][27];
    // Restart places the cells a second time; images created anew would raise the component count
    // or change the pointer kept above.
    MainWindow->Game.Restart();
    EXPECT_EQ(MainWindow->ComponentCount(), Components);
    EXPECT_EQ(MainWindow->CellImages[27][27], Corner);
    // 729 is 27 rows of 27 cell images, which leaves 4 other components.
    EXPECT_EQ(Components, 4 + 729);
}

TEST_F(WindowTest, MissingCoveredPictureStopsStartUpAtTheFirstCellAndIsReportedOnce) {
    StartIn({"s.jpg"});
    ASSERT_EQ(CapturedReports.size(), 1u);
    EXPECT_EQ(CapturedReports[0].Text, "Cannot open file \"" + GetCurrentDir() + PathDelim +
                                           "s.jpg\". " + MissingFileReason() + ".");
    EXPECT_EQ(CapturedReports[0].Caption, Application->Title());
    // The counters were written before the cells were placed.
    EXPECT_EQ(MainWindow->LivesLabel->Caption(), "10 životů");
    EXPECT_EQ(MainWindow->CellsLeftLabel->Caption(), IntToStr(FreeCellsOfTheLayout()) + " políček");
    // The first cell got its parent and was marked covered before its picture failed to load. The
    // error ended the placing there, so the second cell and the last have no parent.
    EXPECT_EQ(MainWindow->CellImages[1][1]->Parent(), MainWindow);
    EXPECT_TRUE(MainWindow->Game.Covered[1][1]);
    EXPECT_FALSE(MainWindow->Game.Covered[1][2]);
    EXPECT_EQ(MainWindow->CellImages[1][2]->Parent(), nullptr);
    EXPECT_EQ(MainWindow->CellImages[27][27]->Parent(), nullptr);
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            ASSERT_EQ(MainWindow->CellImages[Row][Column]->Picture()->Graphic(), nullptr);

    // Nothing but the background where the board would be.
    const TPixels Shot = Testing::Grab(MainWindow);
    // Steps of 7 pixels are shorter than a 12-pixel cell, so each cell's square is sampled. The
    // mask drops the top byte, and 0x008080 is the teal of the window.
    for (int Y = Design::Board.Top; Y < Design::Board.Bottom(); Y += 7)
        for (int X = Design::Board.Left; X < Design::Board.Right(); X += 7)
            ASSERT_EQ(Shot.Data[static_cast<std::size_t>(Y) * Shot.Width + X] & 0xFFFFFF,
                      0x008080u);
}

TEST_F(ShownWindowTest, RestartClearsFlagsAndLivesAndCoversEveryCell) {
    StartIn();
    // An opened region, a flag on a mine and three lost lives.
    Testing::Press(MainWindow, 5, 5, Testing::TPressButton::Left);
    // Collected row by row, as (row, column) pairs.
    std::vector<std::pair<int, int>> Mines;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            if (MainWindow->Game.MineMap[Row][Column])
                Mines.emplace_back(Row, Column);
    // One mine for the flag and three to hit.
    ASSERT_GE(Mines.size(), 4u);
    // The column gives the x coordinate and the row the y, hence second before first. Three pixels
    // in from the corner is still inside the cell.
    const auto Press = [](std::pair<int, int> Cell, Testing::TPressButton Button) {
        Testing::Press(MainWindow, Design::CellLeft(Cell.second) + 3,
                       Design::CellTop(Cell.first) + 3, Button);
    };
    Press(Mines[0], Testing::TPressButton::Right);
    // Starts at 1 because Mines[0] carries the flag. Three hits take the lives from 10 to 7.
    for (int Hit = 1; Hit <= 3; ++Hit)
        Press(Mines[Hit], Testing::TPressButton::Left);
    // These make sure that the game really differs from a fresh one; otherwise the checks after
    // the restart would prove nothing.
    ASSERT_EQ(MainWindow->Game.Lives, 7);
    ASSERT_FALSE(MainWindow->Game.Covered[1][1]);
    ASSERT_FALSE(Shows(1, 1, "s.jpg"));
    ASSERT_TRUE(Shows(Mines[0].first, Mines[0].second, "v.jpg"));

    // The window has to be shown and its messages handled before a control has the focus that the
    // key press goes to.
    MainWindow->Show();
    Application->ProcessMessages();
    ASSERT_EQ(Testing::FocusedControl(), MainWindow->RestartButton);
    Testing::PressKey(MainWindow, Testing::TKey::Space);

    EXPECT_TRUE(CapturedReports.empty());
    EXPECT_EQ(MainWindow->Game.Lives, 10);
    EXPECT_EQ(MainWindow->LivesLabel->Caption(), "10 životů");
    EXPECT_EQ(MainWindow->Game.CellsLeft, FreeCellsOfTheLayout());
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            ASSERT_FALSE(MainWindow->Game.FlagMap[Row][Column]);
            ASSERT_TRUE(MainWindow->Game.Covered[Row][Column]);
            ASSERT_TRUE(Shows(Row, Column, "s.jpg"));
        }
    EXPECT_EQ(Testing::FocusedControl(), MainWindow->RestartButton);
}

TEST_F(ShownWindowTest, EndButtonAsksTheMessageLoopToEnd) {
    StartIn();
    MainWindow->Show();
    Application->ProcessMessages();
    // Tab moves the focus on to the quit button. The flag is checked before Return as well, so
    // that only Return can have set it.
    Testing::PressKey(MainWindow, Testing::TKey::Tab);
    ASSERT_EQ(Testing::FocusedControl(), MainWindow->QuitButton);
    EXPECT_FALSE(Application->Terminated());
    Testing::PressKey(MainWindow, Testing::TKey::Return);
    EXPECT_TRUE(Application->Terminated());
}

// One press and its expected flag. The expected loss of a life is not listed, as the test derives
// it from Button.
struct TCellPressCase {
    const char* Name;
    Testing::TPressButton Button;
    bool Double;
    int DX, DY; // where in the cell, from its top-left pixel
    bool Flags; // the press sets a flag
};

// A cell's last pixel on either axis.
constexpr int Last = Design::CellSize - 1;

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const TCellPressCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CellPressTest : public WindowTest, public ::testing::WithParamInterface<TCellPressCase> {};

// A press anywhere in a cell's square reaches that cell and no other, with
// the button it was made with; a double click's second press is a press.
TEST_P(CellPressTest, PressOnAnyPixelOfACellReachesThatCell) {
    const TCellPressCase& Case = GetParam();
    StartIn();
    const Model::TBoard Board(Model::TLines(MineLayout.begin(), MineLayout.end()));
    // A mine inside the board with mines neither left nor above it.
    const Model::TCell Mine = [&Board] {
        for (const Model::TCell Cell : Board.Cells(true))
            if (!Board.Mine({Cell.first - 1, Cell.second}) &&
                !Board.Mine({Cell.first, Cell.second - 1}))
                return Cell;
        // Stands for no such mine. The check is made outside the lambda, because ASSERT macros
        // need a function that returns void.
        return Model::TCell{};
    }();
    ASSERT_NE(Mine, Model::TCell{});
    const auto [Row, Column] = Mine;
    const TGame& Game = MainWindow->Game;
    Testing::Press(MainWindow, Design::CellLeft(Column) + Case.DX, Design::CellTop(Row) + Case.DY,
                   Case.Button, Case.Double);
    EXPECT_TRUE(CapturedReports.empty());
    EXPECT_EQ(Game.FlagMap[Row][Column], Case.Flags);
    EXPECT_EQ(Shows(Row, Column, "v.jpg"), Case.Flags);
    // Only the left button opens the mine, which costs one life, 10 to 9, and shows m.jpg. The
    // right button sets a flag, and the others must change nothing.
    const bool Hit = Case.Button == Testing::TPressButton::Left;
    EXPECT_EQ(Game.Lives, Hit ? 9 : 10);
    EXPECT_EQ(Shows(Row, Column, "m.jpg"), Hit);
    // The neighbours above and to the left are where a press on the cell's first pixel would land
    // if the edge were off by one. Both are free cells, so a stray left press would uncover them.
    for (const auto& [R, C] : {std::pair{Row - 1, Column}, std::pair{Row, Column - 1}}) {
        EXPECT_FALSE(Game.FlagMap[R][C]);
        EXPECT_TRUE(Game.Covered[R][C]);
        EXPECT_TRUE(Shows(R, C, "s.jpg"));
    }
}

// Each Name becomes the end of a test's name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Presses, CellPressTest,
    ::testing::Values(
        TCellPressCase{"RightFirstPixel", Testing::TPressButton::Right, false, 0, 0, true},
        TCellPressCase{"RightLastPixel", Testing::TPressButton::Right, false, Last, Last, true},
        TCellPressCase{"RightDoublePress", Testing::TPressButton::Right, true, Last, 0, true},
        TCellPressCase{"LeftFirstPixel", Testing::TPressButton::Left, false, 0, 0, false},
        TCellPressCase{"LeftLastPixel", Testing::TPressButton::Left, false, Last, Last, false},
        TCellPressCase{"Middle", Testing::TPressButton::Middle, false, 5, 5, false},
        TCellPressCase{"Back", Testing::TPressButton::Back, false, 5, 5, false},
        TCellPressCase{"Forward", Testing::TPressButton::Forward, false, 5, 5, false}),
    [](const auto& Info) { return String(Info.param.Name); });

// Each cell's own square, from its first pixel to its last, reaches that
// cell and no other: a right press on the first sets its flag alone, one on
// the last takes it off again.
TEST_F(WindowTest, EveryCellTakesThePressesOnItsOwnSquare) {
    StartIn();
    const TGame& Game = MainWindow->Game;
    // Counts over the whole board, so a flag set on some other cell is noticed wherever it is.
    const auto Flags = [&Game] {
        int Count = 0;
        for (int Row = 1; Row <= BoardSize; ++Row)
            for (int Column = 1; Column <= BoardSize; ++Column)
                Count += Game.FlagMap[Row][Column];
        return Count;
    };
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            SCOPED_TRACE(testing::Message() << "cell " << Row << " " << Column);
            // Written out in numbers rather than taken from Design. Column 27 starts at 26 * 12 =
            // 312, and its last pixel is 312 + 11 = 323.
            const int Left = (Column - 1) * 12, Top = (Row - 1) * 12;
            Testing::Press(MainWindow, Left, Top, Testing::TPressButton::Right);
            ASSERT_TRUE(Game.FlagMap[Row][Column]);
            ASSERT_EQ(Flags(), 1);
            // The second press hits the opposite corner and must clear the same flag; had it
            // reached another cell, the count would be 2. The board is then without flags again
            // for the next cell.
            Testing::Press(MainWindow, Left + 11, Top + 11, Testing::TPressButton::Right);
            ASSERT_FALSE(Game.FlagMap[Row][Column]);
            ASSERT_EQ(Flags(), 0);
        }
    EXPECT_TRUE(CapturedReports.empty());
    EXPECT_EQ(Game.Lives, 10);
}

TEST_F(WindowTest, SenderThatIsNotAnImageRaisesInvalidCast) {
    StartIn();
    // A mine: a press that went through would cost a life.
    const Model::TBoard Board(Model::TLines(MineLayout.begin(), MineLayout.end()));
    const auto [Row, Column] = Board.Cells(true).front();
    const TCellPos Mine{Row, Column};
    // Called directly, the handler lets the exception out to the caller. A null sender must raise
    // just like one of the wrong class.
    for (TMouseButton Button : {mbLeft, mbRight, mbMiddle}) {
        EXPECT_THROW(MainWindow->CellMouseDown(Mine, MainWindow->LivesLabel, Button, {}, 0, 0),
                     EInvalidCast);
        EXPECT_THROW(MainWindow->CellMouseDown(Mine, nullptr, Button, {}, 0, 0), EInvalidCast);
    }
    // Now the same call is made from a real mouse event. There the exception must end up as a
    // single report instead of leaving Press.
    MainWindow->LivesLabel->OnMouseDown = [Mine](TObject* Sender, TMouseButton Button,
                                                 TShiftState Shift, int X, int Y) {
        MainWindow->CellMouseDown(Mine, Sender, Button, Shift, X, Y);
    };
    Testing::Press(MainWindow, MainWindow->LivesLabel->Left() + 2,
                   MainWindow->LivesLabel->Top() + 2, Testing::TPressButton::Left);
    ASSERT_EQ(CapturedReports.size(), 1u);
    EXPECT_NE(CapturedReports[0].Text.find("Invalid class typecast"), String::npos);
    // Still 10 after all the calls on a mine, so the sender was refused before the press could
    // count.
    EXPECT_EQ(MainWindow->Game.Lives, 10);
}

} // namespace
