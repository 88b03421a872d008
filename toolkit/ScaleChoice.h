#pragma once

// The choice of the device-pixel ratio from the design's extent that
// Scale.h records, made in the shared layer for the two back ends that draw
// at a ratio themselves: the Qt back end, which fixes its scale as the
// application is made, and the page's, which also lays a narrow viewport out
// anew. The Win32 back end uses none of it: Windows scales the program's
// windows as a whole.

namespace toolkit_detail {

struct TDesignExtent {
    int Width = 0;
    int Height = 0;
};
const TDesignExtent& DesignExtent();

// Where the page shows the controls beside the board when its viewport is
// too narrow for the design: the part Side of the client area, shown with
// its top-left corner at (Left, Top), beneath the board; Extent is then the
// area the whole needs. The desktop keeps the design.
struct TNarrowPlacement {
    int SideLeft = 0, SideTop = 0, SideWidth = 0, SideHeight = 0;
    int Left = 0, Top = 0;
    TDesignExtent Extent;
};
const TNarrowPlacement& NarrowPlacement();

// The largest ratio, among the desktop's own and the quarter steps below it
// down to 1, at which Extent fits the available area of AvailableWidth ×
// AvailableHeight device pixels; the smallest of them when none fits. At a
// quarter step a cell of a multiple of 4 pixels covers whole device pixels.
double FittingRatio(double Desktop, int AvailableWidth, int AvailableHeight,
                    const TDesignExtent& Extent);

// How the page is laid out on a viewport of Width × Height device pixels
// at Device of them to a CSS pixel: the design, at FittingRatio, while it
// fits the width in whole device pixels at half its CSS size or more;
// otherwise, where a narrow placement is set, the controls beneath the
// board at the largest whole ratio at which the narrow extent fits (1 at
// least), each picture pixel on whole device pixels, above Device too.
struct TPageLayout {
    double Ratio = 1;
    bool Narrow = false;
};
TPageLayout ChoosePageLayout(double Device, int Width, int Height, const TDesignExtent& Design,
                             const TNarrowPlacement& Narrow);

} // namespace toolkit_detail
