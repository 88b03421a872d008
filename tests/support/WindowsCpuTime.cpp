/*
 * Adds the kernel and user time of the calling thread into one duration.
 */
#include "tests/support/CpuTime.h"

#include <cstdint>

#include <windows.h>

std::chrono::nanoseconds ThreadCpuTime() {
    FILETIME Created{}, Exited{}, Kernel{}, User{};
    GetThreadTimes(GetCurrentThread(), &Created, &Exited, &Kernel, &User);
    const auto Ticks = [](const FILETIME& Time) {
        // Widened first: a 32-bit value cannot be shifted by 32.
        return static_cast<std::uint64_t>(Time.dwHighDateTime) << 32 | Time.dwLowDateTime;
    };
    // The times count 100-nanosecond ticks.
    return std::chrono::nanoseconds((Ticks(Kernel) + Ticks(User)) * 100);
}
