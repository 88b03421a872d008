#pragma once

// The windowed controls by their native windows.

#include "toolkit/Control.h"

namespace toolkit_detail {

// The windowed control whose native window Native is, or null.
TWinControl* ControlOf(const NativeControl* Native);

} // namespace toolkit_detail
