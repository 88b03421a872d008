// The twelve cell pictures: readable, distinct, and dark and light enough
// that the won board, mines shown as m.jpg and free cells as 0.jpg, scans
// as the QR code symbol of the built-in layout.

#include "Command.h"
#include "RgbPicture.h"
#include "WonMessage.h"
#include "game/Layout.h"
#include "tests/support/Design.h"
#include "tests/support/PictureNames.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Design::CellSize;

TRgbPicture ReadPicture(const String& Name) {
    return TRgbPicture(ReadJpeg(String(MINY_SOURCE_DIR) + "/pictures/" + Name));
}

// Pixels where some channel differs by more than JPEG noise could make it.
int ClearlyDifferentPixels(const TRgbPicture& A, const TRgbPicture& B) {
    int Count = 0;
    for (int Y = 0; Y < A.Height; ++Y)
        for (int X = 0; X < A.Width; ++X)
            for (int Channel = 0; Channel < 3; ++Channel)
                if (std::abs(A.Pixel(X, Y)[Channel] - B.Pixel(X, Y)[Channel]) > 64) {
                    ++Count;
                    break;
                }
    return Count;
}

} // namespace

TEST(CellPictures, AreTwelveByTwelveJpegs) {
    for (const String& Name : PictureNames) {
        TRgbPicture Picture;
        ASSERT_NO_THROW(Picture = ReadPicture(Name)) << Name;
        EXPECT_EQ(Picture.Width, CellSize) << Name;
        EXPECT_EQ(Picture.Height, CellSize) << Name;
    }
}

TEST(CellPictures, MineIsDarkAndOpenedEmptyCellIsLight) {
    EXPECT_LE(ReadPicture("m.jpg").MeanLuminance(), 0.30);
    EXPECT_GE(ReadPicture("0.jpg").MeanLuminance(), 0.75);
}

TEST(CellPictures, DifferPairwiseByMoreThanJpegNoise) {
    std::vector<TRgbPicture> Pictures;
    for (const String& Name : PictureNames)
        Pictures.push_back(ReadPicture(Name));
    for (size_t I = 0; I < Pictures.size(); ++I)
        for (size_t J = I + 1; J < Pictures.size(); ++J)
            EXPECT_GE(ClearlyDifferentPixels(Pictures[I], Pictures[J]), 4)
                << PictureNames[I] << " and " << PictureNames[J];
}

TEST(WonBoard, ScansAsTheWonMessage) {
    const std::vector<String> Layout(MineLayout.begin(), MineLayout.end());
    const TRgbPicture Mine = ReadPicture("m.jpg");
    const TRgbPicture Free = ReadPicture("0.jpg");
    ASSERT_EQ(Mine.Width, CellSize);
    ASSERT_EQ(Free.Width, CellSize);
    constexpr int Quiet = 4; // cells of white around the board
    const int Cells = static_cast<int>(Layout.size());
    const int Side = (Cells + 2 * Quiet) * CellSize;
    TRgbPicture Board(Side, Side, 255);
    for (int Row = 0; Row < Cells; ++Row)
        for (int Column = 0; Column < static_cast<int>(Layout[Row].size()); ++Column)
            Board.Paste(Layout[Row][Column] == '1' ? Mine : Free, (Column + Quiet) * CellSize,
                        (Row + Quiet) * CellSize);
    const TTempFolder Folder;
    const String File = Folder.File("won.ppm");
    WritePpm(Board, File);
    EXPECT_EQ(ScanCodes(File), WonMessage + "\n");
}
