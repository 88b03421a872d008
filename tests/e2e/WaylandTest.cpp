// The game as a native Wayland client of weston: maximized and borderless,
// a region, a flag, the box of a missing picture, and the keyboard's way
// out.

#include "RunningGame.h"
#include "Tools.h"
#include "Weston.h"

#include <gtest/gtest.h>

namespace {

bool IsTeal(std::uint32_t Colour) {
    return Close(Colour, Teal, 12);
}

// Whether the window shows, teal to its far corner, with something drawn
// left of or below the controls on a board without pictures: a message box.
bool ShowsABox(const TRgbImage& Screen) {
    if (!IsTeal(Screen.At(Screen.Width - 1, Screen.Height - 1)))
        return false;
    int Drawn = 0;
    for (int Y = 0; Y < Screen.Height; Y += 2)
        for (int X = 0; X < Screen.Width; X += 2)
            Drawn += (X < 990 || Y > 230) && !IsTeal(Screen.At(X, Y));
    return Drawn > 1000;
}

// Whether the button shows the dotted focus frame, which runs along one of
// its rows a few pixels inside its edge.
bool ShowsFocus(const TRgbImage& Screen, const TBox& Button) {
    for (int Y = Button.Top + 2; Y <= Button.Top + 6; ++Y) {
        int Dark = 0;
        for (int X = Button.Left + 5; X < Button.Left + Button.Width - 4; ++X)
            Dark += Close(Screen.At(X, Y), 0x000000, 0x7F);
        if (Dark > 50 && Dark < 150)
            return true;
    }
    return false;
}

class WaylandTest : public ::testing::Test {
  protected:
    void Start(const std::string& Folder) {
        Game = std::make_unique<TChild>(TSpawn{{MinyExecutable},
                                               Desktop.ClientEnvironment(),
                                               Folder,
                                               Desktop.Screen().File("miny.log")});
    }

    // Tab from the restart button to the quit button, Space on it: the
    // program ends with status 0.
    void QuitByKeyboard() {
        const auto Focus = [&](const TBox& Button) {
            return Eventually([&] { return ShowsFocus(Desktop.Capture(), Button); });
        };
        ASSERT_TRUE(Focus(RestartButtonBox)) << "the restart button has not the focus";
        Desktop.Screen().Key("Tab");
        ASSERT_TRUE(Focus(QuitButtonBox)) << "Tab did not move the focus to the quit button";
        // Held a moment, as a finger does: weston may pass on a press and
        // release that come together as no key at all.
        Desktop.Screen().Tool({Xdotool(), "keydown", "space", "sleep", "0.1", "keyup", "space"});
        const std::optional<int> Status = Game->WaitForEnd(10s);
        ASSERT_TRUE(Status) << "KONEC did not end the program";
        EXPECT_EQ(DescribeStatus(*Status), "exit 0");
    }

    // Captures the screen until the board shows Expected, with the pointer
    // kept off the board; gives the last differences.
    std::string WaitForBoard(const TExpectedBoard& Expected) {
        std::string Differences;
        Eventually([&] {
            Desktop.ParkPointer();
            Screen = Desktop.Capture();
            Differences = BoardDifferences(Screen, Expected);
            return Differences.empty();
        });
        return Differences;
    }

    TWestonDesktop Desktop;
    std::unique_ptr<TChild> Game;
    TRgbImage Screen;
};

TEST_F(WaylandTest, MaximizedBorderlessWindowTakesPressesAndTheKeyboard) {
    TPictureFolder Folder(TPictureSet::Real);
    Start(Folder.Path());
    // The board at the output's corner: no frame; teal to the far corner:
    // maximized.
    ASSERT_EQ(WaitForBoard(Everywhere("s.jpg")), "");
    EXPECT_EQ(ControlsDifferences(Screen), "");
    EXPECT_TRUE(IsTeal(Screen.At(TDesktop::ScreenWidth - 1, TDesktop::ScreenHeight - 1)));

    const TBoardModel& Model = ProgramBoard();
    const TCell Corner{1, 1};
    const std::set<TCell> Region = Model.Region(Corner);
    const TCell Flag = Model.Cells(true).front();
    Desktop.Screen().Press({{CellX(Corner), CellY(Corner), 1}, {CellX(Flag), CellY(Flag), 3}});
    EXPECT_EQ(WaitForBoard(Played(Model, Region, {Flag})), "");
    EXPECT_EQ(ControlsDifferences(Screen), "");
    QuitByKeyboard();
}

TEST_F(WaylandTest, MissingCoveredPictureIsReportedInABoxAndTheGameGoesOn) {
    TPictureFolder Folder(TPictureSet::Real, {"s.jpg"});
    Start(Folder.Path());
    ASSERT_TRUE(Eventually([&] {
        Desktop.ParkPointer();
        Screen = Desktop.Capture();
        return ShowsABox(Screen);
    })) << "no message box showed";
    Desktop.Screen().Key("Return");
    EXPECT_TRUE(Eventually([&] {
        Desktop.ParkPointer();
        Screen = Desktop.Capture();
        return ControlsDifferences(Screen).empty();
    })) << "the message box stayed: "
        << ControlsDifferences(Screen);
    EXPECT_EQ(WaitForBoard(Everywhere("teal")), "");
    QuitByKeyboard();
}

} // namespace
