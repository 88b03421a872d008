#include "toolkit/ScaleChoice.h"
#include "toolkit/web/WebNative.h"

#include <emscripten/html5.h>

#include <cmath>

namespace toolkit_detail {

namespace {

TPageScale Scale; // set as the first form is made, and at each change of the viewport

} // namespace

const TPageScale& PageScale() {
    return Scale;
}

void UpdatePageScale() {
    Scale.Device = emscripten_get_device_pixel_ratio();
    const TPageLayout Layout = ChoosePageLayout(
        Scale.Device, static_cast<int>(std::lround(miny_view_width() * Scale.Device)),
        static_cast<int>(std::lround(miny_view_height() * Scale.Device)), DesignExtent(),
        NarrowPlacement());
    Scale.Ratio = Layout.Ratio;
    Scale.Narrow = Layout.Narrow;
}

} // namespace toolkit_detail
