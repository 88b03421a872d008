#pragma once

#include "toolkit/Text.h"

namespace toolkit_detail {

// The system's text for the error number, in UTF-8 whatever the locale's
// character set.
String SystemText(int Error);

} // namespace toolkit_detail
