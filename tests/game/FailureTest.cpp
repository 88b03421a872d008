#include "GameFixture.h"

#include "toolkit/Errors.h"

namespace {

// Column 5 is a corridor between two columns of mines: its ends have 4
// mines around them, every other cell 6. A press in the middle spreads
// upwards first and meets the failing "4.jpg" at the top end.
TEST_F(GameTest, FailingPictureEndsTheSpreadWhereItFailed) {
    Start([](int, int Column) { return Column == 4 || Column == 6; });
    View.Failing = {"4.jpg"};
    EXPECT_THROW(Game.Press({14, 5}, TCellButton::Left), EFOpenError);

    for (int Row = 2; Row <= 14; ++Row) {
        EXPECT_FALSE(Game.Covered[Row][5]) << Row;
        EXPECT_EQ(View.Pictures[Row][5], "6.jpg") << Row;
    }
    EXPECT_FALSE(Game.Covered[1][5]);
    EXPECT_EQ(View.Pictures[1][5], "s.jpg");
    for (int Row = 15; Row <= 27; ++Row) {
        EXPECT_TRUE(Game.Covered[Row][5]);
        EXPECT_EQ(View.Pictures[Row][5], "s.jpg");
    }
    EXPECT_EQ(Game.CellsLeft, 675 - 13);
    EXPECT_EQ(View.CellsLeftText, "662 políček");
    EXPECT_EQ(View.LivesText, "10 životů");
}

TEST_F(GameTest, FailingMinePictureOnTheLastLifeSkipsTheLossCheck) {
    Start([](int Row, int Column) { return Row == 3 && Column == 3; });
    Game.Lives = 1;
    View.Failing = {"m.jpg"};
    EXPECT_THROW(Game.Press({3, 3}, TCellButton::Left), EFOpenError);

    EXPECT_EQ(Game.Lives, 0);
    EXPECT_EQ(View.LivesText, "0 životů");
    EXPECT_FALSE(Game.Covered[3][3]);
    EXPECT_EQ(View.Pictures[3][3], "s.jpg");
    EXPECT_EQ(Game.CellsLeft, 728);
    // With no lives left nothing is taken any more.
    View.Failing.clear();
    View.Calls.clear();
    Game.Press({5, 5}, TCellButton::Left);
    EXPECT_TRUE(View.Calls.empty());
}

TEST_F(GameTest, FailingFlagPictureLeavesTheCellUnflagged) {
    Start([](int, int) { return false; });
    View.Failing = {"v.jpg"};
    EXPECT_THROW(Game.Press({2, 2}, TCellButton::Right), EFOpenError);
    EXPECT_FALSE(Game.FlagMap[2][2]);
    EXPECT_EQ(View.Pictures[2][2], "s.jpg");
    EXPECT_TRUE(Game.Covered[2][2]);
}

TEST_F(GameTest, FailingFinalPictureStopsTheWinMidway) {
    Start([](int Row, int Column) { return Row == 27 && Column >= 26; });
    View.Failing = {"m.jpg"};
    EXPECT_THROW(Game.Press({1, 1}, TCellButton::Left), EFOpenError);
    EXPECT_EQ(Game.CellsLeft, 0);
    EXPECT_EQ(View.LivesText, "VYHRÁL JSI");
    // Row by row: the counts before the first mine are all 0.jpg now, the
    // mines still covered.
    EXPECT_EQ(View.Pictures[26][27], "0.jpg");
    EXPECT_EQ(View.Pictures[27][25], "0.jpg");
    EXPECT_EQ(View.Pictures[27][26], "s.jpg");
    EXPECT_EQ(View.Pictures[27][27], "s.jpg");
}

} // namespace
