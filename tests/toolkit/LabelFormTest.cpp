// Labels as they size and paint their texts, and the form maximized without
// a frame.

#include "tests/toolkit/ControlFixture.h"
#include "toolkit/Label.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

namespace {

TEST_F(ControlTest, LabelTakesTheSizeOfItsTextAndPaintsIt) {
    auto* Label = new TLabel(Form);
    Label->SetParent(Form);
    Label->SetFont({"Tahoma", 24});
    Label->SetBounds(100, 50, 59, 24);
    Label->SetCaption("1 životů");
    // The second caption has two more digits in the same font, so a width that stayed at this
    // value would mean the label was not measured again.
    const int Short = Label->Width();
    Label->SetCaption("100 životů");
    EXPECT_GT(Label->Width(), Short);
    EXPECT_NEAR(Label->Height(), 24, 1);

    const TPixels Shot = Testing::Grab(Form);
    // Ink counts the pixels in the label's bounds that differ from the form's background.
    int Ink = 0;
    for (int Y = 50; Y < 50 + Label->Height(); ++Y)
        for (int X = 100; X < 100 + Label->Width(); ++X)
            Ink += At(Shot, X, Y) != Teal;
    EXPECT_GT(Ink, 50);
    // The whole height of the form is checked, so text running past the measured width fails at
    // any row.
    for (int Y = 0; Y < Shot.Height; ++Y)
        for (int X = 100 + Label->Width(); X < Shot.Width; ++X)
            ASSERT_EQ(At(Shot, X, Y), Teal) << X << "," << Y;
}

TEST_F(ShownControlTest, AccentsOverALabelsCapitalsArePaintedAndLeaveNothingBehind) {
    const auto MakeLabel = [&](int Top) {
        auto* Label = new TLabel(Form);
        Label->SetParent(Form);
        Label->SetFont({"Tahoma", 24});
        Label->SetBounds(100, Top, 59, 24);
        return Label;
    };
    // One label goes through the captions of a game; the other shows the
    // last caption at once.
    TLabel* Played = MakeLabel(80);
    TLabel* Fresh = MakeLabel(200);
    Form->Show();
    // Each caption is painted before the next is set; otherwise only the last would reach the
    // window and there would be no earlier pixels to leave behind.
    for (const char* Caption : {"10 životů", "9 životů", "PROHRÁL JSI", "VYHRÁL JSI"}) {
        Played->SetCaption(Caption);
        Testing::GrabShown(Form);
    }
    Fresh->SetCaption("VYHRÁL JSI");
    const TPixels Shot = Testing::GrabShown(Form);
    int AccentInk = 0;
    // The labels' tops are 120 apart, so row 64 is compared with row 184. Starting 16 rows above
    // the cell takes in leftovers outside it.
    for (int Y = 64; Y < 112; ++Y)
        for (int X = 90; X < 300; ++X) {
            ASSERT_EQ(At(Shot, X, Y), At(Shot, X, Y + 120)) << X << "," << Y;
            // The capitals start 5 pixels below the cell's top.
            AccentInk += Y < 84 && At(Shot, X, Y) != Teal;
        }
    EXPECT_GT(AccentInk, 0) << "the accent of Á stands above the capitals";
}

TEST_F(ShownControlTest, MaximizedFramelessFormCoversTheAvailableArea) {
    Form->SetBorderStyle(bsNone);
    // The request is only posted, so the messages must be processed before the window is measured.
    ShowWindowAsync(Form->Handle(), SW_SHOWMAXIMIZED);
    Application->ProcessMessages();
    const Testing::TArea Screen = Testing::AvailableScreenArea();
    const Testing::TArea Window = Testing::WindowArea(Form);
    EXPECT_TRUE(Testing::IsFrameless(Form));
    EXPECT_TRUE(Testing::IsMaximized(Form));
    // A maximized window with a sizing frame reaches past the screen's edges, so equality also
    // shows that no frame is counted.
    EXPECT_EQ(Window.Left, Screen.Left);
    EXPECT_EQ(Window.Top, Screen.Top);
    EXPECT_EQ(Window.Width, Screen.Width);
    EXPECT_EQ(Window.Height, Screen.Height);
}

} // namespace
