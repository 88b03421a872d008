#pragma once

#include <chrono>
#include <thread>

namespace Support {

// Calls Condition until it holds, at most Timeout, Poll apart; whether it
// held.
template <class TCondition>
bool Eventually(TCondition Condition, std::chrono::milliseconds Timeout = std::chrono::seconds(10),
                std::chrono::milliseconds Poll = std::chrono::milliseconds(50)) {
    const auto Deadline = std::chrono::steady_clock::now() + Timeout;
    for (;;) {
        if (Condition())
            return true;
        if (std::chrono::steady_clock::now() >= Deadline)
            return false;
        std::this_thread::sleep_for(Poll);
    }
}

} // namespace Support
