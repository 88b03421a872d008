// The process's resident memory while the game shows large pictures, and
// once it shows the shipped ones again.

#include "tests/support/CurrentDir.h"
#include "tests/support/Design.h"
#include "tests/support/FileBytes.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/PictureFolder.h"
#include "tests/support/PictureNames.h"
#include "tests/support/Reports.h"
#include "tests/support/ResidentMemory.h"
#include "toolkit/Application.h"
#include "toolkit/Testing.h"
#include "ui/MainWindow.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr std::size_t MiB = 1024 * 1024;

// Every picture this large: each load reads it whole, and the win shows two
// of them in all 729 cells.
constexpr std::size_t LargePicture = 30 * MiB;
constexpr std::size_t PeakAllowed = 1228 * MiB;
// What a restart with the shipped pictures may leave above their own figure.
constexpr std::size_t ReturnSlack = 10 * MiB;

using Design::CellSize;

// A picture of a cell's size in its own colour followed by bytes up to
// Size, which the decoder leaves alone after the picture's end: the bytes
// of a large file at the cost of a small decode.
std::vector<unsigned char> LargeJpeg(std::uint32_t Colour, std::size_t Size) {
    std::vector<unsigned char> Bytes =
        EncodeJpeg(CellSize, CellSize, [Colour](int, int) { return Colour; });
    Bytes.resize(Size, 0x55);
    return Bytes;
}

class ShownMemoryTest : public testing::Test {
  protected:
    void SetUp() override {
        for (std::size_t I = 0; I < PictureNames.size(); ++I)
            WriteBytes(Large.File(PictureNames[I]),
                       LargeJpeg(0x102030u * static_cast<std::uint32_t>(I + 1), LargePicture));
        CapturedReports.clear();
    }
    void TearDown() override {
        delete MainWindow;
        MainWindow = nullptr;
    }

    // Opens every free cell, which wins the game.
    static void Win() {
        for (int Row = 1; Row <= BoardSize; ++Row)
            for (int Column = 1; Column <= BoardSize; ++Column)
                if (!MainWindow->Game.MineMap[Row][Column] &&
                    MainWindow->Game.Covered[Row][Column]) {
                    Testing::Press(MainWindow, Design::CellLeft(Column) + 3,
                                   Design::CellTop(Row) + 3, Testing::TPressButton::Left);
                    Testing::WaitForPictures();
                }
        ASSERT_EQ(MainWindow->Game.CellsLeft, 0);
    }
    static void Restart() {
        MainWindow->RestartButton->Click();
        Testing::WaitForPictures();
    }

    const TPictureFolder Shipped{TPictureSet::Real};
    const TTempFolder Large;
};

TEST_F(ShownMemoryTest, LargePicturesAreHeldOnceAndGivenBackOnceNoLongerShown) {
    std::size_t ShippedFigure = 0, Peak = 0, After = 0;
    {
        const TCurrentDirScope Inside(Shipped.Path());
        Application->CreateForm(MainWindow);
        MainWindow->Show();
        Testing::WaitForPictures();
        Win();
        Restart();
        ShippedFigure = ResidentMemory().Now;
    }
    {
        const TCurrentDirScope Inside(Large.Path());
        Restart();
        Win();
        Peak = ResidentMemory().Peak;
    }
    {
        const TCurrentDirScope Inside(Shipped.Path());
        Restart();
        After = ResidentMemory().Now;
    }
    std::printf("resident memory: %zu MiB with the shipped pictures, at most %zu MiB with every "
                "picture %zu MiB, %zu MiB after a restart with the shipped pictures\n",
                ShippedFigure / MiB, Peak / MiB, LargePicture / MiB, After / MiB);
    EXPECT_TRUE(CapturedReports.empty());
    EXPECT_LT(Peak, PeakAllowed);
    EXPECT_LE(After, ShippedFigure + ReturnSlack);
}

} // namespace
