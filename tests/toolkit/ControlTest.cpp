#include "tests/support/Colour.h"
#include "tests/support/FileBytes.h"
#include "tests/support/JpegDecoder.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/Reports.h"
#include "tests/support/TempFolder.h"
#include "tests/toolkit/PoolProbes.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/ClientArea.h"
#include "toolkit/DecodeMemo.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/Image.h"
#include "toolkit/JpegImage.h"
#include "toolkit/Label.h"
#include "toolkit/LeftOut.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// Must be the colour clTeal paints, which SetUp gives the form: a pixel with this value counts as
// not drawn on.
constexpr std::uint32_t Teal = 0x008080;
constexpr std::uint32_t Red = 0xE01010;

std::uint32_t At(const TPixels& Shot, int X, int Y) {
    // Rows follow one another without gaps, and the top byte is masked off so that colours compare
    // as 0xRRGGBB.
    return Shot.Data[static_cast<std::size_t>(Y) * Shot.Width + X] & 0xFFFFFF;
}

// Makes the header of the frame marked Frame (0xC0 baseline, 0xC2
// progressive) claim 65500 x 65500.
void ClaimHugeSize(std::vector<unsigned char>& Bytes, unsigned char Frame) {
    for (std::size_t I = 0; I + 8 < Bytes.size(); ++I)
        if (Bytes[I] == 0xFF && Bytes[I + 1] == Frame) {
            // After the two marker bytes come two of length and one of precision, then height and
            // width, high byte first: 0xFFDC is 65500. The first match is changed; bytes without
            // such a frame stay as they are.
            Bytes[I + 5] = Bytes[I + 7] = 0xFF;
            Bytes[I + 6] = Bytes[I + 8] = 0xDC;
            return;
        }
}

class ControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reports are global, so those of an earlier test would be counted here.
        CapturedReports.clear();
        Form = new TForm(Application);
        Form->SetColor(clTeal);
        Form->SetClientSize(400, 300);
    }
    // Images from AddImage are made with the form as their owner and go with it; tests do not
    // delete them.
    void TearDown() override { delete Form; }

    // Makes a cell of fixed size: a larger picture is scaled down into it with its proportions
    // kept, a smaller one keeps its size.
    TImage* AddImage(int Left, int Top, int Width = 12, int Height = 12) {
        auto* Image = new TImage(Form);
        Image->SetAutoSize(false);
        Image->SetProportional(true);
        Image->SetBounds(Left, Top, Width, Height);
        Image->SetParent(Form);
        return Image;
    }

    TTempFolder Folder;
    TForm* Form = nullptr;
};

// The tests that show their form on the desktop.
class ShownControlTest : public ControlTest {};

// ---- How a picture fills its cell ----

struct FillCase {
    int PictureWidth, PictureHeight;
    int DrawnWidth, DrawnHeight;
};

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
    // One pixel left of the cell, one right of it and one below: nothing may be painted outside.
    EXPECT_EQ(At(Shot, 23, 36), Teal);
    EXPECT_EQ(At(Shot, 36, 36), Teal);
    EXPECT_EQ(At(Shot, 24, 48), Teal);
}

// Sizes are rounded down: 13 x 40 is scaled by 12/40, so 3.9 columns become 3, and 1 x 1000 ends
// at no width at all, which leaves the whole cell teal. 6 x 6 and 12 x 5 fit and are not enlarged.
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

    // Not made with AddImage, which would scale the picture into the cell; here it must be cut off
    // at the bounds.
    auto* Image = new TImage(Form);
    Image->SetBounds(0, 0, 12, 12);
    Image->SetParent(Form);
    Image->Picture()->LoadFromFile(Striped);
    TPixels Shot = Testing::Grab(Form);
    EXPECT_TRUE(Near(At(Shot, 10, 5), Red));
    EXPECT_TRUE(Near(At(Shot, 11, 5), 0x1010E0));
    EXPECT_EQ(At(Shot, 12, 5), Teal);

    Image->Picture()->LoadFromFile(HugeFile);
    // Shows that the false size was read, so the paint below has to cope with it.
    ASSERT_EQ(Image->Picture()->Width(), 65500);
    Shot = Testing::Grab(Form);
    Application->ProcessMessages();
    EXPECT_TRUE(CapturedReports.empty()) << CapturedReports.front().Text;
    // This pixel lies in the picture's first 8 x 8 block, whose place does not depend on the
    // claimed size.
    EXPECT_TRUE(Near(At(Shot, 5, 5), Red));
    EXPECT_EQ(At(Shot, 12, 5), Teal);
}

