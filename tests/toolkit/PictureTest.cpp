#include "tests/support/Colour.h"
#include "tests/support/CpuTime.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileFaults.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/JpegReference.h"
#include "tests/support/TempFolder.h"
#include "toolkit/Errors.h"
#include "toolkit/FileRead.h"
#include "toolkit/JpegImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <typeinfo>

// After <cstdio>: jpeglib.h uses FILE.
#include <jerror.h>
#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

// Solid blocks of 8 × 8 pixels, one colour each, side by side: each fills
// whole DCT blocks, so the colours come back almost exactly.
std::vector<std::uint32_t> Blocks(const std::vector<std::uint32_t>& Colors) {
    // Two colours give 16 × 8 pixels: columns 0 to 7 take Colors[0] and columns 8 to 15 take
    // Colors[1].
    const int Width = 8 * static_cast<int>(Colors.size());
    std::vector<std::uint32_t> Pixels;
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < Width; ++X)
            Pixels.push_back(Colors[X / 8]);
    return Pixels;
}

// Each pixel names its place: red grows by 10 a column, green by 20 a row.
std::uint32_t GradientAt(int X, int Y) {
    // Fits a byte per channel up to column 24 and row 12; beyond that red or green would spill
    // into the next channel. Neighbours differ by 10 or 20, more than the 3 that Shows allows, so
    // a sample taken one pixel off is noticed.
    return (8 + 10 * X) << 16 | (8 + 20 * Y) << 8 | 0x80;
}

std::vector<std::uint32_t> Gradient(int Width, int Height) {
    std::vector<std::uint32_t> Pixels;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Pixels.push_back(GradientAt(X, Y));
    return Pixels;
}

// Detail that differs from row to row and column to column.
std::vector<std::uint32_t> Texture(int Width, int Height) {
    // The masks let each channel wrap at 256, so the picture may have any size and still changes
    // sharply between neighbours.
    std::vector<std::uint32_t> Pixels;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Pixels.push_back(((X * 37 + Y * 11) & 255) << 16 | ((Y * 53) & 255) << 8 |
                             ((X * Y * 7) & 255));
    return Pixels;
}

// Opaque, and each channel within 3 of Expected (0xRRGGBB).
testing::AssertionResult Shows(std::uint32_t Actual, std::uint32_t Expected) {
    if (Actual >> 24 != 0xFF)
        return testing::AssertionFailure() << std::hex << "got 0x" << Actual << ", not opaque";
    return Near(Actual, Expected, 3);
}

// Where the first marker of that kind starts, or the size of the bytes.
std::size_t FindMarkerOrEnd(const std::vector<unsigned char>& Bytes, unsigned char Marker) {
    for (std::size_t I = 0; I + 1 < Bytes.size(); ++I)
        if (Bytes[I] == 0xFF && Bytes[I + 1] == Marker)
            return I;
    return Bytes.size();
}

std::size_t FindMarker(const std::vector<unsigned char>& Bytes, unsigned char Marker) {
    const std::size_t At = FindMarkerOrEnd(Bytes, Marker);
    if (At == Bytes.size())
        throw std::runtime_error("marker not found");
    return At;
}

// Has the same form as the text SecondLoadOutcome builds, type name first, so one string
// comparison checks both the class and the message.
std::string OpenError(const fs::path& File, const std::string& Reason) {
    return "EFOpenError: Cannot open file \"" + File.string() + "\". " + Reason;
}

// Code is one of the message numbers that jerror.h lists.
std::string JpegError(int Code) {
    return "EJPEG: JPEG error #" + std::to_string(Code);
}

// Loads Good, then File, into one picture: the error the second load raised
// and whether the graphic from the first one stayed.
std::string SecondLoadOutcome(const fs::path& Good, const fs::path& File) {
    TPicture Picture;
    int Changes = 0;
    // Counts notifications over both loads: the good one accounts for 1, and a failed one must add
    // none.
    Picture.OnChange = [&Changes](TObject*) { ++Changes; };
    Picture.LoadFromFile(Good.string());
    const TGraphic* Before = Picture.Graphic();
    std::string Outcome = "loaded";
    try {
        // Handlers are tried in order, so the general Exception stands last and takes only what
        // the two specific types leave.
        Picture.LoadFromFile(File.string());
    } catch (const EJPEG& E) {
        Outcome = "EJPEG: " + E.Message;
    } catch (const EFOpenError& E) {
        Outcome = "EFOpenError: " + E.Message;
    } catch (const Exception& E) {
        Outcome = "Exception: " + E.Message;
    }
    // Good has to be 16 pixels wide for this check. Comparing the pointer also catches a graphic
    // that was replaced by an equal one.
    if (Picture.Graphic() != Before || Picture.Width() != 16 || Changes != 1)
        Outcome += " (the previous graphic was lost)";
    return Outcome;
}

