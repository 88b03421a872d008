/*
 * Exercises the decode pool through its public calls: how jobs report errors, how much memory may
 * run at once, who runs a job, when a dropped job is let go, and how a late end is announced. The
 * tests share the pool that Instance() returns, so its worker count is set before each test. Most
 * of them hold workers at a gate, look at the pool while nothing can move, then open the gate and
 * wait for the jobs, whose work refers to locals of the test.
 */
#include "toolkit/DecodePool.h"
#include "tests/toolkit/PoolProbes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using toolkit_detail::RunningDecodeMemory;
using toolkit_detail::TDecodeJobPtr;
using toolkit_detail::TDecodePool;

namespace {

class DecodePoolTest : public ::testing::Test {
  protected:
    void SetUp() override { TDecodePool::Instance().SetWorkers(Workers); }
    TDecodePool& Pool = TDecodePool::Instance();
};

// Each kind of exception must come back as text on the job: a runtime_error gives its own message,
// bad_alloc a fixed one, and success no value at all.
TEST_F(DecodePoolTest, AJobsErrorIsTheMessageOfWhatItsWorkRaised) {
    struct TCase {
        const char* Name;
        void (*Work)(std::uint32_t*);
        std::optional<std::string> Error;
    };
    const TCase Cases[] = {
        {"writes its pixel", [](std::uint32_t* Target) { *Target = 0x123456; }, std::nullopt},
        {"raises a toolkit error",
         [](std::uint32_t*) { throw std::runtime_error("Not a JPEG file"); }, "Not a JPEG file"},
        {"runs out of memory", [](std::uint32_t*) { throw std::bad_alloc(); }, "Out of memory"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TDecodeJobPtr Job = Pool.Submit(Case.Work, 1, true);
        ASSERT_TRUE(WaitOnWorkers(Job));
        EXPECT_EQ(Job->Error(), Case.Error);
        ASSERT_EQ(Job->Pixels().size(), 1u);
        // The failing cases throw before writing, so their one pixel must still read 0, while the
        // first case must show the value its work stored.
        EXPECT_EQ(Job->Pixels()[0], Case.Error ? 0u : 0x123456u);
    }
}

// Each row is chosen around the limit. Two jobs of half the memory plus one byte exceed it
// together, so one runs at a time; three jobs of a third fit and a fourth does not. A job of twice
// the memory could never fit, yet must run when nothing else does.
TEST_F(DecodePoolTest, RunningJobsKeepAtMostTheRunningMemoryUnlessOneRunsAlone) {
    struct TCase {
        std::size_t Memory; // each job's
        int Jobs;
        int MostAtOnce;
    };
    const TCase Cases[] = {
        {RunningDecodeMemory / 2 + 1, 3, 1},
        {RunningDecodeMemory / 3, Workers, 3},
        {RunningDecodeMemory / Workers, Workers, Workers},
        {2 * RunningDecodeMemory, 2, 1},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Jobs << " jobs of " << Case.Memory << " bytes");
        TOverlap Overlap;
        std::vector<TDecodeJobPtr> Jobs;
        for (int I = 0; I < Case.Jobs; ++I)
            Jobs.push_back(
                Pool.Submit([&](std::uint32_t*) { Overlap.Join(); }, 0, true, Case.Memory));
        // The expected number has to be reached first, as workers need time to start. The second
        // check after the pause then shows that the number does not grow.
        EXPECT_TRUE(Eventually([&] { return Overlap.Now() == Case.MostAtOnce; }));
        // A worker left free would have taken one more by now.
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(Overlap.Now(), Case.MostAtOnce);
        Overlap.Gate.Open();
        // The jobs hold a reference to Overlap, which ends with this round of the loop, so every
        // job must be finished before the next case begins.
        for (const TDecodeJobPtr& Job : Jobs) {
            ASSERT_TRUE(WaitOnWorkers(Job));
            EXPECT_EQ(Job->Error(), std::nullopt);
        }
        // The peak is read after the jobs have ended, so it also covers those that started only
        // once the gate was open.
        EXPECT_EQ(Overlap.MostAtOnce(), Case.MostAtOnce);
    }
}

// A paint runs a cheap decode that no worker has taken itself, and waits
// for a costly one only until its deadline.
TEST_F(DecodePoolTest, ACheapJobRunsOnTheWaitingThreadAndACostlyOneIsWaitedForUntilTheDeadline) {
    TGate Gate;
    std::vector<TDecodeJobPtr> Busy;
    // One gated job per worker keeps all of them occupied, so neither job submitted below can be
    // taken by a worker until the gate opens.
    for (int I = 0; I < Workers; ++I)
        Busy.push_back(Pool.Submit([&](std::uint32_t*) { Gate.Pass(); }, 0, true));
    std::thread::id CheapRanOn;
    std::atomic<bool> CostlyRan = false;
    // The flag after the pixel count sets the two apart: true marks a job that is left to the
    // workers, false one that the waiting thread may run itself.
    const TDecodeJobPtr Costly = Pool.Submit([&](std::uint32_t*) { CostlyRan = true; }, 0, true);
    const TDecodeJobPtr Cheap =
        Pool.Submit([&](std::uint32_t*) { CheapRanOn = std::this_thread::get_id(); }, 0, false);

    const auto Start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Pool.FinishBy(Costly, Start + 100ms));
    EXPECT_GE(std::chrono::steady_clock::now() - Start, 100ms);
    EXPECT_FALSE(CostlyRan) << "the costly job ran on the waiting thread";
    // The deadline has already passed at the call, and the cheap job must still be run to its end
    // rather than be given up.
    EXPECT_TRUE(Pool.FinishBy(Cheap, std::chrono::steady_clock::now()));
    EXPECT_EQ(CheapRanOn, std::this_thread::get_id());

