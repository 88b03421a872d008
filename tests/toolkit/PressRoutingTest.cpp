// Presses on the form: which image they reach, with which button, and the
// errors of their handlers.

#include "tests/support/FileBytes.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/Reports.h"
#include "tests/toolkit/ControlFixture.h"
#include "toolkit/Button.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a handler was told about one press, copied out so the test can check it after the press is
// over; X and Y are relative to the image.
struct Press {
    TObject* Sender;
    TMouseButton Button;
    bool Double;
    int X, Y;
};

// One press to simulate and its outcome. Expected is compared only when Delivered is true, so the
// Back and Forward rows carry mbLeft merely to fill the field.
struct RouteCase {
    Testing::TPressButton Button;
    bool Double;
    bool Delivered;
    TMouseButton Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints a case as, say, "Left_double".
// Names is indexed by the enumerator's value, so its order has to follow TPressButton.
void PrintTo(const RouteCase& Case, std::ostream* Out) {
    static const char* const Names[] = {"Left", "Right", "Middle", "Back", "Forward"};
    *Out << Names[static_cast<int>(Case.Button)] << (Case.Double ? "_double" : "");
}

class PressRouting : public ControlTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(PressRouting, ReachesTheImageUnderThePointerForLeftRightAndMiddleOnly) {
    const RouteCase Case = GetParam();
    TImage* Below = AddImage(0, 0);
    TImage* Image = AddImage(12, 0);
    std::vector<Press> Seen;
    // Both images record into the same list, so a press that went to the neighbour, or to both,
    // shows up as a wrong Sender or a second entry.
    for (TImage* Each : {Below, Image})
        Each->OnMouseDown = [&](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y) {
            Seen.push_back({Sender, Button, Shift.Contains(ssDouble), X, Y});
        };

    // Form coordinates: the image starts at x = 12, so 19,3 on the form has to arrive as 7,3 in
    // its handler.
    Testing::Press(Form, 12 + 7, 3, Case.Button, Case.Double);

    if (!Case.Delivered) {
        EXPECT_TRUE(Seen.empty());
        return;
    }
    // Fatal, because the checks below index Seen[0].
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Sender, Image);
    EXPECT_EQ(Seen[0].Button, Case.Expected);
    EXPECT_EQ(Seen[0].Double, Case.Double);
    EXPECT_EQ(Seen[0].X, 7);
    EXPECT_EQ(Seen[0].Y, 3);
}

using Testing::TPressButton;
INSTANTIATE_TEST_SUITE_P(Buttons, PressRouting,
                         ::testing::Values(RouteCase{TPressButton::Left, false, true, mbLeft},
                                           RouteCase{TPressButton::Right, false, true, mbRight},
                                           RouteCase{TPressButton::Middle, false, true, mbMiddle},
                                           RouteCase{TPressButton::Left, true, true, mbLeft},
                                           RouteCase{TPressButton::Right, true, true, mbRight},
                                           RouteCase{TPressButton::Back, false, false, mbLeft},
                                           RouteCase{TPressButton::Forward, false, false, mbLeft}));

TEST_F(ControlTest, PressWhereASmallPictureLeavesTheBackgroundStillReachesTheImage) {
    const std::string File = Folder.File("small.jpg");
    WriteFlatJpeg(File, 4, 4, Red);
    TImage* Image = AddImage(0, 0);
    Image->Picture()->LoadFromFile(File);
    int Presses = 0;
    Image->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++Presses; };
    // 11,11 is the image's last pixel, far outside a 4 x 4 picture in its corner; 12,11 is one
    // past its right edge and must not count.
    Testing::Press(Form, 11, 11, TPressButton::Left);
    Testing::Press(Form, 12, 11, TPressButton::Left);
    EXPECT_EQ(Presses, 1);
}

TEST_F(ControlTest, ErrorInAHandlerIsReportedOnceAndTheNextPressIsHandled) {
    TImage* Image = AddImage(0, 0);
    int Presses = 0;
    Image->OnMouseDown = [&](TObject* Sender, TMouseButton, TShiftState, int, int) {
        // Counted before the cast, which throws since the sender is a TImage, so Presses shows
        // that the handler ran both times.
        ++Presses;
        As<TButton>(Sender);
    };
    Testing::Press(Form, 1, 1, TPressButton::Left);
    Testing::Press(Form, 1, 1, TPressButton::Right);
    EXPECT_EQ(Presses, 2);
    // One report for each of the two presses: the first error neither repeats nor silences the
    // second.
    ASSERT_EQ(CapturedReports.size(), 2u);
    EXPECT_EQ(CapturedReports[0].Text, "Invalid class typecast.");
    EXPECT_EQ(CapturedReports[0].Caption, Application->Title());
}

} // namespace
