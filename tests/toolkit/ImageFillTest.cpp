// How a picture fills its image: the part drawn, its scale, the last picture
// loaded.

#include "tests/support/Colour.h"
#include "tests/support/FileBytes.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/Reports.h"
#include "tests/toolkit/ControlFixture.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct FillCase {
    int PictureWidth, PictureHeight;
    int DrawnWidth, DrawnHeight;
};

void PrintTo(const FillCase& Case, std::ostream* Out) {
    *Out << Case.PictureWidth << "x" << Case.PictureHeight << "_drawn_" << Case.DrawnWidth << "x"
         << Case.DrawnHeight;
}

class FillRule : public ControlTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillRule, DrawsFromTheTopLeftAtTheScaledSizeAndShowsTheBackgroundElsewhere) {
    const FillCase Case = GetParam();
    const std::string File = Folder.File("p.jpg");
    WriteFlatJpeg(File, Case.PictureWidth, Case.PictureHeight, Red);
    TImage* Image = AddImage(24, 36);
    Image->Picture()->LoadFromFile(File);

    EXPECT_EQ(Image->DestRect().Width, Case.DrawnWidth);
    EXPECT_EQ(Image->DestRect().Height, Case.DrawnHeight);
    const TPixels Shot = Testing::Grab(Form);
    for (int Y = 0; Y < 12; ++Y)
        for (int X = 0; X < 12; ++X) {
            const bool Drawn = X < Case.DrawnWidth && Y < Case.DrawnHeight;
            ASSERT_TRUE(Near(At(Shot, 24 + X, 36 + Y), Drawn ? Red : Teal))
                << "cell pixel " << X << "," << Y;
        }
    EXPECT_EQ(At(Shot, 23, 36), Teal);
    EXPECT_EQ(At(Shot, 36, 36), Teal);
    EXPECT_EQ(At(Shot, 24, 48), Teal);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FillRule,
                         ::testing::Values(FillCase{12, 12, 12, 12}, FillCase{24, 12, 12, 6},
                                           FillCase{6, 6, 6, 6}, FillCase{13, 40, 3, 12},
                                           FillCase{1, 1000, 0, 12}, FillCase{12, 5, 12, 5},
                                           FillCase{40, 40, 12, 12}));

TEST_F(ControlTest, UnscaledImageKeepsOnlyThePartOfALargerPictureItShows) {
    // Red with a blue column at x = 11, the last one the image shows.
    const std::string Striped = Folder.File("striped.jpg");
    WriteJpeg(Striped, 40, 30, [](int X, int) { return X == 11 ? 0x1010E0u : Red; });
    // A small picture whose header claims 65500 x 65500: drawn at that size
    // it would need 17 GB.
    std::vector<unsigned char> Huge = EncodeJpeg(16, 16, [](int, int) { return Red; });
    for (std::size_t I = 0; I + 8 < Huge.size(); ++I)
        if (Huge[I] == 0xFF && Huge[I + 1] == 0xC0) {
            Huge[I + 5] = Huge[I + 7] = 0xFF;
            Huge[I + 6] = Huge[I + 8] = 0xDC;
            break;
        }
    const std::string HugeFile = Folder.File("huge.jpg");
    std::FILE* Out = std::fopen(HugeFile.c_str(), "wb");
    ASSERT_NE(Out, nullptr);
    std::fwrite(Huge.data(), 1, Huge.size(), Out);
    std::fclose(Out);

    auto* Image = new TImage(Form);
    Image->SetBounds(0, 0, 12, 12);
    Image->SetParent(Form);
    Image->Picture()->LoadFromFile(Striped);
    TPixels Shot = Testing::Grab(Form);
    EXPECT_TRUE(Near(At(Shot, 10, 5), Red));
    EXPECT_TRUE(Near(At(Shot, 11, 5), 0x1010E0));
    EXPECT_EQ(At(Shot, 12, 5), Teal);

    Image->Picture()->LoadFromFile(HugeFile);
    ASSERT_EQ(Image->Picture()->Width(), 65500);
    Shot = Testing::Grab(Form);
    Application->ProcessMessages();
    EXPECT_TRUE(CapturedReports.empty()) << CapturedReports.front().Text;
    EXPECT_TRUE(Near(At(Shot, 5, 5), Red));
    EXPECT_EQ(At(Shot, 12, 5), Teal);
}

