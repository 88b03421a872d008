// Pictures that fail to decode, decodes on the pool and the paints that wait
// for them, and the reports held back meanwhile.

#include "tests/support/Eventually.h"
#include "tests/support/FileBytes.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/Reports.h"
#include "tests/toolkit/ControlFixture.h"
#include "tests/toolkit/PoolProbes.h"
#include "toolkit/ClientArea.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/JpegImage.h"
#include "toolkit/LeftOut.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST_F(ControlTest, PictureThatFailsToDecodeIsReportedOnceAfterThePaint) {
    const std::string Empty = Folder.File("empty.jpg");
    std::FILE* File = std::fopen(Empty.c_str(), "wb");
    ASSERT_NE(File, nullptr);
    std::fclose(File);
    // Many cells with the failing picture, painted together, and one whose
    // picture fails in another way.
    for (int Left = 0; Left < 120; Left += 12)
        AddImage(Left, 0)->Picture()->LoadFromFile(Empty);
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
    ASSERT_EQ(CapturedReports.size(), 2u);
    for (const TErrorReport& Report : CapturedReports)
        EXPECT_EQ(Report.Text.rfind("JPEG error #", 0), 0u) << Report.Text;
    EXPECT_NE(CapturedReports[0].Text, CapturedReports[1].Text);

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
    ASSERT_GT(Bytes.size(), 64u * 1024);
    ClaimHugeSize(Bytes, 0xC2);
    WriteBytes(Huge, Bytes);
    TJPEGImage Reference;
    Reference.LoadFromFile(Photo);
    const TPixels Expected = Reference.Render(12, 8);

    // Rows of cells; every fifth shows the failing picture, and the
    // pictures change once more before the first paint.
    std::vector<TImage*> Cells;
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
    Testing::SetPaintWait(TestPaintWaitMs);
    const TPixels Shot = Testing::GrabShown(Form);
    for (std::size_t I = 0; I < Cells.size(); ++I) {
        const int Left = Cells[I]->Left(), Top = Cells[I]->Top();
        int Wrong = 0;
        for (int Y = 0; Y < 12; ++Y)
            for (int X = 0; X < 12; ++X) {
                const std::uint32_t Shown =
                    I % 5 == 3 || Y >= 8 ? Teal : Expected.Data[Y * 12 + X] & 0xFFFFFF;
                Wrong += At(Shot, Left + X, Top + Y) != Shown;
            }
        EXPECT_EQ(Wrong, 0) << "cell " << I;
    }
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

} // namespace
