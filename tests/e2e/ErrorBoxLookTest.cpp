#include "RunningGame.h"
#include "tests/support/Colour.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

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
    TRunningGame Game(Desktop, Working.Path());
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
        const int Left = Box.Left + Box.Width / 4, End = Box.Left + Box.Width;
        for (int Y = Box.Top + Box.Height / 2; Y < Box.Top + Box.Height; ++Y) {
            for (int X = Left; X < End; ++X)
                Tinted += Tint(Screen.At(X, Y)) > 40;
            DottedRows += Dotted([&](int X) { return Screen.At(X, Y); }, Left, End);
        }
        return DottedRows > 0;
    })) << "no dotted focus rectangle in the box's button row";
    EXPECT_EQ(Tinted, 0) << "coloured pixels in the box's button row";
}

} // namespace