// One image loaded again and again, with pictures of other sizes and one
// that cannot be decoded: each paint shows the last picture and nothing of
// the ones before.
TEST_F(ControlTest, ImageShowsItsLastPictureAndNothingOfTheOnesBefore) {
    // The order matters: blue at 5 x 7 follows red at 12 x 12, so red left over would show where
    // teal is expected, and red comes back after the empty file.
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
        // The picture of 24 x 12 gives 12 columns and 12 * 12 / 24 = 6 rows. The empty file has
        // width 0, so no pixel counts as drawn and the cell must be teal.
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
    // Column X of the cell comes from column 2X of the picture, which is red. The tolerance of 40
    // still rules out blending: halfway between red and blue the red channel would be 120 instead
    // of 224.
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
    // On the stack the image is destroyed before TearDown deletes its owner, so it must leave the
    // owner's list by itself.
    TImage Image(Form);
    EXPECT_EQ(Image.Width(), 105);
    EXPECT_EQ(Image.Height(), 105);
    EXPECT_EQ(Image.Parent(), nullptr);
    EXPECT_EQ(Image.Picture()->Graphic(), nullptr);
}

TEST_F(ControlTest, PictureThatFailsToDecodeIsReportedOnceAfterThePaint) {
    const std::string Empty = Folder.File("empty.jpg");
    std::FILE* File = std::fopen(Empty.c_str(), "wb");
    ASSERT_NE(File, nullptr);
    std::fclose(File);
    // Many cells with the failing picture, painted together, and one whose
    // picture fails in another way.
    for (int Left = 0; Left < 120; Left += 12)
        AddImage(Left, 0)->Picture()->LoadFromFile(Empty);
    // Progressive, so that the claimed size makes the decode fail; the test of the unscaled image
    // draws a baseline picture with the same claim.
    const std::string Huge = Folder.File("huge.jpg");
    WriteFlatJpeg(Huge, 16, 16, Red, {TJpegKind::Rgb, true});
    std::vector<unsigned char> Bytes = ReadBytes(Huge);
    ClaimHugeSize(Bytes, 0xC2);
    WriteBytes(Huge, Bytes);
    AddImage(0, 24)->Picture()->LoadFromFile(Huge);
    EXPECT_TRUE(CapturedReports.empty());

    const TPixels Shot = Testing::Grab(Form);
    EXPECT_TRUE(CapturedReports.empty()) << "no report from inside the paint";
    EXPECT_EQ(At(Shot, 5, 5), Teal);
    Application->ProcessMessages();
    // Eleven cells fail but two reports come: the ten that share the empty file are told once.
    ASSERT_EQ(CapturedReports.size(), 2u);
    for (const TErrorReport& Report : CapturedReports)
        EXPECT_EQ(Report.Text.rfind("JPEG error #", 0), 0u) << Report.Text;
    EXPECT_NE(CapturedReports[0].Text, CapturedReports[1].Text);

    // A second paint of the same failed pictures adds no report.
    Testing::Grab(Form);
    Application->ProcessMessages();
    EXPECT_EQ(CapturedReports.size(), 2u);
}

