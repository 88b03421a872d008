/*
 * Holds the design extent in one variable and picks the ratio at which an extent fits the
 * available area, trying the desktop's own ratio first and then quarter steps downwards.
 */
#include "toolkit/Scale.h"

#include "toolkit/ScaleChoice.h"

#include <cmath>

namespace toolkit_detail {

namespace {

TDesignExtent Design; // none until the program sets it: any ratio fits

bool Fits(double Ratio, int AvailableWidth, int AvailableHeight, const TDesignExtent& Extent) {
    return Extent.Width * Ratio <= AvailableWidth && Extent.Height * Ratio <= AvailableHeight;
}

} // namespace

const TDesignExtent& DesignExtent() {
    return Design;
}

double FittingRatio(double Desktop, int AvailableWidth, int AvailableHeight,
                    const TDesignExtent& Extent) {
    if (Desktop <= 1 || Fits(Desktop, AvailableWidth, AvailableHeight, Extent))
        return Desktop;
    constexpr double Step = 0.25;
    // The largest quarter step strictly below Desktop: 1.6 gives 7 steps less one, 1.5, and 1.5
    // itself gives 1.25.
    double Ratio = std::ceil(Desktop / Step) * Step - Step;
    while (Ratio > 1 && !Fits(Ratio, AvailableWidth, AvailableHeight, Extent))
        Ratio -= Step;
    return Ratio;
}

} // namespace toolkit_detail

void SetDesignExtent(int Width, int Height) {
    toolkit_detail::Design = {Width, Height};
}
