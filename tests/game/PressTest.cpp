#include "BoardFixture.h"

#include "game/Press.h"
#include "tests/support/Reports.h"
#include "toolkit/Label.h"

namespace {

bool AnyCell(int, int) {
    return false;
}

class PathTest : public BoardTest, public ::testing::WithParamInterface<bool> {
  protected:
    bool ByEvent() const { return GetParam(); }
};

TEST_P(PathTest, MineHitCostsALifeAndLeavesTheCellUnresponsive) {
    StartGame([](int Row, int Column) { return Row == 5 && (Column == 5 || Column == 6); });
    Press(5, 5, mbLeft, ByEvent());
    EXPECT_EQ(Lives, 9);
    EXPECT_EQ(Label1(), "9 životů");
    EXPECT_EQ(CellsLeft, 727);
    EXPECT_EQ(Label2(), "727 políček");
    EXPECT_EQ(Tag(5, 5), "");
    EXPECT_EQ(Picture(5, 5), "m.jpg");
    EXPECT_EQ(Tag(4, 5), "4 5");

    const TBoardState After = State();
    Press(5, 5, mbLeft, ByEvent());
    Press(5, 5, mbRight, ByEvent());
    EXPECT_EQ(State(), After);
    EXPECT_FALSE(FlagMap[5][5]);
}

TEST_P(PathTest, RightPressesFlagThenUnflagACoveredCell) {
    StartGame([](int Row, int Column) { return Row == 2 && Column == 3; });
    const TBoardState Start = State();
    for (const auto& [Row, Column] : {std::pair{2, 2}, std::pair{2, 3}}) {
        SCOPED_TRACE(CoveredTag(Row, Column));
        Press(Row, Column, mbRight, ByEvent());
        EXPECT_TRUE(FlagMap[Row][Column]);
        EXPECT_EQ(Picture(Row, Column), "v.jpg");
        EXPECT_EQ(Tag(Row, Column), CoveredTag(Row, Column));
        Press(Row, Column, mbRight, ByEvent());
        EXPECT_FALSE(FlagMap[Row][Column]);
        EXPECT_EQ(Picture(Row, Column), "s.jpg");
    }
    EXPECT_EQ(State(), Start);
}

TEST_P(PathTest, LeftPressOnAFlaggedCellChangesNothing) {
    StartGame([](int Row, int Column) { return Row == 2 && Column == 3; });
    Press(2, 2, mbRight, ByEvent());
    Press(2, 3, mbRight, ByEvent());
    const TBoardState Flagged = State();
    Press(2, 2, mbLeft, ByEvent());
    Press(2, 3, mbLeft, ByEvent());
    EXPECT_EQ(State(), Flagged);
}

TEST_P(PathTest, NoMinesFirstLeftPressOpensEverythingAndWins) {
    StartGame(AnyCell);
    Press(14, 14, mbLeft, ByEvent());
    EXPECT_EQ(CellsLeft, 0);
    EXPECT_EQ(Label2(), "0 políček");
    EXPECT_EQ(Label1(), "VYHRÁL JSI");
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            EXPECT_EQ(Tag(Row, Column), "");
            EXPECT_EQ(Picture(Row, Column), "0.jpg");
        }
}

INSTANTIATE_TEST_SUITE_P(Paths, PathTest, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "Event" : "Direct"; });

// The final picture: every mine shows m.jpg, every free cell 0.jpg.
void ExpectFinalPicture() {
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            EXPECT_EQ(PictureName(*CellImages[Row][Column]->Picture()),
                      MineMap[Row][Column] ? "m.jpg" : "0.jpg")
                << Row << " " << Column;
}

TEST_F(BoardTest, LastFreeCellWinsAndLaterPressesRedrawTheFinalPicture) {
    StartGame([](int Row, int Column) {
        return !(Row == 1 && Column == 1) && !(Row == 27 && Column == 27);
    });
    PressCell(5, 5, mbRight);
    PressCell(1, 1, mbLeft);
    EXPECT_EQ(Picture(1, 1), "3.jpg");
    EXPECT_EQ(Label2(), "1 políček");
    EXPECT_EQ(Label1(), "10 životů");
    EXPECT_EQ(Picture(5, 5), "v.jpg");

    PressCell(27, 27, mbLeft);
    EXPECT_EQ(Label2(), "0 políček");
    EXPECT_EQ(Label1(), "VYHRÁL JSI");
    ExpectFinalPicture();
    EXPECT_TRUE(FlagMap[5][5]);
    EXPECT_EQ(Tag(5, 5), "5 5");

    // A flag set after the win goes on screen; the checks of a left press
    // on a flagged cell redraw the final picture over it.
    PressCell(6, 6, mbRight);
    EXPECT_EQ(Picture(6, 6), "v.jpg");
    PressCell(6, 6, mbLeft);
    EXPECT_EQ(Lives, 10);
    EXPECT_EQ(Label1(), "VYHRÁL JSI");
    ExpectFinalPicture();

    // A covered mine still costs a life, and the win is shown again.
    PressCell(6, 6, mbRight);
    PressCell(6, 6, mbRight);
    ASSERT_EQ(Picture(6, 6), "v.jpg");
    CellPress(CellImages[7][7], mbLeft);
    EXPECT_EQ(Lives, 9);
    EXPECT_EQ(Tag(7, 7), "");
    EXPECT_EQ(Label1(), "VYHRÁL JSI");
    EXPECT_EQ(Label2(), "0 políček");
    ExpectFinalPicture();
}