// Big files are decoded at their load on the decode pool, many at once; a
// paint draws each cell once its decode is done, and the errors of all the
// cells come out once each, after the cells are drawn.
TEST_F(ShownControlTest, BigPicturesDecodedSideBySideShowTheirOwnPixelsAndFailOnce) {
    // Noise compresses badly: each picture is several times 64 KiB.
    unsigned Seed = 11;
    // A fixed seed gives the same noise in every run. The shift drops the low bits, which repeat
    // quickly in such a generator, and the mask keeps 24 bits for a colour.
    const auto Noise = [&Seed](int, int) {
        return (Seed = Seed * 1103515245 + 12345) >> 8 & 0xFFFFFF;
    };
    const std::string Photo = Folder.File("photo.jpg");
    WriteJpeg(Photo, 900, 600, Noise);
    // Progressive, with a header that claims 65500 x 65500: it fails when
    // decoded, for the memory its coefficients would take.
    const std::string Huge = Folder.File("huge.jpg");
    WriteJpeg(Huge, 300, 300, Noise, {TJpegKind::Rgb, true});
    std::vector<unsigned char> Bytes = ReadBytes(Huge);
    // Guards the setup: noise has to make even the smaller of the two pictures a file larger than
    // 64 KiB.
    ASSERT_GT(Bytes.size(), 64u * 1024);
    ClaimHugeSize(Bytes, 0xC2);
    WriteBytes(Huge, Bytes);
    TJPEGImage Reference;
    Reference.LoadFromFile(Photo);
    const TPixels Expected = Reference.Render(12, 8);

    // Rows of cells; every fifth shows the failing picture, and the
    // pictures change once more before the first paint.
    std::vector<TImage*> Cells;
    // Ten rows of twenty cells. Loading the failing file into each first means that 160 cells give
    // up a picture whose decode may be under way, and must still show the photo.
    for (int Top = 0; Top < 120; Top += 12)
        for (int Left = 0; Left < 240; Left += 12) {
            Cells.push_back(AddImage(Left, Top));
            Cells.back()->Picture()->LoadFromFile(Huge);
        }
    for (std::size_t I = 0; I < Cells.size(); ++I)
        Cells[I]->Picture()->LoadFromFile(I % 5 == 3 ? Huge : Photo);
    EXPECT_TRUE(CapturedReports.empty());
    // The first paint takes what is ready and leaves the rest for later.
    Testing::SetPaintWait(0);
    Form->Show();
    Testing::GrabShown(Form);
    Testing::WaitForPictures();
    // The wait is a setting of the whole program, so it is put back for the tests that follow.
    Testing::SetPaintWait(TestPaintWaitMs);
    const TPixels Shot = Testing::GrabShown(Form);
    for (std::size_t I = 0; I < Cells.size(); ++I) {
        const int Left = Cells[I]->Left(), Top = Cells[I]->Top();
        int Wrong = 0;
        for (int Y = 0; Y < 12; ++Y)
            for (int X = 0; X < 12; ++X) {
                // Rows 8 to 11 lie below the photo, which 900 x 600 scales to 12 x 8, and are
                // teal. The comparison is exact, not Near: a cell must show what Render gave.
                const std::uint32_t Shown =
                    I % 5 == 3 || Y >= 8 ? Teal : Expected.Data[Y * 12 + X] & 0xFFFFFF;
                Wrong += At(Shot, Left + X, Top + Y) != Shown;
            }
        EXPECT_EQ(Wrong, 0) << "cell " << I;
    }
    // Forty cells end with the failing picture, yet one report comes.
    ASSERT_EQ(CapturedReports.size(), 1u);
    EXPECT_EQ(CapturedReports[0].Text.rfind("JPEG error #", 0), 0u) << CapturedReports[0].Text;
}

// A graphic control whose drawing needs Job: it counts the paints that drew
// it, and lets its place among those left out go once drawn.
class TAwaitingProbe : public TGraphicControl {
  public:
    TAwaitingProbe(TComponent* Owner, toolkit_detail::TDecodeJobPtr Job)
        : TGraphicControl(Owner), Job(std::move(Job)) {}
    int Drawn = 0;

  protected:
    void Paint(toolkit_detail::Canvas&, std::chrono::steady_clock::time_point Deadline) override {
        if (!toolkit_detail::ClientArea::AwaitDecode(Job, Deadline, *this, LeftOut))
            return;
        ++Drawn;
        LeftOut = {};
    }

  private:
    toolkit_detail::TDecodeJobPtr Job;
    toolkit_detail::TLeftOut LeftOut;
};

