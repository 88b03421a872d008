#include "tests/support/Design.h"
#include "tests/toolkit/FontFile.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The rows and columns of a shot that hold ink, from the first to the last.
struct TInk {
    int Left, Top, Right, Bottom; // Right and Bottom one past the last

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

template <class TIsInk>
TInk InkIn(const TPixels& Shot, int Left, int Top, int Right, int Bottom, TIsInk IsInk) {
    TInk Ink{Right, Bottom, Left, Top};
    for (int Y = Top; Y < Bottom; ++Y)
        for (int X = Left; X < Right; ++X)
            if (IsInk(Shot.Data[static_cast<std::size_t>(Y) * Shot.Width + X] & 0xFFFFFF)) {
                Ink.Left = std::min(Ink.Left, X);
                Ink.Top = std::min(Ink.Top, Y);
                Ink.Right = std::max(Ink.Right, X + 1);
                Ink.Bottom = std::max(Ink.Bottom, Y + 1);
            }
    return Ink;
}

// Dark enough to be text, not antialiasing's faint fringe.
bool Dark(std::uint32_t Colour) {
    return ((Colour >> 16) & 0xFF) < 128 && ((Colour >> 8) & 0xFF) < 128 && (Colour & 0xFF) < 128;
}

// What the font file's own tables make of a text drawn at a TFont height.
struct TExpected {
    double Em;    // pixels
    double Cell;  // the character cell's height in pixels
    double Above; // from the cell's top down to the highest ink
    double InkWidth, InkHeight;
};

TExpected FromTables(const TFontFile& Font, int Height, const std::u32string& Text) {
    const double Units = Font.UnitsPerEm();
    const double WinCell = Font.WinAscent() + Font.WinDescent();
    const double Em = Height > 0 ? Height * Units / WinCell : -Height;
    const double Scale = Em / Units;
    int Advances = 0, Top = -100000, Bottom = 100000;
    for (const char32_t Character : Text) {
        const TFontFile::TGlyph Glyph = Font.Glyph(Character);
        Advances += Glyph.Advance;
        if (Glyph.YMax > Glyph.YMin) {
            Top = std::max(Top, Glyph.YMax);
            Bottom = std::min(Bottom, Glyph.YMin);
        }
    }
    const TFontFile::TGlyph First = Font.Glyph(Text.front());
    const TFontFile::TGlyph Last = Font.Glyph(Text.back());
    const int Ink = Advances - First.XMin - (Last.Advance - Last.XMax);
    return {Em, WinCell * Scale, (Font.WinAscent() - Top) * Scale, Ink * Scale,
            (Top - Bottom) * Scale};
}

class FontSizeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Form = new TForm(Application);
        Form->SetColor(clTeal);
        Form->SetClientSize(400, 200);
    }
    void TearDown() override { delete Form; }

    const TFontFile Tahoma{TahomaFile()};
    TForm* Form = nullptr;
};

// The tests that show their form on the desktop.
class ShownFontSizeTest : public FontSizeTest {};

// A caption's ink may differ from the outlines' by a pixel of hinting or
// antialiasing at each end.
constexpr double Tolerance = 2.5;

// Qt lays text out at the outlines' advances. GDI takes the advances of the
// face's hinted glyphs, which for Wine's Tahoma at 20 pixels run about a
// tenth wider: there only the heights are the tables' own.
#ifdef _WIN32
constexpr bool OutlineAdvances = false;
#else
constexpr bool OutlineAdvances = true;
#endif

TEST_F(ShownFontSizeTest, ButtonCaptionOfAPositiveHeightHasTheWidthOfItsWindowsCell) {
    auto* Button = new TButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(10, 10, Design::RestartButton.Width, Design::RestartButton.Height);
    Button->SetFont({"Tahoma", 24});
    Button->SetCaption("SPUSTIT ZNOVU");
    Form->Show();

    const TExpected Want = FromTables(Tahoma, 24, U"SPUSTIT ZNOVU");
    const TPixels Shot = Testing::Grab(Form);
    // Inside the button's frame and focus rectangle.
    const TInk Ink = InkIn(Shot, 16, 16, 10 + Design::RestartButton.Width - 6,
                           10 + Design::RestartButton.Height - 6, Dark);
    EXPECT_NEAR(Ink.Height(), Want.InkHeight, Tolerance) << "em " << Want.Em << " px";
    if (OutlineAdvances)
        EXPECT_NEAR(Ink.Width(), Want.InkWidth, Tolerance);
}

struct LabelCase {
    int Height;
    const char* Caption;
    const char32_t* Characters; // the same text, character by character
};

class LabelSize : public FontSizeTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelSize, LabelIsItsCellHighAndDrawsItsTextAtTheEmOfItsTables) {
    const LabelCase Case = GetParam();
    auto* Label = new TLabel(Form);
    Label->SetParent(Form);
    Label->SetFont({"Tahoma", Case.Height});
    Label->SetBounds(20, 60, 59, 24);
    Label->SetCaption(Case.Caption);

    const TExpected Want = FromTables(Tahoma, Case.Height, Case.Characters);
    // A negative height's cell is the em's ascent and descent, each rounded.
    EXPECT_NEAR(Label->Height(), Want.Cell, Case.Height > 0 ? 0.01 : 1);
    const TPixels Shot = Testing::Grab(Form);
    const TInk Ink = InkIn(Shot, 0, 0, Shot.Width, Shot.Height,
                           [](std::uint32_t Colour) { return Colour != 0x008080; });
    EXPECT_NEAR(Ink.Height(), Want.InkHeight, Tolerance) << "em " << Want.Em << " px";
    EXPECT_NEAR(Ink.Top - Label->Top(), Want.Above, Tolerance);
    if (OutlineAdvances) {
        EXPECT_NEAR(Ink.Width(), Want.InkWidth, Tolerance);
        EXPECT_NEAR(Label->Width(), Want.InkWidth, 4);
    }
}

void PrintTo(const LabelCase& Case, std::ostream* Out) {
    *Out << Case.Height << " " << Case.Caption;
}

INSTANTIATE_TEST_SUITE_P(Heights, LabelSize,
                         ::testing::Values(LabelCase{24, "VYHRÁL JSI", U"VYHRÁL JSI"},
                                           LabelCase{24, "10 životů", U"10 životů"},
                                           LabelCase{-11, "729 políček", U"729 políček"},
                                           LabelCase{-24, "ŽIVOTŮ", U"ŽIVOTŮ"}));

} // namespace
