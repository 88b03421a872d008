#pragma once

#include "toolkit/Application.h"

#include <vector>

// Every error report the application made, in order, since a test last
// cleared them. ApplicationMain fills it.
extern std::vector<TErrorReport> CapturedReports;

// How long a paint in the suites waits for the decodes it needs: long
// enough that a busy machine leaves no picture for later unless a test asks
// for that. ApplicationMain sets it.
inline constexpr int TestPaintWaitMs = 60 * 1000;