// A control that a paint left out holds the reports back: until it is
// drawn, once its decode ends, or until it is freed before that, after
// which the decode's end asks nothing of it.
TEST_F(ShownControlTest, ControlLeftOutForItsDecodeHoldsReportsBackUntilItIsDrawnOrFreed) {
    using toolkit_detail::PicturesAwaited;
    for (const bool FreedFirst : {false, true}) {
        SCOPED_TRACE(FreedFirst ? "freed before its decode ends" : "drawn when its decode ends");
        CapturedReports.clear();
        TGate Gate;
        const toolkit_detail::TDecodeJobPtr Job = toolkit_detail::TDecodePool::Instance().Submit(
            [&Gate](std::uint32_t*) { Gate.Pass(); }, 0, true);
        auto* Probe = new TAwaitingProbe(Form, Job);
        Probe->SetBounds(0, 0, 12, 12);
        Probe->SetParent(Form);
        Testing::SetPaintWait(0);
        Form->Show();
        Testing::GrabShown(Form);
        Testing::SetPaintWait(TestPaintWaitMs);
        EXPECT_EQ(Probe->Drawn, 0);
        EXPECT_EQ(PicturesAwaited(), 1);
        toolkit_detail::ReportLater(Exception("Held back"));
        Application->ProcessMessages();
        EXPECT_TRUE(CapturedReports.empty()) << "reported while a control is left out";

        if (FreedFirst) {
            delete Probe;
            EXPECT_EQ(PicturesAwaited(), 0);
            Application->ProcessMessages();
            EXPECT_EQ(CapturedReports.size(), 1u) << "still held once the control is gone";
            Gate.Open();
            ASSERT_TRUE(
                Eventually([&Job] { return toolkit_detail::TDecodePool::Instance().Done(Job); }));
            Application->ProcessMessages();
        } else {
            Gate.Open();
            Testing::WaitForPictures();
            EXPECT_EQ(Probe->Drawn, 1);
            delete Probe;
        }
        ASSERT_EQ(CapturedReports.size(), 1u);
        EXPECT_EQ(CapturedReports[0].Text.rfind("Held back", 0), 0u) << CapturedReports[0].Text;
    }
}

// ---- Loads of equal and of changed bytes ----

// Each load reads its file: a file rewritten between two loads, with the
// same size and header and one byte of its scan changed, shows its new
// pixels at the next paint.
TEST_F(ControlTest, FileChangedBetweenTwoLoadsShowsItsNewPixelsAtOnce) {
    const std::string File = Folder.File("changed.jpg");
    const std::vector<unsigned char> Before =
        EncodeJpeg(12, 12, [](int X, int Y) { return X < 6 ? Red : 0x10E010u ^ (Y << 3); });
    std::vector<unsigned char> Changed = Before;
    // A scan header is 0xFF 0xDA and a length of two bytes that counts itself. With a length of 12
    // found at I, the scan's data starts at I + 2 + 12; the last header found counts.
    std::size_t Scan = 0;
    for (std::size_t I = 0; I + 1 < Changed.size(); ++I)
        if (Changed[I] == 0xFF && Changed[I + 1] == 0xDA)
            Scan = I + 2 + (Changed[I + 2] << 8 | Changed[I + 3]);
    ASSERT_GT(Scan, 0u);
    // Exclusive or with a value other than 0 changes the byte and keeps the file's length.
    Changed[Scan + 1] ^= 0x5A;
    const std::vector<unsigned char> After = Changed;
    const TDecodedJpeg Old = DecodeJpeg(Before), New = DecodeJpeg(After);
    ASSERT_NE(Old.Pixels, New.Pixels) << "the changed byte changes no pixel";

    TImage* Image = AddImage(0, 0);
    // Back to the first bytes at the end: old pixels must return as well as new ones appear.
    for (const std::vector<unsigned char>* Bytes : {&Before, &After, &Before}) {
        WriteBytes(File, *Bytes);
        Image->Picture()->LoadFromFile(File);
        const TPixels Shot = Testing::Grab(Form);
        const TDecodedJpeg& Expected = Bytes == &After ? New : Old;
        int Wrong = 0;
        for (int Y = 0; Y < 12; ++Y)
            for (int X = 0; X < 12; ++X)
                Wrong += At(Shot, X, Y) != (Expected.At(X, Y) & 0xFFFFFF);
        EXPECT_EQ(Wrong, 0) << (Bytes == &After ? "after the change" : "before the change");
    }
}