// One image loaded again and again, with pictures of other sizes and one
// that cannot be decoded: each paint shows the last picture and nothing of
// the ones before.
TEST_F(ControlTest, ImageShowsItsLastPictureAndNothingOfTheOnesBefore) {
    const struct {
        const char* Name;
        int Width, Height; // 0 x 0: an empty file
        std::uint32_t Colour;
    } Loads[] = {
        {"red", 12, 12, Red},     {"blue", 5, 7, 0x1010E0}, {"green", 9, 12, 0x10C010},
        {"empty", 0, 0, Teal},    {"red", 12, 12, Red},     {"wide", 24, 12, 0x1010E0},
        {"red small", 3, 3, Red},
    };
    TImage* Image = AddImage(0, 0);
    for (const auto& Load : Loads) {
        const std::string File = Folder.File(std::string(Load.Name) + ".jpg");
        if (Load.Width == 0)
            WriteBytes(File, {});
        else
            WriteFlatJpeg(File, Load.Width, Load.Height, Load.Colour);
        Image->Picture()->LoadFromFile(File);
        const TPixels Shot = Testing::Grab(Form);
        Application->ProcessMessages();
        // Wider pictures are scaled into the cell keeping their proportions.
        const int Shown = Load.Width > 12 ? 12 * Load.Height / Load.Width : Load.Height;
        const int ShownWidth = std::min(Load.Width, 12);
        for (int Y = 0; Y < 12; ++Y)
            for (int X = 0; X < 12; ++X) {
                const bool Drawn = X < ShownWidth && Y < Shown;
                ASSERT_TRUE(Near(At(Shot, X, Y), Drawn ? Load.Colour : Teal))
                    << Load.Name << " at " << X << "," << Y;
            }
    }
    ASSERT_EQ(CapturedReports.size(), 1u);
    EXPECT_EQ(CapturedReports[0].Text.rfind("JPEG error #", 0), 0u);
}

TEST_F(ControlTest, ScalingDropsPixelsInsteadOfBlendingThem) {
    // Red and blue columns in turn: halving keeps the even, red ones.
    const std::string File = Folder.File("stripes.jpg");
    WriteJpeg(File, 24, 24, [](int X, int) { return X % 2 ? 0x1010E0u : Red; });
    TImage* Image = AddImage(0, 0);
    Image->Picture()->LoadFromFile(File);
    const TPixels Shot = Testing::Grab(Form);
    for (int X = 0; X < 12; ++X)
        EXPECT_TRUE(Near(At(Shot, X, 5), Red, 40)) << "column " << X;
}

// Images across the form's edges show the part inside and change no pixel
// beyond: a row drawn on past the right edge would show at the start of
// the next row.
TEST_F(ShownControlTest, ImagesAcrossTheFormsEdgesShowOnlyTheirPartInside) {
    const std::string File = Folder.File("red.jpg");
    WriteFlatJpeg(File, 12, 12, Red);
    const struct {
        int Left, Top;
    } Cells[] = {{394, 100}, {-6, 150}, {100, -6}, {200, 294}, {394, 294}};
    for (const auto& Cell : Cells)
        AddImage(Cell.Left, Cell.Top)->Picture()->LoadFromFile(File);
    Form->Show();
    for (const TPixels& Shot : {Testing::GrabShown(Form), Testing::Grab(Form)}) {
        ASSERT_EQ(Shot.Width, 400);
        ASSERT_EQ(Shot.Height, 300);
        for (int Y = 0; Y < 300; ++Y)
            for (int X = 0; X < 400; ++X) {
                bool Inside = false;
                for (const auto& Cell : Cells)
                    Inside = Inside || (X >= Cell.Left && X < Cell.Left + 12 && Y >= Cell.Top &&
                                        Y < Cell.Top + 12);
                ASSERT_TRUE(Near(At(Shot, X, Y), Inside ? Red : Teal)) << X << "," << Y;
            }
    }
}

// An image painted again for a neighbour's change beneath it is drawn only
// within that change: the image above it, outside the change, keeps its
// pixels.
TEST_F(ShownControlTest, ImagePaintedForANeighboursChangeStaysWithinIt) {
    const std::string RedFile = Folder.File("red.jpg"), BlueFile = Folder.File("blue.jpg");
    WriteFlatJpeg(RedFile, 12, 12, Red);
    WriteFlatJpeg(BlueFile, 12, 12, 0x1010E0);
    // Painted in this order: the changed image, the red one over its left
    // half, and the blue one over the red one's left half.
    TImage* Changed = AddImage(106, 100);
    AddImage(100, 100)->Picture()->LoadFromFile(RedFile);
    AddImage(94, 100)->Picture()->LoadFromFile(BlueFile);
    Form->Show();
    Testing::GrabShown(Form);
    Changed->Picture()->LoadFromFile(BlueFile);
    const TPixels Shot = Testing::GrabShown(Form);
    for (int X = 90; X < 122; ++X) {
        const std::uint32_t Expected = X < 94    ? Teal
                                       : X < 106 ? 0x1010E0
                                       : X < 112 ? Red
                                       : X < 118 ? 0x1010E0
                                                 : Teal;
        EXPECT_TRUE(Near(At(Shot, X, 105), Expected)) << "column " << X;
    }
}

TEST_F(ControlTest, ImageStartsWithTheDefaultSizeNoParentAndNoPicture) {
    TImage Image(Form);
    EXPECT_EQ(Image.Width(), 105);
    EXPECT_EQ(Image.Height(), 105);
    EXPECT_EQ(Image.Parent(), nullptr);
    EXPECT_EQ(Image.Picture()->Graphic(), nullptr);
}

} // namespace
