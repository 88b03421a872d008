#pragma once

// Probes for tests of the decode pool: a gate that holds jobs in their
// work, and a count of the jobs running at once.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "tests/support/Eventually.h"
#include "toolkit/DecodePool.h"

// The workers the pool of a test executable starts with; every test sets it
// before the process's first decode.
inline constexpr int Workers = 4;

// Waits for the job on the pool's workers, never running it on this thread
// (which would bypass the pool's limits).
inline bool WaitOnWorkers(const toolkit_detail::TDecodeJobPtr& Job) {
    return toolkit_detail::TDecodePool::Instance().FinishBy(Job, std::chrono::steady_clock::now() +
                                                                     std::chrono::seconds(30));
}

// Jobs block in their work until the gate opens.
class TGate {
  public:
    void Open() {
        {
            const std::lock_guard<std::mutex> Guard(Lock);
            Opened = true;
        }
        Changed.notify_all();
    }
    void Pass() {
        std::unique_lock<std::mutex> Guard(Lock);
        Changed.wait(Guard, [this] { return Opened; });
    }

  private:
    std::mutex Lock;
    std::condition_variable Changed;
    bool Opened = false;
};

// Counts the jobs running at once; each stays until the gate opens.
class TOverlap {
  public:
    void Join() {
        {
            const std::lock_guard<std::mutex> Guard(Lock);
            ++Running;
            Most = std::max(Most, Running);
        }
        Gate.Pass();
        const std::lock_guard<std::mutex> Guard(Lock);
        --Running;
    }
    int Now() {
        const std::lock_guard<std::mutex> Guard(Lock);
        return Running;
    }
    int MostAtOnce() {
        const std::lock_guard<std::mutex> Guard(Lock);
        return Most;
    }
    TGate Gate;

  private:
    std::mutex Lock;
    int Running = 0;
    int Most = 0;
};

// Whether Condition holds within 10 s; the conditions here read a count or
// a flag, cheap enough to ask every 5 ms.
template <typename TCondition> bool Eventually(TCondition Condition) {
    return Support::Eventually(Condition, std::chrono::seconds(10), std::chrono::milliseconds(5));
}