// The part of a picture that a control asks for: the top-left Columns ×
// Rows of the picture scaled to Width × Height.
struct TPart {
    int Width, Height, Columns, Rows;
};

// The pixels of Image's rendering of Part that differ from Reference, the
// full decode of the same bytes, sampled the same way.
int WrongPixels(const TJPEGImage& Image, const TDecodedJpeg& Reference, const TPart& Part) {
    const int Columns = std::min(Part.Columns, Part.Width);
    const int Rows = std::min(Part.Rows, Part.Height);
    if (Columns <= 0 || Rows <= 0)
        return 0;
    std::vector<std::uint32_t> Out(static_cast<std::size_t>(Columns) * Rows);
    Image.RenderPart(Part.Width, Part.Height, Columns, Rows, Out.data());
    int Wrong = 0;
    for (int Y = 0; Y < Rows; ++Y)
        for (int X = 0; X < Columns; ++X)
            Wrong +=
                Out[static_cast<std::size_t>(Y) * Columns + X] !=
                Reference.At(
                    static_cast<int>(static_cast<long long>(X) * Reference.Width / Part.Width),
                    static_cast<int>(static_cast<long long>(Y) * Reference.Height / Part.Height));
    return Wrong;
}

// GoogleTest builds a new fixture for each test, so each has a folder of its own. RedBlue is
// const: a test that needs damaged bytes changes a copy, and Write returns the full path to hand
// to a load.
class PictureTest : public testing::Test {
  protected:
    fs::path Write(const std::string& Name, const std::vector<unsigned char>& Bytes) {
        const fs::path File = Folder.Path() / Name;
        WriteBytes(File, Bytes);
        return File;
    }

    const TTempFolder Folder;
    // A 16 × 8 picture, red on the left and blue on the right.
    const std::vector<unsigned char> RedBlue = EncodeJpeg(16, 8, Blocks({0xFF0000, 0x0000FF}));
};

TEST_F(PictureTest, FailedLoadRaisesTheCauseAndKeepsThePreviousGraphic) {
    const fs::path Good = Write("good.jpg", RedBlue);
    std::vector<unsigned char> BadLength = RedBlue;
    // A segment's length counts its own two bytes, so 2 is the least a well-formed one can have
    // and 0 is refused.
    BadLength[FindMarker(RedBlue, 0xDB) + 2] = 0;
    BadLength[FindMarker(RedBlue, 0xDB) + 3] = 0;
    // Ends just before the start-of-scan marker: the frame header is there, but no scan follows
    // it.
    const std::vector<unsigned char> BeforeScan(RedBlue.begin(),
                                                RedBlue.begin() + FindMarker(RedBlue, 0xDA));

    // The system's own faults first, then pictures the reader refuses.
    for (const TFileFault& Fault : FileFaults()) {
        const fs::path File = Folder.Path() / Fault.File;
        // Held owns what Make returns until this pass of the loop ends, so it outlives the load
        // whose outcome is compared.
        const std::shared_ptr<void> Held = Fault.Make(File, RedBlue);
        EXPECT_EQ(Fault.Run([&] { return SecondLoadOutcome(Good, File); }),
                  OpenError(File, Fault.Reason))
            << Fault.File;
    }
    const struct {
        const char* File;
        std::vector<unsigned char> Bytes;
        int Code;
    } Cases[] = {
        {"text.jpg", {'h', 'e', 'l', 'l', 'o'}, JERR_NO_SOI},
        {"start-only.jpg", {RedBlue[0], RedBlue[1]}, JERR_NO_IMAGE},
        {"no-scan.jpg", BeforeScan, JERR_SOF_NO_SOS},
        {"bad-length.jpg", BadLength, JERR_BAD_LENGTH},
    };
    // Each case breaks the header in its own way and expects its own libjpeg code, so one error
    // standing in for another is noticed.
    for (const auto& Case : Cases)
        EXPECT_EQ(SecondLoadOutcome(Good, Write(Case.File, Case.Bytes)), JpegError(Case.Code))
            << Case.File;
}

// The largest file is read and judged by its contents, not refused.
TEST_F(PictureTest, FileOfTheLargestSizeIsReadWhole) {
    const fs::path File = Write("largest.jpg", {});
    // Growing a file this way fills it with zero bytes. A reader that gets as far as the contents
    // finds no start marker there, while a refusal by size would give another outcome.
    fs::resize_file(File, MaxFileBytes);
    EXPECT_EQ(SecondLoadOutcome(Write("good.jpg", RedBlue), File), JpegError(JERR_NO_SOI));
}

TEST_F(PictureTest, RelativeFileNameIsReportedByItsFullPath) {
    // This scope is a local and Folder a member of the fixture, so the old directory is back
    // before the folder is removed.
    const TCurrentDirScope Inside(Folder.Path());
    TPicture Picture;
    try {
        Picture.LoadFromFile("missing.jpeg");
        FAIL() << "a missing file loaded";
    } catch (const EFOpenError& E) {
        EXPECT_EQ("EFOpenError: " + E.Message,
                  OpenError(Folder.Path() / "missing.jpeg", MissingFileReason()));
    }
}

