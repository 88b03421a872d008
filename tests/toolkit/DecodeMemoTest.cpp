// Loads of equal and of changed bytes: what is decoded again, what is held
// and for how long.

#include "toolkit/DecodeMemo.h"
#include "tests/support/Colour.h"
#include "tests/support/Eventually.h"
#include "tests/support/FileBytes.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/JpegReference.h"
#include "tests/toolkit/ControlFixture.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Each load reads its file: a file rewritten between two loads, with the
// same size and header and one byte of its scan changed, shows its new
// pixels at the next paint.
TEST_F(ControlTest, FileChangedBetweenTwoLoadsShowsItsNewPixelsAtOnce) {
    const std::string File = Folder.File("changed.jpg");
    const std::vector<unsigned char> Before =
        EncodeJpeg(12, 12, [](int X, int Y) { return X < 6 ? Red : 0x10E010u ^ (Y << 3); });
    std::vector<unsigned char> Changed = Before;
    std::size_t Scan = 0;
    for (std::size_t I = 0; I + 1 < Changed.size(); ++I)
        if (Changed[I] == 0xFF && Changed[I + 1] == 0xDA)
            Scan = I + 2 + (Changed[I + 2] << 8 | Changed[I + 3]);
    ASSERT_GT(Scan, 0u);
    Changed[Scan + 1] ^= 0x5A;
    const std::vector<unsigned char> After = Changed;
    const TDecodedJpeg Old = DecodeJpeg(Before), New = DecodeJpeg(After);
    ASSERT_NE(Old.Pixels, New.Pixels) << "the changed byte changes no pixel";

    TImage* Image = AddImage(0, 0);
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
    std::vector<unsigned char> Bytes = EncodeJpeg(24, 12, [](int, int) { return Red; });
    // Bytes after the picture's end, which its decode leaves alone, make
    // them this test's own: the memo outlives a test.
    for (const char Byte : std::string("decoded once per size"))
        Bytes.push_back(static_cast<unsigned char>(Byte));
    const std::string First = Folder.File("first.jpg"), Second = Folder.File("second.jpg");
    WriteBytes(First, Bytes);
    WriteBytes(Second, Bytes);
    std::vector<TImage*> Cells;
    for (int Left = 0; Left < 240; Left += 12)
        Cells.push_back(AddImage(Left, 0));
    // One more size: a 6 x 6 image draws the picture 6 x 3.
    TImage* Small = AddImage(0, 24, 6, 6);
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
        const long Start = Testing::PicturesDecoded();
        for (std::size_t I = 0; I < Cells.size(); ++I)
            Cells[I]->Picture()->LoadFromFile(Round.OtherFile && I % 2 ? Second : First);
        if (Round.SmallToo)
            Small->Picture()->LoadFromFile(Second);
        const TPixels Shot = Testing::Grab(Form);
        EXPECT_EQ(Testing::PicturesDecoded() - Start, Round.Decodes) << Round.Name;
        for (const TImage* Cell : Cells)
            EXPECT_TRUE(Near(At(Shot, Cell->Left() + 3, 3), Red)) << Round.Name;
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
    std::size_t MostPictures = 0, MostBytes = 0;
    for (int I = 0; I < 300; ++I) {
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
    // A decode thread and the messages after it may hold a picture a
    // little longer, so each count is awaited. A picture larger than the
    // memo's bounds leaves it keeping that one alone, whatever the tests
    // before this one had it keep.
    const auto HeldComesTo = [](std::size_t Count) {
        return Support::Eventually([Count] {
            Application->ProcessMessages();
            return Testing::PictureMemo().Held == Count;
        });
    };
    for (TImage* Cell : Cells)
        Cell->Picture()->LoadFromFile(Files[0]);
    Testing::Grab(Form);
    ASSERT_TRUE(HeldComesTo(1)) << Testing::PictureMemo().Held << " held";
    for (int Round = 0; Round < 3; ++Round) {
        for (std::size_t I = 0; I < Cells.size(); ++I)
            Cells[I]->Picture()->LoadFromFile(Files[(I + Round) % 2]);
        const TPixels Shot = Testing::Grab(Form);
        EXPECT_EQ(Testing::PictureMemo().Pictures, 1u) << "round " << Round;
        EXPECT_TRUE(HeldComesTo(2))
            << "round " << Round << ": " << Testing::PictureMemo().Held << " held";
        EXPECT_TRUE(Near(At(Shot, (Round % 2) * 12 + 3, 3), 0)) << "round " << Round;
        EXPECT_TRUE(Near(At(Shot, (1 - Round % 2) * 12 + 3, 3), Red)) << "round " << Round;
    }
    for (std::size_t I = 0; I < Cells.size(); ++I)
        Cells[I]->Picture()->LoadFromFile(Files[2 - I % 2]);
    EXPECT_TRUE(HeldComesTo(2)) << "the second file's picture and the small one, not "
                                << Testing::PictureMemo().Held;
    for (TImage* Cell : Cells)
        Cell->Picture()->LoadFromFile(Files[2]);
    Testing::Grab(Form);
    EXPECT_TRUE(HeldComesTo(1)) << "the large pictures were not let go: "
                                << Testing::PictureMemo().Held << " held";
}

} // namespace
