// Buttons: the focus, the keys and presses that click them, and the errors
// of their clicks.

#include "tests/support/Reports.h"
#include "tests/toolkit/ControlFixture.h"
#include "toolkit/Button.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

using Testing::TPressButton;

TEST_F(ShownControlTest, PressOnAGraphicControlKeepsTheFocusOnTheButton) {
    auto* First = new TButton(Form);
    auto* Second = new TButton(Form);
    for (TButton* Each : {Second, First}) // made out of tab order on purpose
        Each->SetParent(Form);
    First->SetTabOrder(0);
    Second->SetTabOrder(1);
    First->SetBounds(200, 10, 100, 30);
    Second->SetBounds(200, 50, 100, 30);
    int FirstClicks = 0, SecondClicks = 0;
    First->OnClick = [&](TObject*) { ++FirstClicks; };
    Second->OnClick = [&](TObject*) { ++SecondClicks; };
    TImage* Image = AddImage(0, 0);
    Image->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {};
    Form->Show();
    Application->ProcessMessages();
    ASSERT_EQ(Testing::FocusedControl(), First);

    Testing::Press(Form, 3, 3, TPressButton::Left);
    EXPECT_EQ(Testing::FocusedControl(), First);
    Testing::PressKey(Form, Testing::TKey::Space);
    Testing::PressKey(Form, Testing::TKey::Return);
    Testing::PressKey(Form, Testing::TKey::Enter);
    EXPECT_EQ(FirstClicks, 3);

    Testing::PressKey(Form, Testing::TKey::Tab);
    EXPECT_EQ(Testing::FocusedControl(), Second);
    Testing::PressKey(Form, Testing::TKey::Space);
    EXPECT_EQ(SecondClicks, 1);
    EXPECT_EQ(FirstClicks, 3);
}

// The second press of a double click on a button is a click of its own.
TEST_F(ShownControlTest, PressOnAButtonRightAfterItsClickClicksItAgain) {
    auto* Button = new TButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(200, 10, 100, 30);
    int Clicks = 0;
    Button->OnClick = [&](TObject*) { ++Clicks; };
    Form->Show();
    Application->ProcessMessages();

    Testing::Press(Button, 50, 15, TPressButton::Left);
    Application->ProcessMessages();
    EXPECT_EQ(Clicks, 1);
    Testing::Press(Button, 50, 15, TPressButton::Left, true);
    Application->ProcessMessages();
    EXPECT_EQ(Clicks, 2);
    // A right press clicks no button, the second of a double click neither.
    Testing::Press(Button, 50, 15, TPressButton::Right);
    Testing::Press(Button, 50, 15, TPressButton::Right, true);
    Application->ProcessMessages();
    EXPECT_EQ(Clicks, 2);
}

TEST_F(ControlTest, ErrorInAClickIsReportedInItsOwnWords) {
    auto* Button = new TButton(Form);
    Button->SetParent(Form);
    const struct {
        std::function<void()> Raise;
        const char* Report;
    } Cases[] = {
        {[] { throw EConvertError("'x' is not a valid integer value"); },
         "'x' is not a valid integer value."},
        // Memory that cannot be had, wherever it was asked for.
        {[] { throw std::bad_alloc(); }, "Out of memory."},
    };
    for (const auto& Case : Cases) {
        CapturedReports.clear();
        Button->OnClick = [&Case](TObject*) { Case.Raise(); };
        Button->Click();
        ASSERT_EQ(CapturedReports.size(), 1u);
        EXPECT_EQ(CapturedReports[0].Text, Case.Report);
    }
}

} // namespace