TEST_F(PictureTest, FailedLoadKeepsTheJpegDataAndSize) {
    TJPEGImage Image;
    Image.LoadFromFile(Write("good.jpg", RedBlue).string());
    // Three ways to fail: no file, bytes that are no JPEG, and a start marker with nothing behind
    // it. They run one after another on the same Image, so what it holds has to survive all of
    // them.
    const fs::path Bad[] = {Folder.Path() / "missing.jpg", Write("text.jpg", {'x', 'y'}),
                            Write("start-only.jpg", {0xFF, 0xD8})};
    for (const fs::path& File : Bad) {
        EXPECT_THROW(Image.LoadFromFile(File.string()), Exception) << File;
        EXPECT_EQ(Image.Width(), 16);
        EXPECT_EQ(Image.Height(), 8);
        // Rendering shows that the data stayed too, not only the size. At 2 × 1 the samples come
        // from columns 0 and 8 of the 16, one in each colour.
        const TPixels Pixels = Image.Render(2, 1);
        ASSERT_EQ(Pixels.Data.size(), 2u);
        EXPECT_TRUE(Shows(Pixels.Data[0], 0xFF0000));
        EXPECT_TRUE(Shows(Pixels.Data[1], 0x0000FF));
    }
}

TEST_F(PictureTest, EmptyFileLoadsAndFailsOnlyWhenRendered) {
    TPicture Picture;
    Picture.LoadFromFile(Write("empty.jpg", {}).string());
    ASSERT_NE(Picture.Graphic(), nullptr);
    EXPECT_EQ(Picture.Width(), 0);
    EXPECT_EQ(Picture.Height(), 0);
    // A picture without a size is drawn at 0 x 0, and fails all the same.
    for (auto [Width, Height] : {std::pair{0, 0}, {2, 2}}) {
        // ADD_FAILURE, unlike FAIL, does not leave the test, so the 2 × 2 size is still tried when
        // 0 × 0 goes wrong.
        try {
            Picture.Graphic()->Render(Width, Height);
            ADD_FAILURE() << "empty data decoded at " << Width << "x" << Height;
        } catch (const EJPEG& E) {
            EXPECT_EQ(E.Message, "JPEG error #" + std::to_string(JERR_INPUT_EMPTY));
        }
    }
}

// A picture whose quantization tables are cut out fails as it does in a
// decoder of its own, whatever the thread decoded before: libjpeg lets a
// decompressor that is used again take the tables of an earlier picture.
TEST_F(PictureTest, PictureWithoutItsTablesFailsWhateverWasDecodedBefore) {
    TJPEGImage Earlier;
    Earlier.LoadFromFile(Write("earlier.jpg", RedBlue).string());
    ASSERT_TRUE(Shows(Earlier.Render(2, 1).Data[0], 0xFF0000));

    std::vector<unsigned char> Bytes = EncodeJpeg(16, 8, Blocks({0x00FF00, 0xFF00FF}),
                                                  {TJpegKind::Rgb, false, false, false, false, 50});
    for (std::size_t At; (At = FindMarkerOrEnd(Bytes, 0xDB)) < Bytes.size();)
        Bytes.erase(Bytes.begin() + At,
                    Bytes.begin() + At + 2 + (Bytes[At + 2] << 8 | Bytes[At + 3]));
    ASSERT_THROW(DecodeJpeg(Bytes), std::runtime_error) << "a decoder of its own took the picture";
    TJPEGImage Image;
    Image.LoadFromFile(Write("no-tables.jpg", Bytes).string());
    try {
        Image.Render(2, 1);
        ADD_FAILURE() << "decoded with the tables of the picture before";
    } catch (const EJPEG& E) {
        EXPECT_EQ(E.Message, "JPEG error #" + std::to_string(JERR_NO_QUANT_TABLE));
    }
}