// The pixels are a function of the bytes and the size drawn: every image
// that loads equal bytes, from any file and at any load, shows one decode.
TEST_F(ControlTest, EqualBytesAreDecodedOnceForEverySizeTheyAreDrawnAt) {
    const std::vector<unsigned char> Bytes = EncodeJpeg(24, 12, [](int, int) { return Red; });
    const std::string First = Folder.File("first.jpg"), Second = Folder.File("second.jpg");
    WriteBytes(First, Bytes);
    WriteBytes(Second, Bytes);
    std::vector<TImage*> Cells;
    for (int Left = 0; Left < 240; Left += 12)
        Cells.push_back(AddImage(Left, 0));
    // One more size: a 6 x 6 image draws the picture 6 x 3.
    TImage* Small = AddImage(0, 24, 6, 6);
    // Decodes is how many new decodes the round may cause. The 20 cells of the first round share
    // one; the same bytes drawn 6 x 3 need one more.
    const struct {
        const char* Name;
        bool OtherFile; // every other cell loads the second file
        bool SmallToo;
        long Decodes;
    } Rounds[] = {{"first load", false, false, 1},
                  {"the same file again", false, false, 0},
                  {"another file, equal bytes", true, false, 0},
                  {"another size", false, true, 1}};
    for (const auto& Round : Rounds) {
        // The count runs on from earlier tests and rounds, so only its growth is compared.
        const long Start = Testing::PicturesDecoded();
        for (std::size_t I = 0; I < Cells.size(); ++I)
            Cells[I]->Picture()->LoadFromFile(Round.OtherFile && I % 2 ? Second : First);
        if (Round.SmallToo)
            Small->Picture()->LoadFromFile(Second);
        const TPixels Shot = Testing::Grab(Form);
        EXPECT_EQ(Testing::PicturesDecoded() - Start, Round.Decodes) << Round.Name;
        for (const TImage* Cell : Cells)
            EXPECT_TRUE(Near(At(Shot, Cell->Left() + 3, 3), Red)) << Round.Name;
        // Row 15 is below the cells, which end at row 11. In the small image row 1 is among the 3
        // rows drawn, while row 4 is under them.
        EXPECT_EQ(At(Shot, 3, 12 + 3), Teal) << Round.Name;
        if (Round.SmallToo) {
            EXPECT_TRUE(Near(At(Shot, 3, 24 + 1), Red));
            EXPECT_EQ(At(Shot, 3, 24 + 4), Teal);
        }
    }
}

// A player swapping hundreds of different pictures: the memo keeps no more
// than its bounds, and the picture used last whatever its size.
TEST_F(ControlTest, HundredsOfDifferentPicturesKeepTheMemoWithinItsBounds) {
    using toolkit_detail::MemoBytes;
    using toolkit_detail::MemoPictures;
    TImage* Image = AddImage(0, 0);
    const std::string File = Folder.File("swapped.jpg");
    // Noise compresses badly: the last picture alone is larger than the memo.
    unsigned Seed = 5;
    const auto Noise = [&Seed](int, int) {
        return (Seed = Seed * 1103515245 + 12345) >> 8 & 0xFFFFFF;
    };
    // The bounds must hold after each load, not just at the end, so the highest values are kept.
    std::size_t MostPictures = 0, MostBytes = 0;
    for (int I = 0; I < 300; ++I) {
        // Six of the 300 pictures are noise, 149 to 399 rows high, to press on the bound in bytes;
        // the small flat ones press on the bound in pictures.
        if (I % 50 == 49)
            WriteJpeg(File, 200, 100 + I, Noise);
        else
            WriteFlatJpeg(File, 12, 12, static_cast<std::uint32_t>(I) * 0x010203u);
        Image->Picture()->LoadFromFile(File);
        Testing::Grab(Form);
        const Testing::TPictureMemo Memo = Testing::PictureMemo();
        MostPictures = std::max(MostPictures, Memo.Pictures);
        MostBytes = std::max(MostBytes, Memo.Bytes);
    }
    EXPECT_LE(MostPictures, MemoPictures);
    EXPECT_LE(MostBytes, MemoBytes);
    std::vector<unsigned char> Big;
    // Ends just above MemoBytes, so the file alone breaks the bound.
    for (unsigned I = 0; Big.size() <= MemoBytes; ++I) {
        const std::vector<unsigned char> Part = EncodeJpeg(64, 64, Noise);
        Big.insert(Big.end(), Part.begin(), Part.end());
    }
    // A file of several pictures one after the other decodes as the first.
    WriteBytes(File, Big);
    const long Start = Testing::PicturesDecoded();
    for (int Again = 0; Again < 3; ++Again) {
        Image->Picture()->LoadFromFile(File);
        Testing::Grab(Form);
    }
    EXPECT_EQ(Testing::PicturesDecoded() - Start, 1) << "the picture used last was let go";
    // The memo keeps the last picture although it is too large and lets go of the others, so three
    // loads cost one decode.
    EXPECT_EQ(Testing::PictureMemo().Pictures, 1u);
    EXPECT_GE(Testing::PictureMemo().Bytes, Big.size());
}

