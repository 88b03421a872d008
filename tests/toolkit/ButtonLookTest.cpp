#include "tests/support/Colour.h"
#include "tests/support/Design.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

namespace {

// How a button's face is drawn: the top and left edges all dark, as the
// frame of the default button draws them, and rows holding the dotted
// focus rectangle, whose pixels go dark and light in turn.
struct TLook {
    bool DarkFrame = true;
    int DottedRows = 0;
};

TLook LookOf(TForm* Form, TButton* Button) {
    const TPixels Shot = Testing::Grab(Form);
    const auto At = [&](int X, int Y) {
        return Shot.Data[static_cast<std::size_t>(Button->Top() + Y) * Shot.Width + Button->Left() +
                         X] &
               0xFFFFFF;
    };
    const int Width = Button->Width(), Height = Button->Height();
    TLook Look;
    for (int X = 0; X < Width - 2; ++X)
        Look.DarkFrame = Look.DarkFrame && Dark(At(X, 0));
    for (int Y = 0; Y < Height - 2; ++Y)
        Look.DarkFrame = Look.DarkFrame && Dark(At(0, Y));
    // Away from the caption, in the middle of the button's width.
    for (const int Y : {2, 3, 4, 5, Height - 6, Height - 5, Height - 4})
        Look.DottedRows += Dotted([&](int X) { return At(X, Y); }, 8, 31);
    return Look;
}

TEST(ShownButtonLook, TheFocusedButtonHasTheDefaultButtonsDarkFrameAroundItsDottedFocusRectangle) {
    auto* Form = new TForm(Application);
    Form->SetClientSize(400, 200);
    auto* First = new TButton(Form);
    auto* Second = new TButton(Form);
    for (TButton* Each : {First, Second}) {
        Each->SetParent(Form);
        Each->SetCaption("OK");
    }
    // As large as the main window's buttons.
    const Design::TRectangle Size = Design::RestartButton;
    First->SetBounds(10, 10, Size.Width, Size.Height);
    Second->SetBounds(10, 80, Size.Width, Size.Height);
    First->SetTabOrder(0);
    Second->SetTabOrder(1);
    Form->Show();
    Application->ProcessMessages();

    for (TButton* Focused : {First, Second}) {
        ASSERT_EQ(Testing::FocusedControl(), Focused);
        for (TButton* Each : {First, Second}) {
            const TLook Look = LookOf(Form, Each);
            const bool HasFocus = Each == Focused;
            EXPECT_EQ(Look.DarkFrame, HasFocus) << (Each == First ? "first" : "second");
            EXPECT_EQ(Look.DottedRows, HasFocus ? 2 : 0) << (Each == First ? "first" : "second");
        }
        Testing::PressKey(Form, Testing::TKey::Tab);
        Application->ProcessMessages();
    }
    delete Form;
}

} // namespace
