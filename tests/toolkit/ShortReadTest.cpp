// Pictures read through a file system whose reads return at most 4 KiB and
// whose files report a size of 0, as FUSE and network file systems may:
// tests/support/short-reads-fs, which CTest mounts for these tests.

#include "tests/support/FileBytes.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/JpegReference.h"
#include "toolkit/Errors.h"
#include "toolkit/FileRead.h"
#include "toolkit/JpegImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The views of the mounted folder (tests/support/short-reads-fs).
constexpr const char* Short = "short";       // reads of at most 4 KiB
constexpr const char* Sizeless = "sizeless"; // sizes of 0
constexpr const char* Both = "both";
constexpr const char* Failing = "failing"; // reads beyond the first 4 KiB fail

std::vector<unsigned char> Pattern(std::size_t Size, unsigned Seed) {
    std::vector<unsigned char> Bytes(Size);
    for (unsigned char& Byte : Bytes)
        Byte = static_cast<unsigned char>((Seed = Seed * 1103515245 + 12345) >> 16);
    return Bytes;
}

std::vector<unsigned char> NoiseJpeg(int Side, unsigned Seed) {
    std::vector<std::uint32_t> Noise(static_cast<std::size_t>(Side) * Side);
    for (std::uint32_t& Pixel : Noise)
        Pixel = (Seed = Seed * 1103515245 + 12345) >> 8 & 0xFFFFFF;
    return EncodeJpeg(Side, Side, Noise);
}

// The bytes read whole, or the error raised.
struct TRead {
    std::vector<unsigned char> Bytes;
    std::string Error;
};

TRead ReadWhole(const fs::path& File) {
    try {
        const TFileBytes Read = ReadWholeFile(File.string());
        return {{Read.Data(), Read.Data() + Read.Size()}, ""};
    } catch (const EFOpenError& E) {
        return {{}, E.Message};
    }
}

// Writes a test's files into the mounted folder and names them in its views.
class ShortReadTest : public testing::Test {
  protected:
    void SetUp() override {
        const char* Root = std::getenv("MINY_SHORT_READS");
        ASSERT_NE(Root, nullptr) << "MINY_SHORT_READS names no folder: CTest's fixture "
                                    "short_reads.mount mounts the file system these tests read";
        State = Root;
        if (std::ifstream Unavailable(State / "unavailable"); Unavailable) {
            std::stringstream Reason;
            Reason << Unavailable.rdbuf();
            GTEST_SKIP() << "no FUSE file system to read through: " << Reason.str();
        }
        ASSERT_TRUE(fs::is_directory(State / "view" / Both))
            << (State / "view").string() << " is not mounted";
        std::string Name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(Name.begin(), Name.end(), '/', '-');
        Folder = Name;
        fs::remove_all(State / "files" / Folder);
        fs::create_directories(State / "files" / Folder);
    }
    void TearDown() override {
        if (!Folder.empty())
            fs::remove_all(State / "files" / Folder);
    }

    void Write(const std::string& Name, const std::vector<unsigned char>& Bytes) {
        WriteBytes(State / "files" / Folder / Name, Bytes);
    }
    // A file written as Name, seen through View.
    fs::path Seen(const char* View, const std::string& Name) const {
        return State / "view" / View / Folder / Name;
    }

    fs::path State;
    std::string Folder; // the test's own, in every view
};

// Every size around the first read (64 KiB) and the reads of 4 KiB, and the
// two photos that showed a band of their first rows, read whole through
// every view.
TEST_F(ShortReadTest, EveryFileIsReadWholeWhateverItsReadsAndSizeSay) {
    const std::size_t Sizes[] = {0,     1,     4095,  4096,   4097,   40000,
                                 65535, 65536, 65537, 131072, 131073, 650000};
    for (std::size_t Size : Sizes)
        Write(std::to_string(Size), Pattern(Size, static_cast<unsigned>(Size)));
    for (const char* View : {Short, Sizeless, Both})
        for (std::size_t Size : Sizes) {
            const TRead Read = ReadWhole(Seen(View, std::to_string(Size)));
            EXPECT_EQ(Read.Error, "") << View << ", " << Size << " bytes";
            EXPECT_TRUE(Read.Bytes == Pattern(Size, static_cast<unsigned>(Size)))
                << View << ", " << Size << " bytes: " << Read.Bytes.size() << " read";
        }
}

