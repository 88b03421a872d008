/*
 * Keeps the design's extent and the narrow placement that the program sets, and works out from
 * them the ratio and layout to draw at. The two setters fill values shared by the whole process,
 * so they must run before a back end reads them. The choosing functions take the extents as
 * arguments and touch no shared state.
 */
#include "toolkit/Scale.h"

#include "toolkit/ScaleChoice.h"

#include <algorithm>
#include <cmath>

namespace toolkit_detail {

namespace {

TDesignExtent Design;     // none until the program sets it: any ratio fits
TNarrowPlacement Placing; // none until the program sets it: the design everywhere

// An extent of 0 × 0 passes at every ratio, so an unset design never lowers the desktop's ratio.
bool Fits(double Ratio, int AvailableWidth, int AvailableHeight, const TDesignExtent& Extent) {
    return Extent.Width * Ratio <= AvailableWidth && Extent.Height * Ratio <= AvailableHeight;
}

} // namespace

const TDesignExtent& DesignExtent() {
    return Design;
}

const TNarrowPlacement& NarrowPlacement() {
    return Placing;
}

double FittingRatio(double Desktop, int AvailableWidth, int AvailableHeight,
                    const TDesignExtent& Extent) {
    if (Desktop <= 1 || Fits(Desktop, AvailableWidth, AvailableHeight, Extent))
        return Desktop;
    constexpr double Step = 0.25;
    // The first quarter step strictly below Desktop: 1.6 gives 1.5, and 1.5, already found not to
    // fit, gives 1.25.
    double Ratio = std::ceil(Desktop / Step) * Step - Step;
    while (Ratio > 1 && !Fits(Ratio, AvailableWidth, AvailableHeight, Extent))
        Ratio -= Step;
    return Ratio;
}

TPageLayout ChoosePageLayout(double Device, int Width, int Height, const TDesignExtent& Design,
                             const TNarrowPlacement& Narrow) {
    const bool Wide = Design.Width * std::max(1.0, Device / 2) <= Width;
    // An unset narrow extent has width 0; returning here also keeps it out of the divisions below.
    if (Wide || Narrow.Extent.Width <= 0)
        return {std::max(1.0, FittingRatio(Device, Width, Height, Design)), false};
    // The tighter direction decides: a width allowing 3.6 and a height allowing 2.9 give 2.
    const double Whole = std::floor(
        std::min(Width / double(Narrow.Extent.Width), Height / double(Narrow.Extent.Height)));
    return {std::max(1.0, Whole), true};
}

} // namespace toolkit_detail

void SetDesignExtent(int Width, int Height) {
    toolkit_detail::Design = {Width, Height};
}

void SetNarrowPlacement(int SideLeft, int SideTop, int SideWidth, int SideHeight, int Left, int Top,
                        int RestWidth) {
    toolkit_detail::Placing = {SideLeft,
                               SideTop,
                               SideWidth,
                               SideHeight,
                               Left,
                               Top,
                               {std::max(RestWidth, Left + SideWidth), Top + SideHeight}};
}
