/*
 * Reads the current and peak resident memory from Linux's /proc; a figure whose line is absent
 * stays 0.
 */
#include "tests/support/ResidentMemory.h"

#include <fstream>
#include <string>

// The kernel's figures for the process, in KiB.
TResidentMemory ResidentMemory() {
    std::ifstream Status("/proc/self/status");
    TResidentMemory Memory;
    for (std::string Line; std::getline(Status, Line);) {
        // "VmRSS: 2048 kB" gives 2048 * 1024 = 2097152; stoul stops at the unit.
        if (Line.rfind("VmRSS:", 0) == 0)
            Memory.Now = std::stoul(Line.substr(6)) * 1024;
        else if (Line.rfind("VmHWM:", 0) == 0)
            Memory.Peak = std::stoul(Line.substr(6)) * 1024;
    }
    return Memory;
}
