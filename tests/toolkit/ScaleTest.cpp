#include "tests/toolkit/PageDesign.h"
#include "toolkit/ScaleChoice.h"

#include <gtest/gtest.h>

namespace {

using toolkit_detail::ChoosePageLayout;
using toolkit_detail::FittingRatio;
using toolkit_detail::TDesignExtent;
using toolkit_detail::TNarrowPlacement;

struct RatioCase {
    double Desktop;
    int Width, Height; // the available area in device pixels
    double Chosen;
};

void PrintTo(const RatioCase& Case, std::ostream* Out) {
    *Out << Case.Desktop << "_on_" << Case.Width << "x" << Case.Height;
}

class RatioChoice : public ::testing::TestWithParam<RatioCase> {};

TEST_P(RatioChoice, IsTheLargestNotAboveTheDesktopsAtWhichTheDesignFits) {
    const RatioCase Case = GetParam();
    EXPECT_DOUBLE_EQ(FittingRatio(Case.Desktop, Case.Width, Case.Height, DesignExtent),
                     Case.Chosen);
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

struct LayoutCase {
    double Device;
    int Width, Height; // the viewport in device pixels
    bool Narrow;
    double Chosen;
};

void PrintTo(const LayoutCase& Case, std::ostream* Out) {
    *Out << Case.Device << "_on_" << Case.Width << "x" << Case.Height;
}

class PageLayoutChoice : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PageLayoutChoice, KeepsTheDesignWhereItFitsAtHalfItsSizeAndElseAWholeRatioBeneath) {
    const LayoutCase Case = GetParam();
    const auto Chosen =
        ChoosePageLayout(Case.Device, Case.Width, Case.Height, DesignExtent, Beneath);
    EXPECT_EQ(Chosen.Narrow, Case.Narrow);
    EXPECT_DOUBLE_EQ(Chosen.Ratio, Case.Chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Viewports, PageLayoutChoice,
    ::testing::Values(LayoutCase{1, 1280, 800, false, 1}, LayoutCase{1, 1209, 800, false, 1},
                      // 1000 CSS pixels at 2: the design at 1.5, as before.
                      LayoutCase{2, 2000, 1600, false, 1.5},
                      // A phone upright at 3, 390 and 430 CSS pixels wide: 1209
                      // would take 1.5 of 3; on its side the design fits at 2.
                      LayoutCase{3, 1170, 2532, true, 3}, LayoutCase{3, 1290, 2796, true, 3},
                      LayoutCase{3, 2532, 1170, false, 2},
                      // The height too decides the whole ratio, above the
                      // device's as well; 1 where nothing fits.
                      LayoutCase{1, 1208, 800, true, 1}, LayoutCase{2, 1200, 2000, true, 3},
                      LayoutCase{2, 1200, 1045, true, 1}, LayoutCase{1, 300, 200, true, 1}));

TEST(PageLayoutChoice, WithoutANarrowPlacementTheDesignStaysAtOneAtLeast) {
    const auto Chosen = ChoosePageLayout(3, 1170, 2532, DesignExtent, TNarrowPlacement{});
    EXPECT_FALSE(Chosen.Narrow);
    EXPECT_DOUBLE_EQ(Chosen.Ratio, 1);
}

} // namespace
