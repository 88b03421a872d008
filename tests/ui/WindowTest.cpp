#include "game/Board.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/Reports.h"
#include "tests/support/TempFolder.h"
#include "toolkit/Application.h"
#include "toolkit/Testing.h"
#include "ui/Unit1.h"
#include "ui/Unit1Description.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const char* const PictureNames[] = {"s.jpg", "v.jpg", "m.jpg", "0.jpg", "1.jpg", "2.jpg",
                                    "3.jpg", "4.jpg", "5.jpg", "6.jpg", "7.jpg", "8.jpg"};

int FreeCellsOfTheLayout() {
    int Free = 0;
    for (const String& Line : Form1Description().Memo1Lines)
        for (char Cell : Line)
            Free += Cell != '1';
    return Free;
}

// The width of the fixture picture File, which tells the pictures apart.
int WidthOf(const String& File) {
    for (int I = 0; I < 12; ++I)
        if (File == PictureNames[I])
            return I + 1;
    return 0;
}

// Runs the program's start-up in a folder holding small pictures of
// different sizes, but for those named in Missing.
class WindowTest : public ::testing::Test {
  protected:
    void StartIn(std::initializer_list<const char*> Missing = {}) {
        for (const char* Name : PictureNames)
            if (std::find_if(Missing.begin(), Missing.end(),
                             [&](const char* M) { return String(M) == Name; }) == Missing.end())
                WriteFlatJpeg(Folder.File(Name), WidthOf(Name), 4, 0x808080);
        Inside.emplace(Folder.Path());
        CapturedReports.clear();
        Application->CreateForm(Form1);
    }

    void TearDown() override {
        delete Form1;
        Form1 = nullptr;
    }

    static bool Shows(int Row, int Column, const String& File) {
        return CellImages[Row][Column]->Picture()->Width() == WidthOf(File);
    }

    TTempFolder Folder;
    std::optional<TCurrentDirScope> Inside;
};

TEST_F(WindowTest, StartUpPutsTheCountersAndButtonsRightOfTheBoard) {
    StartIn();
    EXPECT_TRUE(CapturedReports.empty());
    EXPECT_FALSE(Form1->Memo1->Visible());
    EXPECT_EQ(Form1->Color(), clTeal);
    EXPECT_EQ(Form1->BorderStyle(), bsNone);
    EXPECT_TRUE(Testing::IsFrameless(Form1));
    struct Where {
        TControl* Control;
        int Left, Top;
    };
    for (const Where& W : {Where{Form1->Label2, 1000, 48}, Where{Form1->Label1, 1000, 80},
                           Where{Form1->Button1, 1000, 110}, Where{Form1->Button2, 1000, 174}}) {
        EXPECT_EQ(W.Control->Left(), W.Left);
        EXPECT_EQ(W.Control->Top(), W.Top);
    }
    EXPECT_EQ(Form1->Button1->Width(), 209);
    EXPECT_EQ(Form1->Button1->Height(), 49);
    EXPECT_EQ(Form1->Button1->Caption(), "SPUSTIT ZNOVU");
    EXPECT_EQ(Form1->Button2->Caption(), "KONEC");
    // The design captions are replaced before anything is painted.
    EXPECT_EQ(Form1->Label1->Caption(), "10 životů");
    EXPECT_EQ(Form1->Label2->Caption(), IntToStr(FreeCellsOfTheLayout()) + " políček");
    EXPECT_EQ(Form1->Caption(), "Form1");
}

TEST_F(WindowTest, CellsLieEdgeToEdgeFromTheTopLeftCornerWithTheirTags) {
    StartIn();
    struct Cell {
        int Row, Column, Left, Top;
    };
    for (const Cell& C : {Cell{1, 1, 0, 0}, Cell{1, 27, 312, 0}, Cell{27, 1, 0, 312},
                          Cell{27, 27, 312, 312}, Cell{5, 12, 132, 48}}) {
        TImage* Image = CellImages[C.Row][C.Column];
        EXPECT_EQ(Image->Left(), C.Left);
        EXPECT_EQ(Image->Top(), C.Top);
        EXPECT_EQ(Image->Width(), 12);
        EXPECT_EQ(Image->Height(), 12);
        EXPECT_EQ(Image->Parent(), Form1);
        EXPECT_EQ(Image->Owner(), Form1);
        EXPECT_EQ(Image->Hint(), IntToStr(C.Row) + " " + IntToStr(C.Column));
    }
    EXPECT_EQ(CellImages[5][12]->Hint(), "5 12");
}

