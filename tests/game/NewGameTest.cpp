#include "BoardFixture.h"

#include "game/NewGame.h"

namespace {

struct TCountCase {
    const char* Name;
    std::function<bool(int, int)> IsMine;
    int FreeCells;
};

void PrintTo(const TCountCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class NewGameCountTest : public BoardTest, public ::testing::WithParamInterface<TCountCase> {};

TEST_P(NewGameCountTest, CountsFreeCellsAndResetsLivesAndCellSize) {
    CellWidth = CellHeight = 0;
    Lives = 3;
    StartGame(GetParam().IsMine);
    EXPECT_EQ(CellWidth, 12);
    EXPECT_EQ(CellHeight, 12);
    EXPECT_EQ(Lives, 10);
    EXPECT_EQ(CellsLeft, GetParam().FreeCells);
    EXPECT_EQ(Label1(), "10 životů");
    EXPECT_EQ(Label2(), IntToStr(GetParam().FreeCells) + " políček");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, NewGameCountTest,
    ::testing::Values(TCountCase{"NoMines", [](int, int) { return false; }, 729},
                      TCountCase{"OnlyMines", [](int, int) { return true; }, 0},
                      TCountCase{"LastRow", [](int Row, int) { return Row == 27; }, 702},
                      TCountCase{"OneCorner", [](int R, int C) { return R == 27 && C == 27; },
                                 728}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST_F(BoardTest, NewGameReadsAShortLayoutAsFreeCells) {
    TStringList Layout;
    Layout.Assign({"1", "", "0001"});
    StartGame(Layout);
    EXPECT_EQ(CellsLeft, 727);
    EXPECT_TRUE(MineMap[1][1]);
    EXPECT_TRUE(MineMap[3][4]);
}

TEST_F(BoardTest, NewGameLeavesFlagsTagsAndPicturesAsTheyAre) {
    StartGame([](int Row, int) { return Row == 2; });
    FlagMap[5][6] = true;
    CellImages[7][8]->SetHint(String());
    ShowPicture(7, 8, CountPicture(3));
    NewGame();
    EXPECT_TRUE(FlagMap[5][6]);
    EXPECT_EQ(Tag(7, 8), "");
    EXPECT_EQ(Picture(7, 8), "3.jpg");
    EXPECT_EQ(Tag(7, 9), "7 9");
    EXPECT_EQ(Picture(7, 9), "s.jpg");
    EXPECT_EQ(CellsLeft, 702);
}

} // namespace
