#pragma once

// The processor time the calling thread has used, which other programs on a
// busy machine do not lengthen as they do the time on the clock; one source
// for each system.

#include <chrono>

std::chrono::nanoseconds ThreadCpuTime();
