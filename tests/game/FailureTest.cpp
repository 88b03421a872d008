#include "BoardFixture.h"

#include "game/Press.h"
#include "tests/support/Reports.h"

namespace {

void ExpectOneOpenFailureReport(const String& Name) {
    ASSERT_EQ(CapturedReports.size(), 1u);
    const String& Text = CapturedReports[0].Text;
    EXPECT_NE(Text.find("Cannot open file"), String::npos) << Text;
    EXPECT_NE(Text.find(PicturePath(Name)), String::npos) << Text;
}

// Column 5 is a corridor between two columns of mines: its ends have 4
// mines around them, every other cell 6. A press in the middle spreads
// upwards first and meets the missing "4.jpg" at the top end.
TEST_F(BoardTest, MissingPictureEndsTheSpreadWhereItFailed) {
    StartGame([](int, int Column) { return Column == 4 || Column == 6; });
    Pictures.Remove("4.jpg");
    PressCell(14, 5, mbLeft);

    ExpectOneOpenFailureReport("4.jpg");
    for (int Row = 2; Row <= 14; ++Row) {
        EXPECT_EQ(Tag(Row, 5), "") << Row;
        EXPECT_EQ(Picture(Row, 5), "6.jpg") << Row;
    }
    EXPECT_EQ(Tag(1, 5), "");
    EXPECT_EQ(Picture(1, 5), "s.jpg");
    for (int Row = 15; Row <= 27; ++Row) {
        EXPECT_EQ(Tag(Row, 5), CoveredTag(Row, 5));
        EXPECT_EQ(Picture(Row, 5), "s.jpg");
    }
    EXPECT_EQ(CellsLeft, 675 - 13);
    EXPECT_EQ(Label2(), "662 políček");
    EXPECT_EQ(Label1(), "10 životů");
}

TEST_F(BoardTest, MissingMinePictureOnTheLastLifeSkipsTheLossCheck) {
    StartGame([](int Row, int Column) { return Row == 3 && Column == 3; });
    Lives = 1;
    Pictures.Remove("m.jpg");
    PressCell(3, 3, mbLeft);

    ExpectOneOpenFailureReport("m.jpg");
    EXPECT_EQ(Lives, 0);
    EXPECT_EQ(Label1(), "0 životů");
    EXPECT_EQ(Tag(3, 3), "");
    EXPECT_EQ(Picture(3, 3), "s.jpg");
    EXPECT_EQ(CellsLeft, 728);
}

TEST_F(BoardTest, MissingFlagPictureLeavesTheCellUnflagged) {
    StartGame([](int, int) { return false; });
    Pictures.Remove("v.jpg");
    EXPECT_THROW(CellPress(CellImages[2][2], mbRight), EFOpenError);
    EXPECT_TRUE(CapturedReports.empty());
    PressCell(2, 2, mbRight);

    ExpectOneOpenFailureReport("v.jpg");
    EXPECT_FALSE(FlagMap[2][2]);
    EXPECT_EQ(Picture(2, 2), "s.jpg");
    EXPECT_EQ(Tag(2, 2), "2 2");
}

} // namespace