TEST_F(PictureTest, DamagedScanRendersWhatCanBeDecoded) {
    // Red on top of a texture, 32 × 64; the damage lies past the top rows.
    std::vector<std::uint32_t> Pixels = Texture(32, 64);
    // 32 * 16 pixels are rows 0 to 15, two whole rows of 8 × 8 blocks, so the block of the pixel
    // checked below holds a single colour.
    std::fill(Pixels.begin(), Pixels.begin() + 32 * 16, 0xFF0000);
    // Each damage gets the bytes and where the first scan's data begins.
    const struct {
        const char* Name;
        TJpegOptions Options;
        // The second argument is S in the lambdas. For the first case, with S at 600 in 1000
        // bytes, the cut leaves 600 + 400 / 2 = 800, so the headers stay whole.
        std::function<void(std::vector<unsigned char>&, std::size_t)> Damage;
    } Cases[] = {
        {"scan cut short", {}, [](auto& B, std::size_t S) { B.resize(S + (B.size() - S) / 2); }},
        {"progressive scans cut short",
         {TJpegKind::Rgb, true},
         [](auto& B, std::size_t S) { B.resize(S + (B.size() - S) * 2 / 3); }},
        {"noise over the scan",
         {},
         [](auto& B, std::size_t S) {
             // The fixed seed makes the same noise on each run. The loop begins halfway through
             // the data and stops two bytes before the end, which leaves the closing marker as it
             // was.
             unsigned Seed = 12345;
             for (std::size_t I = S + (B.size() - S) / 2; I + 2 < B.size(); ++I)
                 B[I] = static_cast<unsigned char>((Seed = Seed * 1103515245 + 12345) >> 16);
         }},
        {"markers inside the scan",
         {},
         [](auto& B, std::size_t S) {
             const unsigned char Markers[] = {0xFF, 0xC0, 0x00, 0x11, 0xFF, 0xD8,
                                              0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xC4};
             // Overwrites in place, so the file keeps its length; the second half of the data must
             // have room for these 12 bytes.
             std::copy(std::begin(Markers), std::end(Markers), B.begin() + S + (B.size() - S) / 2);
         }},
    };
    for (const auto& Case : Cases) {
        std::vector<unsigned char> Bytes = EncodeJpeg(32, 64, Pixels, Case.Options);
        const std::size_t Sos = FindMarker(Bytes, 0xDA);
        // The scan's data begins after the two marker bytes and the segment, whose length is
        // stored high byte first and counts itself. A length of 0x000C puts it at Sos + 2 + 12.
        Case.Damage(Bytes, Sos + 2 + (Bytes[Sos + 2] << 8 | Bytes[Sos + 3]));
        TJPEGImage Image;
        Image.LoadFromFile(Write("damaged.jpg", Bytes).string());
        // Declared outside the macro, which runs its statement in a block of its own, so that the
        // pixels can be checked afterwards.
        TPixels Out;
        EXPECT_NO_THROW(Out = Image.Render(32, 64)) << Case.Name;
        ASSERT_EQ(Out.Data.size(), 32u * 64) << Case.Name;
        EXPECT_TRUE(Shows(Out.Data[0], 0xFF0000)) << Case.Name;
    }
}

TEST_F(PictureTest, PictureCutShortShowsWhatTheDecoderMakesOfTheMissingRows) {
    // The rows after the data ran out are filled without asking libjpeg for
    // them: the result must be what libjpeg itself gives.
    for (const TJpegOptions& Options : {TJpegOptions{}, TJpegOptions{TJpegKind::Grayscale},
                                        TJpegOptions{TJpegKind::Rgb, false, false, true}}) {
        std::vector<unsigned char> Bytes = EncodeJpeg(16, 256, Texture(16, 256), Options);
        const std::size_t Sos = FindMarker(Bytes, 0xDA);
        // Keeps all headers before the scan and a quarter of the bytes from its marker on, so the
        // data ends long before the last row.
        Bytes.resize(Sos + (Bytes.size() - Sos) / 4);
        const TDecodedJpeg Reference = DecodeJpeg(Bytes);
        TJPEGImage Image;
        Image.LoadFromFile(Write("cut.jpg", Bytes).string());
        const TPixels Out = Image.Render(16, 256);
        ASSERT_EQ(Out.Data.size(), Reference.Pixels.size());
        // Both sides decode the same bytes, so no tolerance is needed; only the alpha byte is set
        // on the reference. ASSERT stops at the first wrong pixel instead of reporting thousands.
        for (std::size_t I = 0; I < Out.Data.size(); ++I)
            ASSERT_EQ(Out.Data[I], Reference.Pixels[I] | 0xFF000000u) << "pixel " << I;
    }
}

// A smaller file read after a larger one, where the reader reuses its
// memory, is its own bytes and no more, and the larger picture keeps its
// own.
TEST_F(PictureTest, FilesLargerThanTheFirstReadAreReadWholeOneAfterAnother) {
    // Noise compresses badly: a 300 x 300 picture is several times 64 KiB.
    const auto NoiseJpeg = [](int Side, unsigned Seed) {
        std::vector<std::uint32_t> Noise(static_cast<std::size_t>(Side) * Side);
        for (std::uint32_t& Pixel : Noise)
            Pixel = (Seed = Seed * 1103515245 + 12345) >> 8 & 0xFFFFFF;
        return EncodeJpeg(Side, Side, Noise);
    };
    const int Sides[] = {300, 200};
    const std::vector<unsigned char> Files[] = {NoiseJpeg(Sides[0], 7), NoiseJpeg(Sides[1], 8)};
    ASSERT_GT(Files[1].size(), 64u * 1024);
    ASSERT_GT(Files[0].size(), Files[1].size());
    TJPEGImage Images[2];
    for (int I = 0; I < 2; ++I) {
        Images[I].LoadFromFile(Write("noise" + std::to_string(I) + ".jpg", Files[I]).string());
        EXPECT_EQ(Images[I].DataSize(), Files[I].size());
    }
    for (int I = 0; I < 2; ++I) {
        const TDecodedJpeg Reference = DecodeJpeg(Files[I]);
        const TPixels Out = Images[I].Render(Sides[I], Sides[I]);
        ASSERT_EQ(Out.Data.size(), Reference.Pixels.size()) << "file " << I;
        for (std::size_t P = 0; P < Out.Data.size(); ++P)
            ASSERT_EQ(Out.Data[P], Reference.Pixels[P] | 0xFF000000u)
                << "file " << I << ", pixel " << P;
    }
}

