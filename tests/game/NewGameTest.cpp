/*
 * Tests the two ways a game begins. NewGame counts the free cells of the layout read last, resets
 * the lives and writes both texts, but leaves the board as it stands; Restart also clears the
 * flags and places and covers each cell. Where the order of view calls matters, View.Calls is
 * cleared just before the tested call and the whole list is compared after it.
 */
#include "GameFixture.h"

namespace {

struct TCountCase {
    // Also the suffix of the test's name, so googletest needs it unique and without spaces.
    const char* Name;
    std::function<bool(int, int)> IsMine;
    int FreeCells;
};

void PrintTo(const TCountCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class NewGameCountTest : public GameTest, public ::testing::WithParamInterface<TCountCase> {};

TEST_P(NewGameCountTest, CountsFreeCellsAndResetsLives) {
    // A value other than 10, so that the check below fails if starting a game leaves the lives
    // alone.
    Game.Lives = 3;
    Start(GetParam().IsMine);
    EXPECT_EQ(Game.Lives, 10);
    EXPECT_EQ(Game.CellsLeft, GetParam().FreeCells);
    // Holds for OnlyMines too: a game that starts with 0 free cells still shows its lives and not
    // the text of a win.
    EXPECT_EQ(View.LivesText, "10 životů");
    EXPECT_EQ(View.CellsLeftText, IntToStr(GetParam().FreeCells) + " políček");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, NewGameCountTest,
    ::testing::Values(TCountCase{"NoMines", [](int, int) { return false; }, 729},
                      TCountCase{"OnlyMines", [](int, int) { return true; }, 0},
                      TCountCase{"LastRow", [](int Row, int) { return Row == 27; }, 702},
                      TCountCase{"OneCorner", [](int R, int C) { return R == 27 && C == 27; },
                                 728}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST_F(GameTest, NewGameReadsAShortLayoutAsFreeCells) {
    Lines = {"1", "", "0001"};
    Game.ReadLayout(LayoutOf(Lines));
    Game.NewGame();
    // Two mines are read, so 729 - 2 = 727 cells are free.
    EXPECT_EQ(Game.CellsLeft, 727);
    EXPECT_TRUE(Game.MineMap[1][1]);
    EXPECT_TRUE(Game.MineMap[3][4]);
}

TEST_F(GameTest, NewGameWritesLivesThenCellsLeftAndLeavesFlagsCellsAndPicturesAsTheyAre) {
    // The full row of mines keeps the spread from (7, 8) out of row 1, so (1, 5) is still covered
    // and can take a flag.
    Start([](int Row, int) { return Row == 2; });
    Game.Press({7, 8}, TCellButton::Left);
    Game.Press({1, 5}, TCellButton::Right);
    ASSERT_FALSE(Game.Covered[7][8]);
    const std::string Opened = View.Pictures[7][8];
    View.Calls.clear();
    Game.NewGame();
    // Comparing the whole list also proves that no cell was placed or drawn.
    EXPECT_EQ(View.Calls, (std::vector<TRecordingView::TCall>{
                              {TRecordingView::TCall::LivesText, {}, "10 životů"},
                              {TRecordingView::TCall::CellsLeftText, {}, "702 políček"}}));
    EXPECT_TRUE(Game.FlagMap[1][5]);
    EXPECT_FALSE(Game.Covered[7][8]);
    EXPECT_EQ(View.Pictures[7][8], Opened);
    // Opened cells count again: 729 - 27 mines = 702.
    EXPECT_EQ(Game.CellsLeft, 702);
}

// Each cell is placed before its covered picture loads, so that a picture
// failing at start-up leaves the later cells off the board.
TEST_F(GameTest, RestartClearsFlagsWritesBothTextsThenPlacesAndCoversEachCellInRowOrder) {
    Start([](int Row, int) { return Row == 2; });
    Game.Press({7, 8}, TCellButton::Left);
    Game.Press({1, 5}, TCellButton::Right);
    // Opens a mine, so that the restart has a lost life to give back.
    Game.Press({2, 2}, TCellButton::Left);
    ASSERT_EQ(Game.Lives, 9);
    View.Calls.clear();
    Game.Restart();

    using TCall = TRecordingView::TCall;
    std::vector<TCall> Expected{{TCall::LivesText, {}, "10 životů"},
                                {TCall::CellsLeftText, {}, "702 políček"}};
    // Two calls for each of the 729 cells follow the two texts, 1460 in all.
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            Expected.push_back({TCall::Place, {Row, Column}, ""});
            Expected.push_back({TCall::Picture, {Row, Column}, "s.jpg"});
        }
    EXPECT_EQ(View.Calls, Expected);
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            EXPECT_TRUE(Game.Covered[Row][Column]) << Row << "," << Column;
            EXPECT_FALSE(Game.FlagMap[Row][Column]) << Row << "," << Column;
        }
    EXPECT_EQ(Game.Lives, 10);
    EXPECT_EQ(Game.CellsLeft, 702);
}

} // namespace
