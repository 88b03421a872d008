#pragma once

#include "toolkit/Application.h"

#include <vector>

// Every error report the application made since the last clear, in order.
extern std::vector<TErrorReport> CapturedReports;