// A file read beside the bytes it likely holds (the picture read last) is
// read whole whatever it holds: equal, it is those bytes themselves, not a
// copy; unlike them anywhere, shorter or longer, it is its own bytes.
TEST_F(PictureTest, FileReadBesideLikelyBytesIsItsOwnBytes) {
    const auto Pattern = [](std::size_t Size, unsigned Seed) {
        std::vector<unsigned char> Bytes(Size);
        for (unsigned char& Byte : Bytes)
            Byte = static_cast<unsigned char>((Seed = Seed * 1103515245 + 12345) >> 16);
        return Bytes;
    };
    // Past the first read of 64 KiB, then chunks of 256 KiB.
    const std::size_t First = 64 * 1024, Chunk = 256 * 1024;
    const std::vector<unsigned char> Likely = Pattern(First + 2 * Chunk + 1000, 5);
    const auto Changed = [&](std::size_t At) {
        std::vector<unsigned char> Bytes = Likely;
        Bytes[At] ^= 1;
        return Bytes;
    };
    const auto Cut = [&](std::size_t Size) {
        return std::vector<unsigned char>(Likely.begin(), Likely.begin() + Size);
    };
    const auto Longer = [&](std::size_t More) {
        std::vector<unsigned char> Bytes = Likely;
        const std::vector<unsigned char> Tail = Pattern(More, 6);
        Bytes.insert(Bytes.end(), Tail.begin(), Tail.end());
        return Bytes;
    };
    const struct {
        const char* Name;
        std::vector<unsigned char> Bytes;
    } Cases[] = {
        {"equal", Likely},
        {"unlike in the first read", Changed(10)},
        {"unlike in the first chunk", Changed(First + 5)},
        {"unlike in the last byte", Changed(Likely.size() - 1)},
        {"one byte short", Cut(Likely.size() - 1)},
        {"ending at a chunk's end", Cut(First + Chunk)},
        {"ending at the first read's end", Cut(First)},
        {"one byte longer", Longer(1)},
        {"a chunk and more longer", Longer(Chunk + 3)},
        {"small", Pattern(1000, 7)},
    };
    static const std::vector<unsigned char>* Offered;
    Offered = &Likely;
    const TLikelyBytes Offer = [] { return Offered; };
    for (const auto& Case : Cases) {
        const fs::path File = Write("file.jpg", Case.Bytes);
        const TFileBytes Read = ReadWholeFile(File.string(), Offer);
        EXPECT_TRUE(std::vector<unsigned char>(Read.Data(), Read.Data() + Read.Size()) ==
                    Case.Bytes)
            << Case.Name << ": " << Read.Size() << " bytes read of " << Case.Bytes.size();
        EXPECT_EQ(Read.Data() == Likely.data(), Case.Bytes == Likely) << Case.Name;
    }
    // Likely no larger than the first read: the file is read on.
    const fs::path File = Write("file.jpg", Likely);
    const std::vector<unsigned char> Start = Cut(First);
    Offered = &Start;
    const TFileBytes Read = ReadWholeFile(File.string(), Offer);
    EXPECT_TRUE(std::vector<unsigned char>(Read.Data(), Read.Data() + Read.Size()) == Likely);
}

