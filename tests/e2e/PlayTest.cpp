/*
 * Plays the running program with mouse presses and compares the captured screen with what a model
 * of the same layout predicts. Each test gets a fresh picture folder, desktop and game, and starts
 * once the board shows every cell covered. The tests then gather the cells they expect to be open
 * in a set, send the presses and wait for the board that Played builds from that set. The last
 * test carries one game from a flag and a lost life through to the win, then reads the finished
 * board with a barcode scanner.
 */
#include "RunningGame.h"
#include "tests/layout/WonMessage.h"

#include <gtest/gtest.h>

namespace {

// A game on a desktop with openbox, from a folder holding the real
// pictures, checked against what the rules make of the program's layout.
class PlayTest : public ::testing::Test {
  protected:
    PlayTest() : Desktop(true), Game(Desktop, Folder.Path()) {}

    // A fatal failure here keeps the test body from running, so no press goes to a board that
    // never appeared. Start keeps the untouched window, whose lives label the winning test
    // compares with later ones.
    void SetUp() override { ASSERT_EQ(WaitForBoard(Desktop, Everywhere("s.jpg"), Start), ""); }

    // The first free cell, row by row, of a region of at least three cells
    // apart from the one that Cell belongs to.
    TCell OtherRegion(TCell Cell) const {
        const std::set<TCell> Apart = Model.Region(Cell);
        for (int Row = 1; Row <= BoardSize; ++Row)
            for (int Column = 1; Column <= BoardSize; ++Column)
                if (!Model.Mine({Row, Column}) && !Apart.count({Row, Column}) &&
                    Model.Region({Row, Column}).size() >= 3)
                    return {Row, Column};
        // Thrown because gtest's ASSERT macros work only in functions returning void.
        throw std::runtime_error("the layout has a single region");
    }

    std::vector<TCell> Mines() const {
        std::vector<TCell> All;
        for (int Row = 1; Row <= BoardSize; ++Row)
            for (int Column = 1; Column <= BoardSize; ++Column)
                if (Model.Mine({Row, Column}))
                    All.push_back({Row, Column});
        return All;
    }

    const TBoardModel& Model = ProgramBoard();
    TPictureFolder Folder{TPictureSet::Real};
    // Members are built in the order declared, so Folder and Desktop exist before Game, which
    // takes both, and outlive it on the way down.
    TDesktop Desktop;
    TRunningGame Game;
    TRgbImage Start;
};

TEST_F(PlayTest, ALeftPressOpensTheSideJoinedFreeRegionShowingEachCellsMineCount) {
    const TCell Corner{1, 1};
    std::set<TCell> Opened;
    // Opened grows over both rounds, so the second check also requires the first region to have
    // stayed open.
    for (const TCell Cell : {OtherRegion(Corner), Corner}) {
        Game.Press({Cell});
        const std::set<TCell> Region = Model.Region(Cell);
        Opened.insert(Region.begin(), Region.end());
        TRgbImage Screen;
        EXPECT_EQ(WaitForBoard(Desktop, Played(Model, Opened), Screen), "")
            << "after a press on " << Cell.first << "," << Cell.second;
    }
}

TEST_F(PlayTest, ARightPressFlagsACoveredCellAgainstLeftPressesAndASecondOneRemovesTheFlag) {
    const TCell Free = OtherRegion({1, 1});
    TRgbImage Screen;
    Game.Press({Free}, 3);
    EXPECT_EQ(WaitForBoard(Desktop, Played(Model, {}, {Free}), Screen), "");
    // Had the left press opened the cell, the right press would find it
    // open and leave its count showing.
    Game.Press({Free}, 1);
    Game.Press({Free}, 3);
    EXPECT_EQ(WaitForBoard(Desktop, Played(Model, {}), Screen), "");
}

TEST_F(PlayTest, OpeningEveryFreeCellWinsAndTheBoardScansAsTheLayoutsText) {
    const TCell Corner{1, 1};
    const TCell Inner = OtherRegion(Corner);
    const std::vector<TCell> Mined = Mines();
    // One mine is flagged and another is hit.
    ASSERT_GE(Mined.size(), 2u);
    std::set<TCell> Opened = Model.Region(Corner);
    const std::set<TCell> InnerRegion = Model.Region(Inner);
    Opened.insert(InnerRegion.begin(), InnerRegion.end());
    Game.Press({Corner, Inner});
    Game.Press({Mined[0]}, 3);
    Game.Press({Mined[1]});
    TRgbImage Playing;
    ASSERT_EQ(WaitForBoard(Desktop, Played(Model, Opened, {Mined[0]}, {Mined[1]}), Playing), "");
    // The board can match before the label is repainted, so the screen is captured anew until the
    // label changes. Playing then holds the label after the loss, which the check after the win
    // relies on.
    EXPECT_TRUE(Eventually([&] {
        Playing = Desktop.Capture();
        return LivesLabelArea(Playing).Bytes != LivesLabelArea(Start).Bytes;
    })) << "a hit mine costs a life";
    SaveScreenshot(Desktop, Playing, "playing");

    // As a player does: a press on each free cell still covered.
    std::vector<TCell> Presses;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            if (!Model.Mine({Row, Column}) && !Opened.count({Row, Column})) {
                Presses.push_back({Row, Column});
                // Adding the whole region at once leaves one press per region: the later cells of
                // a region of five are found in Opened and skipped.
                const std::set<TCell> Region = Model.Region({Row, Column});
                Opened.insert(Region.begin(), Region.end());
            }
    ASSERT_EQ(static_cast<int>(Opened.size()), Model.FreeCells());
    Game.Press(Presses);

    TRgbImage Won;
    // A won board shows only two pictures, so the earlier counts, the flag and the hit mine must
    // all have given way.
    EXPECT_EQ(WaitForBoard(
                  Desktop, [&](TCell Cell) { return Model.Mine(Cell) ? "m.jpg" : "0.jpg"; }, Won),
              "");
    EXPECT_TRUE(Eventually([&] {
        Won = Desktop.Capture();
        const auto Label = LivesLabelArea(Won).Bytes;
        return Label != LivesLabelArea(Start).Bytes && Label != LivesLabelArea(Playing).Bytes;
    })) << "the lives label tells of the win";
    const std::string Scan = Desktop.File("board.ppm");
    // The scanner needs a light margin around the code, which the bare board lacks.
    WritePpm(Scan, Pad(Crop(Won, 0, 0, BoardSize * CellSize, BoardSize * CellSize), 48, White));
    EXPECT_EQ(Desktop.Tool({Zbarimg(), "--raw", "-q", Scan}), WonMessage + "\n");
    SaveScreenshot(Desktop, Won, "won");
}

} // namespace
