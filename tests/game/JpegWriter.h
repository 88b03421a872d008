#pragma once

#include "toolkit/Text.h"

// Writes a mid-grey JPEG of Width × Height pixels; raises std::runtime_error
// when it cannot.
void WriteJpeg(const String& Path, int Width, int Height);
