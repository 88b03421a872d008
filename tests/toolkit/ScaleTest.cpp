#include "toolkit/ScaleChoice.h"

#include <gtest/gtest.h>

namespace {

using toolkit_detail::FittingRatio;
using toolkit_detail::TDesignExtent;

struct RatioCase {
    double Desktop;
    int Width, Height; // the available area in device pixels
    double Chosen;
};

class RatioChoice : public ::testing::TestWithParam<RatioCase> {};

TEST_P(RatioChoice, IsTheLargestNotAboveTheDesktopsAtWhichTheDesignFits) {
    const RatioCase Case = GetParam();
    EXPECT_DOUBLE_EQ(FittingRatio(Case.Desktop, Case.Width, Case.Height, {1209, 324}), Case.Chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RatioChoice,
    ::testing::Values(RatioCase{1, 1600, 1000, 1}, RatioCase{1, 1024, 768, 1},
                      // 1209 × 1.75 = 2116 is too wide, 1209 × 1.5 = 1813.5 fits.
                      RatioCase{2, 1920, 1080, 1.5}, RatioCase{2, 1920, 1040, 1.5},
                      RatioCase{2, 2560, 1440, 2}, RatioCase{2, 2418, 648, 2},
                      RatioCase{2, 2417, 1440, 1.75}, RatioCase{2, 2560, 647, 1.75},
                      // The desktop's own ratio between the quarter steps.
                      RatioCase{1.6, 1920, 1080, 1.5}, RatioCase{1.1, 1366, 768, 1.1},
                      RatioCase{1.25, 1366, 768, 1}, RatioCase{3, 3840, 2160, 3},
                      RatioCase{3, 2560, 1600, 2},
                      // Too small even at 1: the design is cut off, as at 1.
                      RatioCase{2, 1000, 700, 1}, RatioCase{0.75, 800, 600, 0.75}));

TEST(RatioChoice, WithoutADesignTheDesktopsRatioStays) {
    EXPECT_DOUBLE_EQ(FittingRatio(2, 1920, 1080, TDesignExtent{}), 2);
}

} // namespace