TEST_F(PictureTest, HugeHeaderOverLittleDataCostsNeitherMemoryNorTime) {
    // A 16 x 16 picture whose header claims 65500 x 65500.
    for (bool Progressive : {false, true}) {
        std::vector<unsigned char> Bytes =
            EncodeJpeg(16, 16, Texture(16, 16), {TJpegKind::Rgb, Progressive});
        // The frame header carries another marker when the picture is progressive. After the
        // marker come two bytes of length and one of precision, so the height lies at +5 and the
        // width at +7.
        const std::size_t Frame = FindMarker(Bytes, Progressive ? 0xC2 : 0xC0);
        for (std::size_t At : {Frame + 5, Frame + 7}) {
            // 0xFFDC is 255 * 256 + 220 = 65500, the largest side libjpeg accepts, so the header
            // itself is not refused.
            Bytes[At] = 0xFF;
            Bytes[At + 1] = 0xDC;
        }
        TJPEGImage Image;
        Image.LoadFromFile(Write("huge.jpg", Bytes).string());
        ASSERT_EQ(Image.Width(), 65500);
        // The thread's own time, which a busy machine does not stretch.
        const auto Start = ThreadCpuTime();
        // The two kinds must end differently: baseline gives 12 * 12 = 144 pixels, progressive
        // raises EJPEG. Coefficients take two bytes each, so a single component of this claimed
        // size would need about 8.6 GB.
        try {
            const TPixels Out = Image.Render(12, 12);
            EXPECT_FALSE(Progressive) << "a progressive picture needs all its coefficients";
            EXPECT_EQ(Out.Data.size(), 144u);
        } catch (const EJPEG& E) {
            EXPECT_TRUE(Progressive) << E.Message;
        }
        EXPECT_LT(ThreadCpuTime() - Start, std::chrono::seconds(2))
            << (Progressive ? "progressive" : "baseline");
    }
}

// A header that declares a picture far larger than its data: the rows after
// the data's end are drawn from those the decoder gives there, without
// decoding the rest, and every pixel equals that of a full decode of the
// same bytes. The fixtures end in the first row of blocks, in the middle of
// the declared picture, and in a picture one block wide, where the decoder
// still holds the data of many rows when it sees the end; arithmetic coding
// and restart markers take the long way, and must draw the same.
TEST_F(PictureTest, DataEndingLongBeforeTheDeclaredSizeDrawsWhatAFullDecodeDraws) {
    TJpegOptions Half420{};
    Half420.HalfChroma = true;
    TJpegOptions Half422{};
    Half422.HalfChromaAcross = true;
    TJpegOptions Arithmetic{};
    Arithmetic.Arithmetic = true;
    const struct {
        const char* Name;
        int Width, Height;                 // the data's
        int DeclaredWidth, DeclaredHeight; // the header's
        TJpegOptions Options;
        bool Restarts = false;
    } Cases[] = {
        {"4:4:4, ends in the first row", 16, 16, 640, 3000, {}},
        {"4:2:0, ends in the first row", 16, 16, 700, 2900, Half420},
        {"4:2:2, ends halfway down", 64, 200, 64, 4000, Half422},
        {"grayscale, ends halfway down", 48, 333, 48, 5000, {TJpegKind::Grayscale}},
        {"one block wide", 8, 300, 8, 20000, {}},
        {"arithmetic", 16, 16, 400, 2000, Arithmetic},
        {"restart markers", 32, 64, 32, 3000, Half420, true},
    };
    for (const auto& Case : Cases) {
        std::vector<unsigned char> Bytes =
            EncodeJpeg(Case.Width, Case.Height, Texture(Case.Width, Case.Height), Case.Options);
        const std::size_t Frame = FindMarker(Bytes, Case.Options.Arithmetic ? 0xC9 : 0xC0);
        Bytes[Frame + 5] = static_cast<unsigned char>(Case.DeclaredHeight >> 8);
        Bytes[Frame + 6] = static_cast<unsigned char>(Case.DeclaredHeight & 255);
        Bytes[Frame + 7] = static_cast<unsigned char>(Case.DeclaredWidth >> 8);
        Bytes[Frame + 8] = static_cast<unsigned char>(Case.DeclaredWidth & 255);
        if (Case.Restarts) {
            // A restart marker every MCU (DRI, length 4, interval 1) before
            // the frame.
            const unsigned char Interval[] = {0xFF, 0xDD, 0, 4, 0, 1};
            Bytes.insert(Bytes.begin() + static_cast<std::ptrdiff_t>(Frame), std::begin(Interval),
                         std::end(Interval));
        }
        TJPEGImage Image;
        Image.LoadFromFile(Write("declared.jpg", Bytes).string());
        const int SW = Case.DeclaredWidth, SH = Case.DeclaredHeight;
        ASSERT_EQ(Image.Width(), SW) << Case.Name;
        const TDecodedJpeg Reference = DecodeJpeg(Bytes);
        ASSERT_EQ(Reference.Pixels.size(), static_cast<std::size_t>(SW) * SH) << Case.Name;
        const TPart Parts[] = {
            {12 * SW / SH, 12, 12 * SW / SH, 12}, // into a cell
            {SW, SH, 12, 12},                     // its corner in a cell
            {7, SH / 3, 7, SH / 3},               // every third row
            {SW / 2, SH, SW / 2, SH},             // every row
            {SW, SH / 7, 5, SH / 7},
        };
        for (const TPart& Part : Parts)
            EXPECT_EQ(WrongPixels(Image, Reference, Part), 0)
                << Case.Name << ": " << Part.Columns << "x" << Part.Rows << " of " << Part.Width
                << "x" << Part.Height;
    }
}

