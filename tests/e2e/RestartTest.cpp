#include "Game.h"

#include <gtest/gtest.h>

namespace {

TEST(RestartTest, SpaceOnTheFocusedRestartButtonCoversEverythingAgainAndTabSpaceEndsTheGame) {
    const TBoardModel& Model = ProgramBoard();
    TPictureFolder Folder{TPictureSet::Real};
    TDesktop Desktop(true);
    TGame Game(Desktop, Folder.Path());
    TRgbImage Start;
    ASSERT_EQ(WaitForBoard(Desktop, Everywhere("s.jpg"), Start), "");
    // The first window to compare with is the whole one: active, with the
    // restart button's focus frame drawn and nothing left to paint.
    ASSERT_TRUE(Game.Focused());
    Start = SettledScreen(Desktop);
    ASSERT_EQ(BoardDifferences(Start, Everywhere("s.jpg")), "");
    ASSERT_EQ(ControlsDifferences(Start), "");

    const TCell Corner{1, 1};
    const TCell Flagged{3, 3};
    const TCell Mine{2, 2};
    ASSERT_FALSE(Model.Mine(Flagged));
    ASSERT_TRUE(Model.Mine(Mine));
    ASSERT_FALSE(Model.Region(Corner).count(Flagged));
    const std::set<TCell> Opened = Model.Region(Corner);
    Game.Press({Corner});
    Game.Press({Flagged}, 3);
    Game.Press({Mine});
    TRgbImage Screen;
    ASSERT_EQ(WaitForBoard(Desktop, Played(Model, Opened, {Flagged}, {Mine}), Screen), "");

    // The restart button keeps the focus it had at the start while the board is played.
    ASSERT_TRUE(Game.Focused());
    Desktop.Key("space");
    EXPECT_TRUE(Eventually([&] {
        Screen = Desktop.Capture();
        return Screen.Bytes == Start.Bytes;
    })) << "the restarted window differs from the first one at "
        << DifferingArea(Screen, Start)
        << "; on the board: " << BoardDifferences(Screen, Everywhere("s.jpg"));

    // The restart forgot the flag: a left press opens the cell.
    Game.Press({Flagged});
    EXPECT_EQ(WaitForBoard(Desktop, Played(Model, Model.Region(Flagged)), Screen), "");

    EXPECT_EQ(Game.QuitFromTheKeyboard(), "exit 0");
}

} // namespace
