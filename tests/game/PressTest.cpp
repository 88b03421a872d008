/*
 * Presses cells through Game.Press and checks the rules for flags, mine hits, opening, winning and
 * losing. Each test lays its mines with a predicate given to Start, presses, and then compares the
 * game's state and what the recording view was given with the expected values. Where a press must
 * change nothing, a Snapshot from before it is compared with one from after it, and Differences
 * has to return an empty text. Tests that look at single view calls clear View.Calls just before
 * the press in question, so that the list holds the calls of that press alone.
 */
#include "GameFixture.h"

namespace {

constexpr TCellButton Left = TCellButton::Left;
constexpr TCellButton Right = TCellButton::Right;
constexpr TCellButton Middle = TCellButton::Middle;

TEST_F(GameTest, MineHitCostsALifeAndLeavesTheCellUnresponsive) {
    Start([](int Row, int Column) { return Row == 5 && (Column == 5 || Column == 6); });
    Game.Press({5, 5}, Left);
    EXPECT_EQ(Game.Lives, 9);
    EXPECT_EQ(View.LivesText, "9 životů");
    // A mine hit takes a life but no free cell: the count stays at 729 - 2 = 727.
    EXPECT_EQ(Game.CellsLeft, 727);
    EXPECT_EQ(View.CellsLeftText, "727 políček");
    EXPECT_FALSE(Game.Covered[5][5]);
    EXPECT_EQ(View.Pictures[5][5], "m.jpg");
    EXPECT_TRUE(Game.Covered[4][5]);

    // The cell is now open, so neither a second left press may cost another life nor a right press
    // set a flag.
    const Model::TSnapshot After = Snapshot();
    Game.Press({5, 5}, Left);
    Game.Press({5, 5}, Right);
    EXPECT_EQ(Model::Differences(Snapshot(), After), "");
    EXPECT_FALSE(Game.FlagMap[5][5]);
}

TEST_F(GameTest, RightPressesFlagThenUnflagACoveredCell) {
    Start([](int Row, int Column) { return Row == 2 && Column == 3; });
    const Model::TSnapshot Before = Snapshot();
    // One free cell and one mine: flagging has to look the same on both, or it would give the mine
    // away. Both are in row 2, so the column is enough to tell them apart in the trace.
    for (const TCellPos Cell : {TCellPos{2, 2}, TCellPos{2, 3}}) {
        SCOPED_TRACE(Cell.Column);
        Game.Press(Cell, Right);
        EXPECT_TRUE(Game.FlagMap[Cell]);
        EXPECT_EQ(View.Pictures[Cell], "v.jpg");
        EXPECT_TRUE(Game.Covered[Cell]);
        Game.Press(Cell, Right);
        EXPECT_FALSE(Game.FlagMap[Cell]);
        EXPECT_EQ(View.Pictures[Cell], "s.jpg");
    }
    // Two right presses cancel out, so the whole state has to be back where it was, not just the
    // two cells.
    EXPECT_EQ(Model::Differences(Snapshot(), Before), "");
}

TEST_F(GameTest, LeftPressOnAFlaggedCellChangesNothing) {
    Start([](int Row, int Column) { return Row == 2 && Column == 3; });
    Game.Press({2, 2}, Right);
    Game.Press({2, 3}, Right);
    // Taken with both flags set; a left press that got through would open (2, 2) or cost a life at
    // (2, 3).
    const Model::TSnapshot Flagged = Snapshot();
    Game.Press({2, 2}, Left);
    Game.Press({2, 3}, Left);
    EXPECT_EQ(Model::Differences(Snapshot(), Flagged), "");
}

// The final picture: every mine shows m.jpg, every free cell 0.jpg.
void ExpectFinalPicture(const TGame& Game, const TRecordingView& View) {
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            EXPECT_EQ(View.Pictures[Row][Column], Game.MineMap[Row][Column] ? "m.jpg" : "0.jpg")
                << Row << " " << Column;
}

TEST_F(GameTest, NoMinesFirstLeftPressOpensEverythingAndWins) {
    Start([](int, int) { return false; });
    // No cell has a mine beside it, so the opening spreads from the centre to all 729 cells and
    // the count falls from 729 to 0 in one press.
    Game.Press({14, 14}, Left);
    EXPECT_EQ(Game.CellsLeft, 0);
    EXPECT_EQ(View.CellsLeftText, "0 políček");
    EXPECT_EQ(View.LivesText, "VYHRÁL JSI");
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            EXPECT_FALSE(Game.Covered[Row][Column]);
    ExpectFinalPicture(Game, View);
}

TEST_F(GameTest, LastFreeCellWinsAndLaterPressesRedrawTheFinalPicture) {
    // Mines everywhere but in two opposite corners. Neither free cell can open the other, so the
    // win takes two presses.
    Start([](int Row, int Column) {
        return !(Row == 1 && Column == 1) && !(Row == 27 && Column == 27);
    });
    Game.Press({5, 5}, Right);
    Game.Press({1, 1}, Left);
    // The corner cell has three neighbours, (1, 2), (2, 1) and (2, 2), all of them mines.
    EXPECT_EQ(View.Pictures[1][1], "3.jpg");
    EXPECT_EQ(View.CellsLeftText, "1 políček");
    EXPECT_EQ(View.LivesText, "10 životů");
    EXPECT_EQ(View.Pictures[5][5], "v.jpg");

    Game.Press({27, 27}, Left);
    EXPECT_EQ(View.CellsLeftText, "0 políček");
    EXPECT_EQ(View.LivesText, "VYHRÁL JSI");
    ExpectFinalPicture(Game, View);
    // The final picture only draws over the flag and the cover: the game's own maps still hold
    // both, which is why later presses still have an effect.
    EXPECT_TRUE(Game.FlagMap[5][5]);
    EXPECT_TRUE(Game.Covered[5][5]);

    // A flag set after the win goes on screen; the checks of a left press
    // on a flagged cell redraw the final picture over it.
    Game.Press({6, 6}, Right);
    EXPECT_EQ(View.Pictures[6][6], "v.jpg");
    Game.Press({6, 6}, Left);
    EXPECT_EQ(Game.Lives, 10);
    EXPECT_EQ(View.LivesText, "VYHRÁL JSI");
    ExpectFinalPicture(Game, View);

    // A covered mine still costs a life, and the win is shown again.
    Game.Press({6, 6}, Right);
    Game.Press({6, 6}, Right);
    ASSERT_EQ(View.Pictures[6][6], "v.jpg");
    View.Calls.clear();
    Game.Press({7, 7}, Left);
    EXPECT_EQ(Game.Lives, 9);
    EXPECT_FALSE(Game.Covered[7][7]);
    EXPECT_EQ(View.LivesText, "VYHRÁL JSI");
    EXPECT_EQ(View.CellsLeftText, "0 políček");
    ExpectFinalPicture(Game, View);
    // Stops the test before the indexes 0 to 2 below could run past the end.
    ASSERT_GE(View.Calls.size(), 3u);
    EXPECT_EQ(View.Calls[0],
              (TRecordingView::TCall{TRecordingView::TCall::LivesText, {}, "9 životů"}));
    EXPECT_EQ(View.Calls[2],
              (TRecordingView::TCall{TRecordingView::TCall::LivesText, {}, "VYHRÁL JSI"}));
    // The 3 calls for the hit and the win text come first, then one picture for each of the 27 ×
    // 27 cells, 732 in all.
    EXPECT_EQ(View.Calls.size(), 3u + 729u);
}

TEST_F(GameTest, OnlyMinesFirstAcceptedLeftPressWins) {
    // The free-cell count is 0 from the start, yet the win is not shown until a left press is
    // accepted: the right and middle presses before it leave the text at 10 lives.
    Start([](int, int) { return true; });
    Game.Press({1, 1}, Right);
    Game.Press({1, 1}, Middle);
    EXPECT_EQ(View.LivesText, "10 životů");
    EXPECT_EQ(View.Pictures[1][1], "v.jpg");
    Game.Press({3, 3}, Left);
    EXPECT_EQ(Game.Lives, 9);
    EXPECT_EQ(View.LivesText, "VYHRÁL JSI");
    EXPECT_EQ(View.CellsLeftText, "0 políček");
    ExpectFinalPicture(Game, View);
}

TEST_F(GameTest, TenthMineHitLosesAndEndsThePresses) {
    Start([](int Row, int) { return Row == 1; });
    // Nine different mines of row 1 bring the lives from 10 to 1, as an opened mine cannot be hit
    // twice.
    for (int Column = 1; Column <= 9; ++Column)
        Game.Press({1, Column}, Left);
    EXPECT_EQ(View.LivesText, "1 životů");
    View.Calls.clear();
    Game.Press({1, 10}, Left);
    EXPECT_EQ(Game.Lives, 0);
    EXPECT_EQ(View.LivesText, "PROHRÁL JSI");
    // The mines of row 1 leave 729 - 27 = 702 free cells, and hitting ten of them opens no free
    // cell.
    EXPECT_EQ(View.CellsLeftText, "702 políček");
    EXPECT_EQ(View.Pictures[1][10], "m.jpg");
    using TCall = TRecordingView::TCall;
    // The order matters: the lost text has to come after the count of 0 lives, since both go to
    // the same label and the later one stays visible.
    EXPECT_EQ(View.Calls, (std::vector<TCall>{{TCall::LivesText, {}, "0 životů"},
                                              {TCall::Picture, {1, 10}, "m.jpg"},
                                              {TCall::LivesText, {}, "PROHRÁL JSI"}}));
    const Model::TSnapshot Lost = Snapshot();
    // With no lives left, a covered mine and a covered free cell must both ignore either button.
    for (const TCellButton Button : {Left, Right})
        for (const TCellPos Cell : {TCellPos{1, 11}, TCellPos{5, 5}})
            Game.Press(Cell, Button);
    EXPECT_EQ(Model::Differences(Snapshot(), Lost), "");
}

// One press that the game has to ignore. NoLives picks whether the game has 0 lives or 4 when the
// press comes, so that a case with lives left is ignored for its cell or button alone.
struct TIgnoredCase {
    const char* Name;
    TCellPos Cell;
    TCellButton Button;
    bool NoLives;
};

void PrintTo(const TIgnoredCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class IgnoredPressTest : public GameTest, public ::testing::WithParamInterface<TIgnoredCase> {};

// No cells left and a foreign text make any check that ran visible.
TEST_P(IgnoredPressTest, PressChangesNothingAndRunsNoCheck) {
    const TIgnoredCase& Case = GetParam();
    // The mines in column 3 form a wall. Pressing (1, 1) opens cells to the left of it, among them
    // (2, 2), while (4, 3), (5, 5) and (10, 10) stay covered for the cases below.
    Start([](int, int Column) { return Column == 3; });
    Game.Press({1, 1}, Left);
    ASSERT_FALSE(Game.Covered[2][2]);
    Game.Press({10, 10}, Right);
    Game.Lives = Case.NoLives ? 0 : 4;
    Game.CellsLeft = 0;
    View.SetLivesText("mark");
    const Model::TSnapshot Before = Snapshot();
    // Drops the calls made while setting up, so that the list must still be empty after the press
    // under test.
    View.Calls.clear();
    Game.Press(Case.Cell, Case.Button);
    EXPECT_EQ(Model::Differences(Snapshot(), Before), "");
    EXPECT_TRUE(View.Calls.empty());
}

// Here (2, 2) is open, (5, 5) is covered and free, (4, 3) is a covered mine and (10, 10) carries a
// flag.
INSTANTIATE_TEST_SUITE_P(Cases, IgnoredPressTest,
                         ::testing::Values(TIgnoredCase{"OpenedLeft", {2, 2}, Left, false},
                                           TIgnoredCase{"OpenedRight", {2, 2}, Right, false},
                                           TIgnoredCase{"NoLivesFreeLeft", {5, 5}, Left, true},
                                           TIgnoredCase{"NoLivesMineLeft", {4, 3}, Left, true},
                                           TIgnoredCase{"NoLivesRight", {5, 5}, Right, true},
                                           TIgnoredCase{"NoLivesFlagRight", {10, 10}, Right, true},
                                           TIgnoredCase{"MiddleFree", {5, 5}, Middle, false},
                                           TIgnoredCase{"MiddleMine", {4, 3}, Middle, false},
                                           TIgnoredCase{"MiddleFlag", {10, 10}, Middle, false}),
                         [](const auto& Info) { return String(Info.param.Name); });

} // namespace