// Pictures larger than the memo, which keeps only the one used last, shown
// in turn by many images: each file's bytes are held once, by every image
// that shows them, and let go with the last of those images.
TEST_F(ControlTest, EqualBytesAreHeldOnceByEveryImageThatShowsThemWhateverTheMemoKeeps) {
    using toolkit_detail::MemoBytes;
    const std::string Files[] = {Folder.File("a.jpg"), Folder.File("b.jpg"),
                                 Folder.File("small.jpg")};
    for (std::uint32_t I = 0; I < 2; ++I) {
        // A 12 × 12 picture followed by bytes that its decode leaves alone.
        std::vector<unsigned char> Bytes = EncodeJpeg(12, 12, [I](int, int) { return Red * I; });
        Bytes.resize(MemoBytes + 1024);
        WriteBytes(Files[I], Bytes);
    }
    WriteFlatJpeg(Files[2], 12, 12, Red);
    std::vector<TImage*> Cells;
    for (int Left = 0; Left < 384; Left += 12)
        Cells.push_back(AddImage(Left, 0));
    const std::size_t Before = Testing::PictureMemo().Held;
    for (int Round = 0; Round < 3; ++Round) {
        for (std::size_t I = 0; I < Cells.size(); ++I)
            Cells[I]->Picture()->LoadFromFile(Files[(I + Round) % 2]);
        const TPixels Shot = Testing::Grab(Form);
        EXPECT_EQ(Testing::PictureMemo().Pictures, 1u) << "round " << Round;
        EXPECT_EQ(Testing::PictureMemo().Held, Before + 2) << "round " << Round;
        EXPECT_TRUE(Near(At(Shot, (Round % 2) * 12 + 3, 3), 0)) << "round " << Round;
        EXPECT_TRUE(Near(At(Shot, (1 - Round % 2) * 12 + 3, 3), Red)) << "round " << Round;
    }
    for (std::size_t I = 0; I < Cells.size(); ++I)
        Cells[I]->Picture()->LoadFromFile(Files[2 - I % 2]);
    EXPECT_EQ(Testing::PictureMemo().Held, Before + 2)
        << "the second file's picture and the small one";
    for (TImage* Cell : Cells)
        Cell->Picture()->LoadFromFile(Files[2]);
    Testing::Grab(Form);
    EXPECT_EQ(Testing::PictureMemo().Held, Before + 1) << "the large pictures were not let go";
}

// ---- Presses ----

struct Press {
    // What a handler was given; X and Y count from the image's own corner.
    TObject* Sender;
    TMouseButton Button;
    bool Double;
    int X, Y;
};

struct RouteCase {
    Testing::TPressButton Button;
    bool Double;
    bool Delivered;
    TMouseButton Expected;
};

class PressRouting : public ControlTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(PressRouting, ReachesTheImageUnderThePointerForLeftRightAndMiddleOnly) {
    const RouteCase Case = GetParam();
    TImage* Below = AddImage(0, 0);
    TImage* Image = AddImage(12, 0);
    std::vector<Press> Seen;
    for (TImage* Each : {Below, Image})
        Each->OnMouseDown = [&](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y) {
            Seen.push_back({Sender, Button, Shift.Contains(ssDouble), X, Y});
        };

    // Form pixel 19 is 7 pixels into the second image, which starts at 12; the first image has the
    // same handler so that a press gone astray is seen.
    Testing::Press(Form, 12 + 7, 3, Case.Button, Case.Double);

    if (!Case.Delivered) {
        EXPECT_TRUE(Seen.empty());
        return;
    }
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Sender, Image);
    EXPECT_EQ(Seen[0].Button, Case.Expected);
    EXPECT_EQ(Seen[0].Double, Case.Double);
    EXPECT_EQ(Seen[0].X, 7);
    EXPECT_EQ(Seen[0].Y, 3);
}

using Testing::TPressButton;
// The second press of a double click arrives as a press with ssDouble set. Back and Forward reach
// no handler; their mbLeft only fills the field.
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
    // Pixel 11 is the last of the image and well outside the 4 x 4 picture; pixel 12 is already
    // the form.
    Testing::Press(Form, 11, 11, TPressButton::Left);
    Testing::Press(Form, 12, 11, TPressButton::Left);
    EXPECT_EQ(Presses, 1);
}

