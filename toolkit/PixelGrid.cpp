#include "toolkit/PixelGrid.h"

#include <cmath>

namespace toolkit_detail {

namespace {

// How far a position that the system computed as a device pixel's edge
// may lie below it through rounding.
constexpr double Slack = 1e-6;

} // namespace

int TPixelGrid::Edge(int Pixel) const {
    // Halves round up, as the screen's clipping rounds the corners of a box.
    return static_cast<int>(std::floor(Pixel * Scale + 0.5));
}

TBox TPixelGrid::DeviceBox(const TBox& Box) const {
    const int Left = Edge(Box.Left), Top = Edge(Box.Top);
    return {Left, Top, Edge(Box.Right()) - Left, Edge(Box.Bottom()) - Top};
}

int TPixelGrid::PixelOf(int Device) const {
    // The estimate may be one off where the products round; Edge decides.
    int Pixel = static_cast<int>(std::ceil((Device + 0.5) / Scale)) - 1;
    while (Edge(Pixel) > Device)
        --Pixel;
    while (Edge(Pixel + 1) <= Device)
        ++Pixel;
    return Pixel;
}

int TPixelGrid::PixelAt(double Position) const {
    return PixelOf(static_cast<int>(std::floor(Position + Slack)));
}

} // namespace toolkit_detail
