/*
 * Checks the game's first screen, its window's place and size, and its title, once with a window
 * manager and once without.
 */
#include "RunningGame.h"

#include <gtest/gtest.h>

namespace {

// With openbox the window asks to be maximized and undecorated; without a
// window manager it must take the whole screen by itself.
class StartUpTest : public ::testing::TestWithParam<bool> {};

TEST_P(StartUpTest, TheBorderlessWindowCoversTheScreenWithTheBoardCoveredAndTheControlsAt1000) {
    const bool WithWindowManager = GetParam();
    TDesktop Desktop(WithWindowManager);
    TPictureFolder Folder{TPictureSet::Real};
    // Declared after the desktop and the folder, so the game is destroyed first, while both still
    // exist.
    TRunningGame Game(Desktop, Folder.Path());

    TRgbImage Screen;
    // This wait fills Screen, and the two checks after it read that same capture, so it has to
    // come first.
    EXPECT_EQ(WaitForBoard(Desktop, Everywhere("s.jpg"), Screen), "");
    EXPECT_EQ(ControlsDifferences(Screen), "");
    EXPECT_EQ(Screen.At(TDesktop::ScreenWidth - 1, TDesktop::ScreenHeight - 1), Teal);

    const TGeometry Window = Desktop.Geometry(Game.Window());
    EXPECT_TRUE(Window.Viewable);
    EXPECT_EQ(Window.Left, 0);
    EXPECT_EQ(Window.Top, 0);
    EXPECT_EQ(Window.Width, TDesktop::ScreenWidth);
    EXPECT_EQ(Window.Height, TDesktop::ScreenHeight);
    // The window manager sets this property, so it is only asked for when one runs; four zeros
    // mean no frame on any side.
    if (WithWindowManager)
        EXPECT_EQ(Desktop.Property(Game.Window(), "_NET_FRAME_EXTENTS"), "0, 0, 0, 0");
    EXPECT_EQ(Desktop.Property(Game.Window(), "_NET_WM_NAME"), "\"miny\"");
    EXPECT_EQ(Desktop.Property(Game.Window(), "WM_NAME"), "\"miny\"");
}

// Bool() runs the test for false and for true.
INSTANTIATE_TEST_SUITE_P(Desktops, StartUpTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                             return Info.param ? "WithOpenbox" : "WithoutWindowManager";
                         });

} // namespace