TEST_F(WindowTest, PlacingTheCellsAgainReusesTheSameImages) {
    StartIn();
    const int Components = Form1->ComponentCount();
    TImage* Corner = CellImages[27][27];
    PlaceCells();
    EXPECT_EQ(Form1->ComponentCount(), Components);
    EXPECT_EQ(CellImages[27][27], Corner);
    EXPECT_EQ(Components, 5 + 729);
}

TEST_F(WindowTest, MissingCoveredPictureStopsStartUpAtTheFirstCellAndIsReportedOnce) {
    StartIn({"s.jpg"});
    ASSERT_EQ(CapturedReports.size(), 1u);
    EXPECT_EQ(CapturedReports[0].Text,
              "Cannot open file \"" + GetCurrentDir() + "/s.jpg\". No such file or directory.");
    EXPECT_EQ(CapturedReports[0].Caption, Application->Title());
    // The counters were written before the cells were placed.
    EXPECT_EQ(Form1->Label1->Caption(), "10 životů");
    EXPECT_EQ(Form1->Label2->Caption(), IntToStr(FreeCellsOfTheLayout()) + " políček");
    EXPECT_EQ(CellImages[1][1]->Parent(), Form1);
    EXPECT_EQ(CellImages[1][1]->Hint(), "1 1");
    EXPECT_EQ(CellImages[1][2]->Parent(), nullptr);
    EXPECT_EQ(CellImages[27][27]->Parent(), nullptr);
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            ASSERT_EQ(CellImages[Row][Column]->Picture()->Graphic(), nullptr);

    // Nothing but the background where the board would be.
    const TPixels Shot = Testing::Grab(Form1);
    for (int Y = 0; Y < 324; Y += 7)
        for (int X = 0; X < 324; X += 7)
            ASSERT_EQ(Shot.Data[static_cast<std::size_t>(Y) * Shot.Width + X] & 0xFFFFFF,
                      0x008080u);
}

TEST_F(WindowTest, RestartClearsFlagsAndLivesAndCoversEveryCell) {
    StartIn();
    // An opened region, a flag on a mine and three lost lives.
    Testing::Press(Form1, 5, 5, Testing::TPressButton::Left);
    std::vector<std::pair<int, int>> Mines;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            if (MineMap[Row][Column])
                Mines.emplace_back(Row, Column);
    ASSERT_GE(Mines.size(), 4u);
    const auto Press = [](std::pair<int, int> Cell, Testing::TPressButton Button) {
        Testing::Press(Form1, (Cell.second - 1) * 12 + 3, (Cell.first - 1) * 12 + 3, Button);
    };
    Press(Mines[0], Testing::TPressButton::Right);
    for (int Hit = 1; Hit <= 3; ++Hit)
        Press(Mines[Hit], Testing::TPressButton::Left);
    ASSERT_EQ(Lives, 7);
    ASSERT_TRUE(CellImages[1][1]->Hint().empty());
    ASSERT_FALSE(Shows(1, 1, "s.jpg"));
    ASSERT_TRUE(Shows(Mines[0].first, Mines[0].second, "v.jpg"));

    Form1->Show();
    Application->ProcessMessages();
    ASSERT_EQ(Testing::FocusedControl(), Form1->Button1);
    Testing::PressKey(Form1, Testing::TKey::Space);

    EXPECT_TRUE(CapturedReports.empty());
    EXPECT_EQ(Lives, 10);
    EXPECT_EQ(Form1->Label1->Caption(), "10 životů");
    EXPECT_EQ(CellsLeft, FreeCellsOfTheLayout());
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            ASSERT_FALSE(FlagMap[Row][Column]);
            ASSERT_EQ(CellImages[Row][Column]->Hint(), IntToStr(Row) + " " + IntToStr(Column));
            ASSERT_TRUE(Shows(Row, Column, "s.jpg"));
        }
    EXPECT_EQ(Testing::FocusedControl(), Form1->Button1);
}

TEST_F(WindowTest, EndButtonAsksTheMessageLoopToEnd) {
    StartIn();
    Form1->Show();
    Application->ProcessMessages();
    Testing::PressKey(Form1, Testing::TKey::Tab);
    ASSERT_EQ(Testing::FocusedControl(), Form1->Button2);
    EXPECT_FALSE(Application->Terminated());
    Testing::PressKey(Form1, Testing::TKey::Return);
    EXPECT_TRUE(Application->Terminated());
}

} // namespace
