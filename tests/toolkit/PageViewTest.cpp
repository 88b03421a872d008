/*
 * Checks how a page view maps client boxes to page boxes and page presses back to client points. A
 * default view must change nothing, while one built from Beneath moves the side's controls under
 * the board. Both directions are tested against literal coordinates, so a change to the design's
 * layout means working these numbers out again.
 */
#include "toolkit/web/PageView.h"
#include "tests/toolkit/PageDesign.h"

#include <gtest/gtest.h>

namespace {

using toolkit_detail::TBox;
using toolkit_detail::TPageView;

TBox Place(Design::TRectangle Box) {
    return {Box.Left, Box.Top, Box.Width, Box.Height};
}

// Keeps every part in the order the view gives it, so a box shown twice or split differently fails
// the comparison.
std::vector<std::vector<int>> PageBoxes(const TPageView& View, const TBox& Client) {
    std::vector<std::vector<int>> Boxes;
    for (const TPageView::TShown& Part : View.Shown(Client))
        Boxes.push_back({Part.Page.Left, Part.Page.Top, Part.Page.Width, Part.Page.Height});
    return Boxes;
}

TEST(PageView, AsItIsShowsEveryBoxAndPixelInPlace) {
    const TPageView View;
    EXPECT_EQ(PageBoxes(View, Place(Design::RestartButton)),
              (std::vector<std::vector<int>>{{1000, 110, 209, 49}}));
    int X = 0, Y = 0;
    ASSERT_TRUE(View.ClientAt(1100, 200, X, Y));
    EXPECT_EQ(std::vector<int>({X, Y}), std::vector<int>({1100, 200}));
    EXPECT_EQ(View.ClientWidth(1280), 1280);
}

TEST(PageView, NarrowShowsTheSideBeneathTheBoardAndNothingOfItBeside) {
    const TPageView View(Beneath);
    // The buttons and the labels beneath the board, once each.
    EXPECT_EQ(PageBoxes(View, Place(Design::RestartButton)),
              (std::vector<std::vector<int>>{{57, 410, 209, 49}}));
    EXPECT_EQ(PageBoxes(View, {Design::CellsLeftLabel.Left, Design::CellsLeftLabel.Top, 120,
                               Design::LabelHeight}),
              (std::vector<std::vector<int>>{{57, 348, 120, 24}}));
    const TBox Button = View.PagePlace(Place(Design::QuitButton));
    EXPECT_EQ(std::vector<int>({Button.Left, Button.Top, Button.Width, Button.Height}),
              std::vector<int>({57, 474, 209, 49}));
    // The board stays where it is; the whole client area shows in three
    // bands, the side's rows in the middle one.
    EXPECT_EQ(PageBoxes(View, Place(Design::Board)),
              (std::vector<std::vector<int>>{{0, 0, 324, 324}}));
    // The middle band is the full client width shifted by 57 - 1000 = -943, so its right edge
    // lands at -943 + 1333 = 390.
    EXPECT_EQ(PageBoxes(View, {0, 0, 1333, 844}),
              (std::vector<std::vector<int>>{
                  {0, 0, 1000, 348}, {-943, 348, 1333, 175}, {0, 523, 1000, 321}}));
    EXPECT_EQ(View.ClientWidth(390), 1333);
}

TEST(PageView, NarrowTakesAPressWhereTheClientAreaShows) {
    const TPageView View(Beneath);
    struct Case {
        int PageX, PageY, X, Y;
    };
    // The third press lies in the moved side: 60 + 943 = 1003 and 420 - 300 = 120. The last is
    // below that band, which ends at 348 + 175 = 523, so it maps to itself.
    for (const Case& Press : {Case{5, 5, 5, 5}, Case{323, 323, 323, 323}, Case{60, 420, 1003, 120},
                              Case{10, 600, 10, 600}}) {
        int X = 0, Y = 0;
        ASSERT_TRUE(View.ClientAt(Press.PageX, Press.PageY, X, Y));
        EXPECT_EQ(std::vector<int>({X, Y}), std::vector<int>({Press.X, Press.Y}))
            << Press.PageX << ", " << Press.PageY;
    }
}

} // namespace