TEST_F(BoardTest, OnlyMinesFirstAcceptedLeftPressWins) {
    StartGame([](int, int) { return true; });
    PressCell(1, 1, mbRight);
    PressCell(1, 1, mbMiddle);
    EXPECT_EQ(Label1(), "10 životů");
    EXPECT_EQ(Picture(1, 1), "v.jpg");
    PressCell(3, 3, mbLeft);
    EXPECT_EQ(Lives, 9);
    EXPECT_EQ(Label1(), "VYHRÁL JSI");
    EXPECT_EQ(Label2(), "0 políček");
    ExpectFinalPicture();
}

TEST_F(BoardTest, TenthMineHitLosesAndEndsThePresses) {
    StartGame([](int Row, int) { return Row == 1; });
    for (int Column = 1; Column <= 9; ++Column)
        PressCell(1, Column, mbLeft);
    EXPECT_EQ(Label1(), "1 životů");
    PressCell(1, 10, mbLeft);
    EXPECT_EQ(Lives, 0);
    EXPECT_EQ(Label1(), "PROHRÁL JSI");
    EXPECT_EQ(Label2(), "702 políček");
    EXPECT_EQ(Picture(1, 10), "m.jpg");
}

struct TIgnoredCase {
    const char* Name;
    int Row;
    int Column;
    TMouseButton Button;
    bool ByEvent;
    bool NoLives;
};

void PrintTo(const TIgnoredCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class IgnoredPressTest : public BoardTest, public ::testing::WithParamInterface<TIgnoredCase> {};

// CellsLeft 0 and a foreign caption make any check that ran visible.
TEST_P(IgnoredPressTest, PressChangesNothingAndRunsNoCheck) {
    const TIgnoredCase& Case = GetParam();
    StartGame([](int, int Column) { return Column == 3; });
    PressCell(1, 1, mbLeft);
    ASSERT_EQ(Tag(2, 2), "");
    PressCell(10, 10, mbRight);
    Lives = Case.NoLives ? 0 : 4;
    CellsLeft = 0;
    GameLabels.Label1->SetCaption("mark");
    const TBoardState Before = State();
    Press(Case.Row, Case.Column, Case.Button, Case.ByEvent);
    EXPECT_EQ(State(), Before);
    EXPECT_TRUE(CapturedReports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredPressTest,
    ::testing::Values(TIgnoredCase{"OpenedLeft", 2, 2, mbLeft, true, false},
                      TIgnoredCase{"OpenedRight", 2, 2, mbRight, false, false},
                      TIgnoredCase{"NoLivesFreeLeft", 5, 5, mbLeft, true, true},
                      TIgnoredCase{"NoLivesMineLeft", 4, 3, mbLeft, false, true},
                      TIgnoredCase{"NoLivesRight", 5, 5, mbRight, true, true},
                      TIgnoredCase{"NoLivesFlagRight", 10, 10, mbRight, false, true},
                      TIgnoredCase{"MiddleFree", 5, 5, mbMiddle, true, false},
                      TIgnoredCase{"MiddleMine", 4, 3, mbMiddle, false, false},
                      TIgnoredCase{"MiddleFlag", 10, 10, mbMiddle, true, false}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST_F(BoardTest, SenderThatIsNotAnImageRaisesInvalidCast) {
    StartGame(AnyCell);
    const TBoardState Start = State();
    for (TMouseButton Button : {mbLeft, mbRight, mbMiddle}) {
        EXPECT_THROW(CellPress(Label1Ptr, Button), EInvalidCast);
        EXPECT_THROW(CellPress(nullptr, Button), EInvalidCast);
    }
    Label1Ptr->OnMouseDown = [](TObject* Sender, TMouseButton Button, TShiftState, int, int) {
        CellPress(Sender, Button);
    };
    Testing::Press(Form.get(), Label1Ptr->Left() + 2, Label1Ptr->Top() + 2,
                   Testing::TPressButton::Left);
    ASSERT_EQ(CapturedReports.size(), 1u);
    EXPECT_NE(CapturedReports[0].Text.find("Invalid class typecast"), String::npos);
    EXPECT_EQ(State(), Start);
}

} // namespace
