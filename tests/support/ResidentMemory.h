#pragma once

// The memory of the process that lies in RAM, now and at its most since the
// process started, in bytes; one source for each system.

#include <cstddef>

struct TResidentMemory {
    std::size_t Now = 0;
    std::size_t Peak = 0;
};

TResidentMemory ResidentMemory();