TEST_F(PictureTest, ReaderFollowsTheExtensionInAnyCase) {
    // A folder with a picture's extension, holding a file without one: the extension has to come
    // from the last part of the path alone.
    fs::create_directory(Folder.Path() / "pics.jpg");
    const struct {
        const char* File;
        // The file missing.png is not written and still has to be refused for its extension, so
        // that check comes before the file is opened.
        bool Written;
        const char* Refusal; // empty when the file loads
    } Cases[] = {
        {"S.JPG", true, ""},
        {"photo.Jpeg", true, ""},
        {".Jpeg", true, ""},
        {"photo.jpeg.PNG", true, "Unknown picture file extension (.PNG)"},
        {"missing.png", false, "Unknown picture file extension (.png)"},
        {"pics.jpg/plain", true, "Unknown picture file extension (.)"},
    };
    for (const auto& Case : Cases) {
        const fs::path File = Folder.Path() / Case.File;
        if (Case.Written)
            WriteBytes(File, RedBlue);
        TPicture Picture;
        // Keeps the senders, not just a count: a load must notify exactly once and name the
        // picture itself, and a refusal must not notify at all.
        std::vector<TObject*> Senders;
        Picture.OnChange = [&Senders](TObject* Sender) { Senders.push_back(Sender); };
        if (*Case.Refusal == '\0') {
            Picture.LoadFromFile(File.string());
            EXPECT_NE(dynamic_cast<TJPEGImage*>(Picture.Graphic()), nullptr) << Case.File;
            EXPECT_EQ(Picture.Width(), 16) << Case.File;
            EXPECT_EQ(Senders, std::vector<TObject*>{&Picture}) << Case.File;
            continue;
        }
        try {
            Picture.LoadFromFile(File.string());
            ADD_FAILURE() << Case.File << " loaded";
        } catch (const EInvalidGraphic& E) {
            // The handler would also take a class derived from EInvalidGraphic; comparing the
            // types demands exactly this one.
            EXPECT_EQ(typeid(E), typeid(EInvalidGraphic)) << Case.File;
            EXPECT_EQ(E.Message, Case.Refusal);
        }
        EXPECT_EQ(Picture.Graphic(), nullptr) << Case.File;
        EXPECT_TRUE(Senders.empty()) << Case.File;
    }
}

TEST_F(PictureTest, RenderTakesTheNearestSourcePixel) {
    TJPEGImage Image;
    Image.LoadFromFile(Write("gradient.jpg", EncodeJpeg(24, 12, Gradient(24, 12))).string());
    ASSERT_EQ(Image.Width(), 24);
    ASSERT_EQ(Image.Height(), 12);
    // Covers shrinking, the picture's own size, enlarging and single rows. At 7 wide, column 3
    // shows source column 3 * 24 / 7 = 10; at 50 wide, column 49 shows 49 * 24 / 50 = 23, the last
    // one.
    for (auto [Width, Height] : {std::pair{12, 6}, {7, 5}, {24, 12}, {50, 25}, {1, 1}, {24, 1}}) {
        const TPixels Out = Image.Render(Width, Height);
        ASSERT_EQ(Out.Width, Width);
        ASSERT_EQ(Out.Height, Height);
        ASSERT_EQ(Out.Data.size(), static_cast<std::size_t>(Width * Height));
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                EXPECT_TRUE(
                    Shows(Out.Data[Y * Width + X], GradientAt(X * 24 / Width, Y * 12 / Height)))
                    << Width << "x" << Height << " at " << X << "," << Y;
    }
}