    Gate.Open();
    for (const TDecodeJobPtr& Job : Busy)
        EXPECT_TRUE(WaitOnWorkers(Job));
    EXPECT_TRUE(WaitOnWorkers(Costly));
    EXPECT_TRUE(CostlyRan);
}

// Nobody waits for a decode that its images gave up: one not yet started
// never starts, and one that runs ends on its own.
TEST_F(DecodePoolTest, AJobLetGoBeforeItStartsNeverRunsAndOneLetGoWhileItRunsIsNotWaitedFor) {
    TGate Gate;
    std::vector<TDecodeJobPtr> Busy;
    for (int I = 0; I < Workers; ++I)
        Busy.push_back(Pool.Submit([&](std::uint32_t*) { Gate.Pass(); }, 0, true));
    std::atomic<bool> Ran = false;
    TDecodeJobPtr Queued = Pool.Submit([&](std::uint32_t*) { Ran = true; }, 0, true);
    // This drops the test's only reference while the workers are all held, so the job cannot have
    // started yet.
    Queued.reset();
    // Dropping the running jobs returns at once although their gate is shut.
    const std::weak_ptr<toolkit_detail::TDecodeJob> Running = Busy.front();
    const auto Start = std::chrono::steady_clock::now();
    Busy.clear();
    EXPECT_LT(std::chrono::steady_clock::now() - Start, 1s);
    // Queued behind the dropped job and also left to the workers, this one can end only after the
    // gate opens. Ran is therefore checked once the workers have been taking queued jobs again.
    const TDecodeJobPtr After = Pool.Submit([](std::uint32_t*) {}, 0, true);
    Gate.Open();
    EXPECT_TRUE(WaitOnWorkers(After));
    EXPECT_TRUE(Eventually([&] { return Running.expired(); }))
        << "a job let go is kept after it ended";
    EXPECT_FALSE(Ran);
}

TEST_F(DecodePoolTest, AJobThatEndsLaterIsAnnouncedOnTheLoopsThreadOnce) {
    std::mutex Lock;
    std::vector<std::function<void()>> Posted;
    // The poster stands in for an event loop: it only stores the calls. It may be called from a
    // worker, hence the lock around Posted.
    Pool.SetEventPoster([&](std::function<void()> Call) {
        const std::lock_guard<std::mutex> Guard(Lock);
        Posted.push_back(std::move(Call));
    });
    const auto PostedCount = [&] {
        const std::lock_guard<std::mutex> Guard(Lock);
        return Posted.size();
    };
    TGate Gate;
    const TDecodeJobPtr Job = Pool.Submit([&](std::uint32_t*) { Gate.Pass(); }, 0, true);
    int Announced = 0;
    // True means that the job is still running and the callback will come later. The shut gate
    // makes sure of that here.
    EXPECT_TRUE(Pool.WhenReady(Job, [&] { ++Announced; }));
    Gate.Open();
    ASSERT_TRUE(Eventually([&] { return PostedCount() == 1; }));
    EXPECT_EQ(Announced, 0) << "announced before the loop ran the posted call";
    // Running the stored calls on this thread plays the part of the loop, and only now may the
    // callback count up.
    for (const auto& Call : Posted)
        Call();
    EXPECT_EQ(Announced, 1);
    // Done already: nothing is announced.
    EXPECT_FALSE(Pool.WhenReady(Job, [&] { ++Announced; }));
    EXPECT_EQ(PostedCount(), 1u);
    EXPECT_EQ(Announced, 1);
    // The poster refers to Lock and Posted, and the pool outlives this test, so it must be taken
    // out before those locals go.
    Pool.SetEventPoster(nullptr);
}

} // namespace