// Compared with the bytes it likely holds as it is read, in reads of 4 KiB
// and sized 0, a file is still read whole: equal, unlike them at its end,
// or longer.
TEST_F(ShortReadTest, FileComparedAsItIsReadIsReadWhole) {
    const std::vector<unsigned char> Likely = Pattern(650000, 9);
    std::vector<unsigned char> Unlike = Likely;
    Unlike.back() ^= 1;
    std::vector<unsigned char> Longer = Likely;
    Longer.resize(Likely.size() + 70000, 7);
    const struct {
        const char* Name;
        const std::vector<unsigned char>& Bytes;
    } Cases[] = {{"equal", Likely}, {"unlike", Unlike}, {"longer", Longer}};
    static const std::vector<unsigned char>* Offered;
    Offered = &Likely;
    const TLikelyBytes Offer = [] { return Offered; };
    for (const auto& Case : Cases) {
        Write(Case.Name, Case.Bytes);
        for (const char* View : {Short, Sizeless, Both}) {
            const TFileBytes Read = ReadWholeFile(Seen(View, Case.Name).string(), Offer);
            EXPECT_TRUE(std::vector<unsigned char>(Read.Data(), Read.Data() + Read.Size()) ==
                        Case.Bytes)
                << View << ", " << Case.Name << ": " << Read.Size() << " bytes read";
        }
    }
}

// A photo read in reads of 4 KiB and sized 0 shows all its rows, not the
// band that its first read holds.
TEST_F(ShortReadTest, PhotosShowEveryRow) {
    for (int Side : {120, 470}) {
        const std::vector<unsigned char> Photo = NoiseJpeg(Side, static_cast<unsigned>(Side));
        ASSERT_GT(Photo.size(), 4096u);
        const std::string Name = "photo" + std::to_string(Side) + ".jpg";
        Write(Name, Photo);
        TJPEGImage Image;
        Image.LoadFromFile(Seen(Both, Name).string());
        EXPECT_EQ(Image.DataSize(), Photo.size());
        const TDecodedJpeg Reference = DecodeJpeg(Photo);
        const TPixels Out = Image.Render(Side, Side);
        ASSERT_EQ(Out.Data.size(), Reference.Pixels.size()) << Side;
        std::size_t Wrong = 0;
        for (std::size_t P = 0; P < Out.Data.size(); ++P)
            Wrong += Out.Data[P] != (Reference.Pixels[P] | 0xFF000000u);
        EXPECT_EQ(Wrong, 0u) << "pixels unlike the file's of a " << Side << " x " << Side
                             << " photo";
    }
}

// A file that reports 0 is bound as one that reports its size: the largest
// is read whole, one byte more is refused.
TEST_F(ShortReadTest, FileReportingNoSizeIsHeldToTheLargestSize) {
    std::vector<unsigned char> Bytes = Pattern(MaxFileBytes, 3);
    Write("largest.jpg", Bytes);
    Bytes.push_back(0);
    Write("larger.jpg", Bytes);
    const TRead Largest = ReadWhole(Seen(Sizeless, "largest.jpg"));
    EXPECT_EQ(Largest.Error, "");
    EXPECT_EQ(Largest.Bytes.size(), MaxFileBytes);
    EXPECT_TRUE(std::equal(Largest.Bytes.begin(), Largest.Bytes.end(), Bytes.begin()));
    const fs::path Larger = Seen(Sizeless, "larger.jpg");
    EXPECT_EQ(ReadWhole(Larger).Error,
              "Cannot open file \"" + Larger.string() + "\". File too large");
}

// A read that fails after others succeeded is the load's error, not the
// end of the file; a file that ends before the failing reads loads.
TEST_F(ShortReadTest, ReadThatFailsPartWayIsReported) {
    Write("short.jpg", Pattern(4000, 1));
    Write("long.jpg", Pattern(10000, 2));
    const TRead Fits = ReadWhole(Seen(Failing, "short.jpg"));
    EXPECT_EQ(Fits.Error, "");
    EXPECT_EQ(Fits.Bytes.size(), 4000u);
    const fs::path Long = Seen(Failing, "long.jpg");
    const std::string Prefix = "Cannot open file \"" + Long.string() + "\". ";
    const std::string Error = ReadWhole(Long).Error;
    EXPECT_EQ(Error.substr(0, Prefix.size()), Prefix);
    EXPECT_GT(Error.size(), Prefix.size()) << "no reason given: " << Error;
    EXPECT_NE(Error.back(), '.') << Error;
}

} // namespace
