#pragma once

#include "toolkit/Box.h"

namespace toolkit_detail {

// Where a form's client-area pixels lie on the screen's device pixels at
// Ratio device pixels to a client-area pixel. Pixel P covers the device
// pixels from Edge(P) up to Edge(P + 1), Edge(P) being P × Ratio rounded to
// the nearest whole pixel, so that every device pixel belongs to exactly
// one client-area pixel: at a ratio that is not a whole number, boxes that
// meet edge to edge, as the board's cells do, still meet with neither a gap
// nor an overlap. The paint and the presses both go by it, so that a press
// acts on what is drawn under the pointer.
class TPixelGrid {
  public:
    explicit TPixelGrid(double Ratio = 1) : Scale(Ratio) {}

    double Ratio() const { return Scale; }
    bool Identity() const { return Scale == 1; }
    // The first device pixel of client-area pixel Pixel.
    int Edge(int Pixel) const;
    // The device pixels that the box's client-area pixels cover.
    TBox DeviceBox(const TBox& Box) const;
    // The client-area pixel that device pixel Device belongs to.
    int PixelOf(int Device) const;
    // The client-area pixel under a point Position device pixels from the
    // client area's edge, as the system reports a press: the device pixel
    // the point lies in decides.
    int PixelAt(double Position) const;

  private:
    double Scale;
};

} // namespace toolkit_detail
