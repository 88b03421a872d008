/*
 * Starts the game on its own desktop with a folder of pictures, waits until every cell shows
 * s.jpg, then checks the controls, the bottom right pixel and the window's geometry against the
 * full screen.
 */
#include "Game.h"

#include <gtest/gtest.h>

namespace {

TEST(WineStartUpTest, TheBorderlessWindowCoversTheScreenWithTheBoardCoveredAndTheControlsAt1000) {
    TDesktop Desktop(true);
    TPictureFolder Folder{TPictureSet::Real};
    TGame Game(Desktop, Folder.Path());

    TRgbImage Screen;
    EXPECT_EQ(WaitForBoard(Desktop, Everywhere("s.jpg"), Screen), "");
    EXPECT_EQ(ControlsDifferences(Screen), "");
    EXPECT_EQ(Screen.At(TDesktop::ScreenWidth - 1, TDesktop::ScreenHeight - 1), Teal);

    const TGeometry Window = Desktop.Geometry(Game.Window());
    EXPECT_TRUE(Window.Viewable);
    EXPECT_EQ(Window.Left, 0);
    EXPECT_EQ(Window.Top, 0);
    EXPECT_EQ(Window.Width, TDesktop::ScreenWidth);
    EXPECT_EQ(Window.Height, TDesktop::ScreenHeight);
    // Left, right, top and bottom frame widths: zeros mean no border around the window.
    EXPECT_EQ(Desktop.Property(Game.Window(), "_NET_FRAME_EXTENTS"), "0, 0, 0, 0");
    SaveScreenshot(Desktop, Screen, "windows");
}

} // namespace
