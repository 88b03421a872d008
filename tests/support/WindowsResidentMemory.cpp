#include "tests/support/ResidentMemory.h"

#include <windows.h>

#include <psapi.h>

// The working set, as the system counts it.
TResidentMemory ResidentMemory() {
    PROCESS_MEMORY_COUNTERS Counters{};
    Counters.cb = sizeof Counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &Counters, sizeof Counters))
        return {};
    return {Counters.WorkingSetSize, Counters.PeakWorkingSetSize};
}