TEST_F(ControlTest, ErrorInAHandlerIsReportedOnceAndTheNextPressIsHandled) {
    TImage* Image = AddImage(0, 0);
    int Presses = 0;
    Image->OnMouseDown = [&](TObject* Sender, TMouseButton, TShiftState, int, int) {
        ++Presses;
        // Sender is the image, so the cast raises. The count above comes first and shows that the
        // second press still reached the handler.
        As<TButton>(Sender);
    };
    Testing::Press(Form, 1, 1, TPressButton::Left);
    Testing::Press(Form, 1, 1, TPressButton::Right);
    EXPECT_EQ(Presses, 2);
    ASSERT_EQ(CapturedReports.size(), 2u);
    EXPECT_EQ(CapturedReports[0].Text, "Invalid class typecast.");
    EXPECT_EQ(CapturedReports[0].Caption, Application->Title());
}

// ---- Buttons and the keyboard ----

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
    // Report is the message with the full stop added; for std::bad_alloc it is a fixed text,
    // whatever the exception itself says.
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
        // Holds a reference to Case, so it may run only within this round of the loop.
        Button->OnClick = [&Case](TObject*) { Case.Raise(); };
        Button->Click();
        ASSERT_EQ(CapturedReports.size(), 1u);
        EXPECT_EQ(CapturedReports[0].Text, Case.Report);
    }
}

// ---- Labels, form ----

TEST_F(ControlTest, LabelTakesTheSizeOfItsTextAndPaintsIt) {
    auto* Label = new TLabel(Form);
    Label->SetParent(Form);
    Label->SetFont({"Tahoma", 24});
    Label->SetBounds(100, 50, 59, 24);
    Label->SetCaption("1 životů");
    // Taken before the longer caption: setting one changes the width at once, whatever SetBounds
    // gave.
    const int Short = Label->Width();
    Label->SetCaption("100 životů");
    EXPECT_GT(Label->Width(), Short);
    EXPECT_NEAR(Label->Height(), 24, 1);

    const TPixels Shot = Testing::Grab(Form);
    int Ink = 0;
    for (int Y = 50; Y < 50 + Label->Height(); ++Y)
        for (int X = 100; X < 100 + Label->Width(); ++X)
            Ink += At(Shot, X, Y) != Teal;
    EXPECT_GT(Ink, 50);
    // Text wider than the measured width would leave ink here.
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
    // Painted after each caption, so that a longer or accented one has left its pixels before the
    // next is drawn.
    for (const char* Caption : {"10 životů", "9 životů", "PROHRÁL JSI", "VYHRÁL JSI"}) {
        Played->SetCaption(Caption);
        Testing::GrabShown(Form);
    }
    Fresh->SetCaption("VYHRÁL JSI");
    const TPixels Shot = Testing::GrabShown(Form);
    int AccentInk = 0;
    // The two labels stand 120 pixels apart, so equal pixels mean that nothing of the earlier
    // captions is left. The band starts 16 pixels above the label, where accents may reach.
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
    // Only posts the request; the window has its new size once ProcessMessages has handled it.
    ShowWindowAsync(Form->Handle(), SW_SHOWMAXIMIZED);
    Application->ProcessMessages();
    const Testing::TArea Screen = Testing::AvailableScreenArea();
    const Testing::TArea Window = Testing::WindowArea(Form);
    EXPECT_TRUE(Testing::IsFrameless(Form));
    EXPECT_TRUE(Testing::IsMaximized(Form));
    EXPECT_EQ(Window.Left, Screen.Left);
    EXPECT_EQ(Window.Top, Screen.Top);
    EXPECT_EQ(Window.Width, Screen.Width);
    EXPECT_EQ(Window.Height, Screen.Height);
}

// ---- Ownership ----

int Freed = 0;
// Counts its destructions, which is how the test sees who frees an image and when.
struct CountedImage : TImage {
    using TImage::TImage;
    ~CountedImage() override { ++Freed; }
};

