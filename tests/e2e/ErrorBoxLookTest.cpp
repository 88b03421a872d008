#include "Game.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool Dark(std::uint32_t Colour) {
    return ((Colour >> 16) & 0xFF) < 0x90 && ((Colour >> 8) & 0xFF) < 0x90 &&
           (Colour & 0xFF) < 0x90;
}

// How far apart the channels are: 0 for a grey.
int Tint(std::uint32_t Colour) {
    const int Red = (Colour >> 16) & 0xFF, Green = (Colour >> 8) & 0xFF, Blue = Colour & 0xFF;
    return std::max({Red, Green, Blue}) - std::min({Red, Green, Blue});
}

// The error box's OK button is a classic push button: grey, with no icon
// beside its caption, and, having the focus, the dotted focus rectangle.
TEST(ErrorBoxLookTest, TheOkButtonIsAClassicGreyButtonWithItsFocusRectangleAndNoIcon) {
    TPictureFolder Working(TPictureSet::Real, {"s.jpg"});
    TDesktop Desktop(true);
    TGame Game(Desktop, Working.Path());
    std::vector<TWindow> Boxes;
    ASSERT_TRUE(Eventually([&] {
        Boxes = Desktop.WindowsNamed("miny");
        std::erase(Boxes, Game.Window());
        return Boxes.size() == 1;
    }));
    const TGeometry Box = Desktop.Geometry(Boxes[0]);
    // The button row: the lower half of the box, right of its error icon.
    int Tinted = 0, DottedRows = 0;
    ASSERT_TRUE(Eventually([&] {
        const TRgbImage Screen = Desktop.Capture();
        Tinted = DottedRows = 0;
        for (int Y = Box.Top + Box.Height / 2; Y < Box.Top + Box.Height; ++Y) {
            int Turns = 0;
            for (int X = Box.Left + Box.Width / 4; X < Box.Left + Box.Width; ++X) {
                Tinted += Tint(Screen.At(X, Y)) > 40;
                Turns += Dark(Screen.At(X, Y)) != Dark(Screen.At(X + 1, Y));
            }
            DottedRows += Turns >= 16;
        }
        return DottedRows > 0;
    })) << "no dotted focus rectangle in the box's button row";
    EXPECT_EQ(Tinted, 0) << "coloured pixels in the box's button row";
}

} // namespace