// The rows that are skipped instead of read and the columns cropped away
// must not change any pixel: every part a control may ask for equals the
// full decode sampled the same way. A narrow picture with half-resolution
// chroma shows where libjpeg-turbo 2.1's jpeg_skip_scanlines returns wrong
// rows when skipping from mid iMCU row; wide pictures scaled down are
// cropped right of their last sampled column, where the chroma upsampling
// at a cropped edge would differ.
TEST_F(PictureTest, RenderMatchesAFullDecodeExactly) {
    const TJpegOptions Full444{};
    TJpegOptions Half420{TJpegKind::Rgb, false, false, true};
    TJpegOptions Half422{};
    Half422.HalfChromaAcross = true;
    TJpegOptions Progressive420 = Half420;
    Progressive420.Progressive = true;
    TJpegOptions Progressive422 = Half422;
    Progressive422.Progressive = true;
    const struct {
        const char* Name;
        int Width, Height;
        TJpegOptions Options;
    } Cases[] = {
        {"baseline 4:4:4", 301, 203, Full444},
        {"baseline 4:2:0", 301, 203, Half420},
        {"baseline 4:2:2", 301, 203, Half422},
        {"4:2:0, narrow", 3, 100, Half420},
        {"4:2:2, short", 157, 5, Half422},
        {"progressive 4:4:4", 157, 91, {TJpegKind::Rgb, true}},
        {"progressive 4:2:0", 301, 203, Progressive420},
        {"progressive 4:2:2", 157, 91, Progressive422},
        {"arithmetic 4:2:0", 157, 91, {TJpegKind::Rgb, false, true, true}},
        {"grayscale", 301, 203, {TJpegKind::Grayscale}},
        {"grayscale progressive", 157, 91, {TJpegKind::Grayscale, true}},
        {"CMYK", 301, 203, {TJpegKind::Cmyk}},
        {"YCCK 4:2:0", 157, 91, {TJpegKind::Ycck, false, false, true}},
    };
    for (const auto& Case : Cases) {
        const int SW = Case.Width, SH = Case.Height;
        const bool FourChannel =
            Case.Options.Kind == TJpegKind::Cmyk || Case.Options.Kind == TJpegKind::Ycck;
        const std::vector<unsigned char> Bytes = EncodeJpeg(
            SW, SH,
            [FourChannel](int X, int Y) {
                const std::uint32_t Colour =
                    ((X * 37 + Y * 11) & 255) << 16 | ((Y * 53) & 255) << 8 | ((X * Y * 7) & 255);
                return FourChannel ? Colour << 8 | ((X * 5 + Y * 3) & 255) : Colour;
            },
            Case.Options);
        TJPEGImage Image;
        Image.LoadFromFile(Write("texture.jpg", Bytes).string());
        // The reference reads every row and column: libjpeg's own RGB for
        // three channels and grey, the picture at its own size for four.
        const TDecodedJpeg Reference =
            FourChannel ? TDecodedJpeg{SW, SH, Image.Render(SW, SH).Data} : DecodeJpeg(Bytes);
        ASSERT_EQ(Reference.Pixels.size(), static_cast<std::size_t>(SW) * SH) << Case.Name;
        const TPart Parts[] = {
            {12, 12 * SH / SW, 12, 12 * SH / SW}, // into a cell
            {13, 9, 13, 9},
            {7, 149, 7, 149},
            {3, 37, 3, 37},
            {SW, SH, SW, SH},             // at its own size
            {SW, SH, 12, 12},             // its corner in a cell
            {SW, SH, 35, SH},             // its left part in a narrow control
            {2 * SW + 1, SH, 40, 7},      // enlarged, in part
            {SW / 2, SH / 3, SW / 4, 11}, // scaled down, in part
        };
        for (const TPart& Part : Parts)
            EXPECT_EQ(WrongPixels(Image, Reference, Part), 0)
                << Case.Name << ": " << Part.Columns << "x" << Part.Rows << " of " << Part.Width
                << "x" << Part.Height;
    }
}

TEST_F(PictureTest, EveryEncodingRendersItsColours) {
    const struct {
        const char* Name;
        TJpegOptions Options;
        std::uint32_t Stored[2];
        // For the inverted CMYK rows each shown channel is the ink byte times K / 255: 0xFF, 0x80,
        // 0x00 with K = 0xC8 give 200, 100 and 0, which is 0xC86400. Grey inputs have equal
        // channels, so dropping the colour leaves them as they are.
        std::uint32_t Shown[2];
    } Cases[] = {
        {"baseline", {}, {0xC03020, 0x2060E0}, {0xC03020, 0x2060E0}},
        {"grayscale", {TJpegKind::Grayscale}, {0x404040, 0xD0D0D0}, {0x404040, 0xD0D0D0}},
        {"progressive", {TJpegKind::Rgb, true}, {0xC03020, 0x2060E0}, {0xC03020, 0x2060E0}},
        {"arithmetic", {TJpegKind::Rgb, false, true}, {0xC03020, 0x2060E0}, {0xC03020, 0x2060E0}},
        // Inverted CMYK: C, M, Y, K = 255 is no ink.
        {"CMYK", {TJpegKind::Cmyk}, {0xFF8000C8, 0x00FFFFFF}, {0xC86400, 0x00FFFF}},
        {"YCCK", {TJpegKind::Ycck}, {0xFF8000C8, 0x00FFFFFF}, {0xC86400, 0x00FFFF}},
    };
    for (const auto& Case : Cases) {
        TJPEGImage Image;
        Image.LoadFromFile(
            Write("colours.jpg",
                  EncodeJpeg(16, 8, Blocks({Case.Stored[0], Case.Stored[1]}), Case.Options))
                .string());
        // Two columns out of 16 sample columns 0 and 8, the first pixel of each block.
        const TPixels Out = Image.Render(2, 1);
        ASSERT_EQ(Out.Data.size(), 2u) << Case.Name;
        EXPECT_TRUE(Shows(Out.Data[0], Case.Shown[0])) << Case.Name;
        EXPECT_TRUE(Shows(Out.Data[1], Case.Shown[1])) << Case.Name;
    }
}

} // namespace
