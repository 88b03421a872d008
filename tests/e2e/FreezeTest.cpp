// Pictures whose decode takes long: the window paints its controls at once
// and answers the quit button, whatever the decodes still running.

#include "Game.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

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

TEST_P(ASlowCoveredPicture, LeavesTheControlsPaintedAndTheQuitButtonAnsweredWithinASecond) {
    const TSlowPicture& Case = GetParam();
    TPictureFolder Folder(TPictureSet::Real, {"s.jpg"});
    Case.Make(Folder.File("s.jpg"));
    TDesktop Desktop(true);
    TGame Game(Desktop, Folder.Path());
    ASSERT_TRUE(Game.Focused());
    EXPECT_TRUE(Eventually([&] { return ControlsDifferences(Desktop.Capture()).empty(); }, 1s))
        << ControlsDifferences(Desktop.Capture());
    // The restart button has the focus: each Space loads s.jpg into every
    // cell again while its decodes run.
    for (int Restart = 0; Restart < Case.Restarts; ++Restart)
        Desktop.Key("space");
    const auto Asked = std::chrono::steady_clock::now();
    EXPECT_EQ(Game.QuitFromTheKeyboard(), "exit 0") << Game.Log();
    EXPECT_LT(std::chrono::steady_clock::now() - Asked, 1s);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ASlowCoveredPicture,
                         ::testing::Values(TSlowPicture{"HugeDeclaredSize", HugeDeclaredSize, 0},
                                           TSlowPicture{"ProgressivePhoto", ProgressivePhoto, 1}),
                         [](const ::testing::TestParamInfo<TSlowPicture>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
