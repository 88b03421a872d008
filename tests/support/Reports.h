#pragma once

#include "toolkit/Application.h"

#include <vector>

// Every error report the application made, in order, since a test last
// cleared them. ApplicationMain fills it.
extern std::vector<TErrorReport> CapturedReports;