TEST(Ownership, OwnerFreesItsComponentsAndAParentGoneFirstLeavesNoDanglingChild) {
    Freed = 0;
    auto* Owner = new TForm(Application);
    auto* Host = new TForm(Application);
    auto* Image = new CountedImage(Owner);
    new CountedImage(Owner);
    // Owner and parent differ on purpose. Deleting the parent only clears Parent; deleting the
    // owner frees both images.
    Image->SetParent(Host);
    EXPECT_EQ(Owner->ComponentCount(), 2);
    delete Host;
    EXPECT_EQ(Image->Parent(), nullptr);
    EXPECT_EQ(Freed, 0);
    delete Owner;
    EXPECT_EQ(Freed, 2);
}

struct TProbe;
TProbe* Probe = nullptr;
struct TProbe : TForm {
    explicit TProbe(TComponent* Owner) : TForm(Owner) {
        // Copies the global at the moment OnCreate runs: null here would mean that CreateForm
        // stored the form too late.
        OnCreate = [this](TObject*) { SeenInCreate = Probe; };
    }
    TProbe* SeenInCreate = nullptr;
};

TEST(Ownership, CreateFormStoresTheReferenceBeforeOnCreateRuns) {
    Application->CreateForm(Probe);
    ASSERT_NE(Probe, nullptr);
    EXPECT_EQ(Probe->SeenInCreate, Probe);
    delete Probe;
}

// ---- The report's rules ----

TEST(ErrorReport, AddsAFullStopOnlyAfterCharactersThatComeAfterIt) {
    // Comes after means a higher character code than the full stop, 0x2E: the slash is 0x2F and
    // gets one, while the hyphen 0x2D, the bracket 0x29 and the exclamation mark 0x21 do not. An
    // empty message stays empty.
    const std::pair<String, String> Cases[] = {
        {"abc", "abc."}, {"abc.", "abc."},        {"abc!", "abc!"}, {"(x)", "(x)"}, {"x1", "x1."},
        {"", ""},        {"políček", "políček."}, {"čí", "čí."},    {"a-", "a-"},   {"a/", "a/."},
    };
    for (const auto& [Message, Text] : Cases) {
        const TErrorReport Report = MakeErrorReport(Message);
        EXPECT_EQ(Report.Text, Text) << Message;
        EXPECT_EQ(Report.Caption, Application->Title());
    }
}

TEST(ErrorReport, TitleIsTheFileNameUpToItsFirstDotWithLaterLettersInLowerCase) {
    // The dot is looked for after the last slash, so the one in /a.b/CdE cuts nothing. A name that
    // starts with a dot has an empty title.
    const std::pair<String, String> Cases[] = {
        {"/usr/bin/MINY.EXE", "Miny"},
        {"/x/miny", "miny"},
        {"/x/Game.v2.bin", "Game"},
        {"/x/.hidden", ""},
        {"ABC", "Abc"},
        {"/a.b/CdE", "Cde"},
        // Every letter of every script, as the system lowers it.
        {"/x/ŽÁBA ČÍSLO.EXE", "Žába číslo"},
        {"/x/ÚŘAD.EXE", "Úřad"},
        {"/x/ИГРА МИНЫ.EXE", "Игра мины"},
        {"/x/ΟΡΥΧΕΙΟ ΠΑΙΧΝΙΔΙ.EXE", "Ορυχειο παιχνιδι"},
        {"/x/ÄÖÜ ÆØÅ.exe", "Äöü æøå"},
        // Digits and marks stay; the first character is kept whatever it is.
        {"/x/MINY2.0.EXE", "Miny2"},
        {"/x/V1.2.3", "V1"},
        {"/x/3D MINY.EXE", "3d miny"},
        {"/x/2024_01-02 (1).exe", "2024_01-02 (1)"},
        {"/x/💣MINY.EXE", "💣miny"},
        {"/x/Ž", "Ž"},
    };
    for (const auto& [Path, Title] : Cases)
        EXPECT_EQ(TitleFromExecutable(Path), Title) << Path;
    // The title comes from the test program's own file name; renaming the program breaks this
    // line.
    EXPECT_EQ(Application->Title(), "control_tests");
}

TEST(Conversion, SenderOfAnotherClassRaisesInvalidCast) {
    TForm Form(Application);
    // Made after the form and so destroyed before it: the form finds no label left to free.
    TLabel Label(&Form);
    EXPECT_THROW(As<TImage>(&Label), EInvalidCast);
    EXPECT_EQ(As<TLabel>(&Label), &Label);
}

} // namespace
