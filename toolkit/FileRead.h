#pragma once

#include "toolkit/Text.h"

#include <vector>

// The whole contents of the file. A file that cannot be opened or read
// raises EFOpenError naming the file by its full path and the system's reason.
std::vector<unsigned char> ReadWholeFile(const String& FileName);
