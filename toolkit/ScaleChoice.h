#pragma once

// The choice of the device-pixel ratio, made in the shared layer for the Qt
// back end, which fixes its scale as the application is made.

namespace toolkit_detail {

struct TDesignExtent {
    int Width = 0;
    int Height = 0;
};
const TDesignExtent& DesignExtent();

// The largest ratio, among the desktop's own and the quarter steps below it
// down to 1, at which Extent fits the available area of AvailableWidth ×
// AvailableHeight device pixels; the smallest of them when none fits. At a
// quarter step a cell of a multiple of 4 pixels covers whole device pixels.
double FittingRatio(double Desktop, int AvailableWidth, int AvailableHeight,
                    const TDesignExtent& Extent);

} // namespace toolkit_detail
