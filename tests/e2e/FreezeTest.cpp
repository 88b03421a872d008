// Pictures whose decode takes long: the window paints its controls and
// answers the quit button within a few seconds beyond the reads of s.jpg
// that the start and each restart make, whatever the decodes still running.
// A wait on those decodes took 20 s and more; how fast the window answers
// on an idle machine is the start-up benchmark's to measure.

#include "RunningGame.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using namespace std::chrono_literals;

// The shipped covered picture whose frame header declares 65500 x 65500
// over its few hundred bytes.
void HugeDeclaredSize(const std::string& Bad) {
    std::vector<unsigned char> Bytes = ReadBytes(std::string(PicturesFolder) + "/s.jpg");
    for (std::size_t I = 0; I + 8 < Bytes.size(); ++I)
        if (Bytes[I] == 0xFF && (Bytes[I + 1] == 0xC0 || Bytes[I + 1] == 0xC2)) {
            Bytes[I + 5] = Bytes[I + 7] = 0xFF;
            Bytes[I + 6] = Bytes[I + 8] = 0xDC;
            break;
        }
    WriteBytes(Bad, Bytes);
}

// A progressive 4000 x 3000 photo, which keeps all its coefficients while
// it is decoded.
void ProgressivePhoto(const std::string& Bad) {
    RunChecked({Convert(), "-seed", "14", "-size", "4000x3000", "plasma:", "-quality", "92",
                "-interlace", "JPEG", "jpg:" + Bad},
               {"PATH=/usr/bin:/bin"}, 60s);
}

// A whole, valid arithmetic-coded 30000 x 30000 black picture: some 125
// bytes whose decode is of 900 million pixels.
void ArithmeticHugePicture(const std::string& Bad) {
    RunChecked({"/bin/sh", "-c",
                "{ printf 'P5\\n30000 30000\\n255\\n'; head -c 900000000 /dev/zero; } |"
                " cjpeg -grayscale -arithmetic -outfile \"$1\"",
                "sh", Bad},
               {"PATH=/usr/bin:/bin"}, 60s);
    ASSERT_LT(std::filesystem::file_size(Bad), 200u);
}

// How long 729 reads of the file take here and now, each into memory of
// its own and compared with the first, as the program reads and recognises
// it: a start-up and a restart read s.jpg that often whatever its decodes,
// and a photo's reads alone may take a second on a busy machine.
std::chrono::steady_clock::duration BoardOfReads(const std::string& File) {
    const auto ReadWhole = [&File] {
        std::vector<unsigned char> Bytes(std::filesystem::file_size(File));
        std::FILE* In = std::fopen(File.c_str(), "rb");
        if (!In || std::fread(Bytes.data(), 1, Bytes.size(), In) != Bytes.size())
            ADD_FAILURE() << "cannot read " << File;
        if (In)
            std::fclose(In);
        return Bytes;
    };
    const auto Start = std::chrono::steady_clock::now();
    const std::vector<unsigned char> First = ReadWhole();
    int Same = 1;
    for (int Cell = 1; Cell < 729; ++Cell)
        Same += ReadWhole() == First;
    EXPECT_EQ(Same, 729);
    return std::chrono::steady_clock::now() - Start;
}

struct TSlowPicture {
    const char* Name;
    void (*Make)(const std::string& Bad);
    // Pressed before the quit, each while the decodes run; a restart reads
    // s.jpg 729 times, which no restart may skip.
    int Restarts;
};

void PrintTo(const TSlowPicture& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ASlowCoveredPicture : public ::testing::TestWithParam<TSlowPicture> {};

TEST_P(ASlowCoveredPicture, LeavesTheControlsPaintedAndTheQuitButtonAnsweredWhileItsDecodesRun) {
    const TSlowPicture& Case = GetParam();
    TPictureFolder Folder(TPictureSet::Real, {"s.jpg"});
    Case.Make(Folder.File("s.jpg"));
    const auto Reads = BoardOfReads(Folder.File("s.jpg"));
    // The decoders take every core while the window reads and paints, so a
    // busy machine stretches the window's part well past its second.
    const auto Limit = std::chrono::duration_cast<std::chrono::milliseconds>(5s + Reads);
    TDesktop Desktop(true);
    TRunningGame Game(Desktop, Folder.Path());
    ASSERT_TRUE(Game.Focused());
    std::string Controls;
    EXPECT_TRUE(Eventually(
        [&] {
            Controls = ControlsDifferences(Desktop.Capture());
            return Controls.empty();
        },
        Limit))
        << Controls;
    // The restart button has the focus: each Space loads s.jpg into every
    // cell again while its decodes run.
    for (int Restart = 0; Restart < Case.Restarts; ++Restart)
        Desktop.Key("space");
    const auto Asked = std::chrono::steady_clock::now();
    EXPECT_EQ(Game.QuitFromTheKeyboard(), "exit 0") << Game.Log();
    EXPECT_LT(std::chrono::steady_clock::now() - Asked, Limit)
        << "729 reads of s.jpg took " << Reads.count() << " ns here";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ASlowCoveredPicture,
                         ::testing::Values(TSlowPicture{"HugeDeclaredSize", HugeDeclaredSize, 0},
                                           TSlowPicture{"ArithmeticHugePicture",
                                                        ArithmeticHugePicture, 1},
                                           TSlowPicture{"ProgressivePhoto", ProgressivePhoto, 1}),
                         [](const ::testing::TestParamInfo<TSlowPicture>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
