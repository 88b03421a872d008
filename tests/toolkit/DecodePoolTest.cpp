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
using toolkit_detail::BigFilesInFlight;
using toolkit_detail::RunningDecodeMemory;
using toolkit_detail::TDecodeJobPtr;
using toolkit_detail::TDecodePool;

namespace {

class DecodePoolTest : public ::testing::Test {
  protected:
    void SetUp() override { TDecodePool::Instance().SetWorkers(Workers); }
    TDecodePool& Pool = TDecodePool::Instance();
    // Stand-ins for the bytes of big files.
    const char Files[BigFilesInFlight + 2] = {};
};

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
        std::uint32_t Pixel = 0;
        const TDecodeJobPtr Job = Pool.Submit(Case.Work, &Pixel, &Files[0]);
        ASSERT_TRUE(WaitOnWorkers(Job));
        EXPECT_EQ(Job->Error(), Case.Error);
        EXPECT_EQ(Pixel, Case.Error ? 0u : 0x123456u);
    }
}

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
            Jobs.push_back(Pool.Submit([&](std::uint32_t*) { Overlap.Join(); }, nullptr, &Files[0],
                                       Case.Memory));
        EXPECT_TRUE(Eventually([&] { return Overlap.Now() == Case.MostAtOnce; }));
        // A worker left free would have taken one more by now.
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(Overlap.Now(), Case.MostAtOnce);
        Overlap.Gate.Open();
        for (const TDecodeJobPtr& Job : Jobs) {
            ASSERT_TRUE(WaitOnWorkers(Job));
            EXPECT_EQ(Job->Error(), std::nullopt);
        }
        EXPECT_EQ(Overlap.MostAtOnce(), Case.MostAtOnce);
    }
}

TEST_F(DecodePoolTest, AnotherBigFileWaitsWhileFourAreHeldAndAHeldOneDoesNot) {
    TGate Gates[BigFilesInFlight];
    std::vector<TDecodeJobPtr> Jobs;
    for (int I = 0; I < BigFilesInFlight; ++I)
        Jobs.push_back(
            Pool.Submit([&Gate = Gates[I]](std::uint32_t*) { Gate.Pass(); }, nullptr, &Files[I]));

    // The same bytes again are held already.
    const TDecodeJobPtr Again = Pool.Submit([](std::uint32_t*) {}, nullptr, &Files[0]);
    std::atomic<bool> Submitted = false;
    TDecodeJobPtr Fifth;
    std::thread Submitter([&] {
        Fifth = Pool.Submit([](std::uint32_t*) {}, nullptr, &Files[BigFilesInFlight]);
        Submitted = true;
    });
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(Submitted) << "a fifth file's bytes were taken while four were held";

    // Once the only job holding the second file ends, the fifth takes its place.
    Gates[1].Open();
    EXPECT_TRUE(Eventually([&] { return Submitted.load(); }));
    for (TGate& Gate : Gates)
        Gate.Open();
    Submitter.join();
    for (const TDecodeJobPtr& Job : Jobs)
        EXPECT_TRUE(WaitOnWorkers(Job));
    EXPECT_TRUE(WaitOnWorkers(Again));
    EXPECT_TRUE(WaitOnWorkers(Fifth));
}

// With no workers, as the benchmarks count instructions, a big file loaded
// while four others wait for their paint has nobody to run those but the
// thread that loads it.
TEST_F(DecodePoolTest, WithoutWorkersAFifthBigFileRunsTheOldestQueuedOneOnItsOwnThread) {
    Pool.SetWorkers(0);
    // Read once the submitter has ended.
    std::vector<std::function<void()>> Posted;
    Pool.SetEventPoster([&](std::function<void()> Call) { Posted.push_back(std::move(Call)); });
    std::thread::id RanOn[BigFilesInFlight];
    std::vector<TDecodeJobPtr> Jobs;
    for (int I = 0; I < BigFilesInFlight; ++I)
        Jobs.push_back(Pool.Submit(
            [&Ran = RanOn[I]](std::uint32_t*) {
                Ran = std::this_thread::get_id();
                throw std::runtime_error("Not a JPEG file");
            },
            nullptr, &Files[I]));
    int Announced = 0;
    EXPECT_TRUE(Pool.WhenReady(Jobs[0], [&] { ++Announced; }));

    std::atomic<bool> Submitted = false;
    std::thread::id Loader;
    TDecodeJobPtr Fifth;
    std::thread Submitter([&] {
        Loader = std::this_thread::get_id();
        Fifth = Pool.Submit([](std::uint32_t*) {}, nullptr, &Files[BigFilesInFlight]);
        Submitted = true;
    });
    const bool Returned = Eventually([&] { return Submitted.load(); });
    EXPECT_TRUE(Returned) << "the fifth file waited for a decode that nobody runs";
    if (!Returned)
        Pool.Finish(Jobs[0]); // lets the submitter go
    Submitter.join();

    EXPECT_EQ(RanOn[0], Loader);
    EXPECT_EQ(Jobs[0]->Error(), "Not a JPEG file");
    for (int I = 1; I < BigFilesInFlight; ++I)
        EXPECT_EQ(RanOn[I], std::thread::id()) << "file " << I << " ran before its turn";
    // Announced on the loop's thread, as a worker's decode is.
    ASSERT_EQ(Posted.size(), 1u);
    EXPECT_EQ(Announced, 0);
    Posted[0]();
    EXPECT_EQ(Announced, 1);
    for (const TDecodeJobPtr& Job : Jobs)
        Pool.Finish(Job);
    Pool.Finish(Fifth);
    Pool.SetEventPoster(nullptr);
}

TEST_F(DecodePoolTest, ACancelledQueuedJobNeverRunsAndLetsAnotherFileIn) {
    // Every worker busy with the first file.
    TGate Gate;
    std::vector<TDecodeJobPtr> Busy;
    for (int I = 0; I < Workers; ++I)
        Busy.push_back(Pool.Submit([&](std::uint32_t*) { Gate.Pass(); }, nullptr, &Files[0]));
    std::atomic<bool> Ran = false;
    const TDecodeJobPtr Queued =
        Pool.Submit([&](std::uint32_t*) { Ran = true; }, nullptr, &Files[1]);
    Pool.Cancel(Queued);

    // With the second file's bytes given up, three more files fit.
    std::atomic<bool> Submitted = false;
    std::vector<TDecodeJobPtr> Others;
    std::thread Submitter([&] {
        for (int I = 2; I < BigFilesInFlight + 1; ++I)
            Others.push_back(Pool.Submit([](std::uint32_t*) {}, nullptr, &Files[I]));
        Submitted = true;
    });
    EXPECT_TRUE(Eventually([&] { return Submitted.load(); }));
    Gate.Open();
    Submitter.join();
    for (const TDecodeJobPtr& Job : Busy)
        EXPECT_TRUE(WaitOnWorkers(Job));
    for (const TDecodeJobPtr& Job : Others)
        EXPECT_TRUE(WaitOnWorkers(Job));
    EXPECT_FALSE(Ran);
}

TEST_F(DecodePoolTest, AJobThatEndsLaterIsAnnouncedOnTheLoopsThreadOnce) {
    std::mutex Lock;
    std::vector<std::function<void()>> Posted;
    Pool.SetEventPoster([&](std::function<void()> Call) {
        const std::lock_guard<std::mutex> Guard(Lock);
        Posted.push_back(std::move(Call));
    });
    const auto PostedCount = [&] {
        const std::lock_guard<std::mutex> Guard(Lock);
        return Posted.size();
    };
    TGate Gate;
    const TDecodeJobPtr Job = Pool.Submit([&](std::uint32_t*) { Gate.Pass(); }, nullptr, &Files[0]);
    int Announced = 0;
    EXPECT_TRUE(Pool.WhenReady(Job, [&] { ++Announced; }));
    Gate.Open();
    ASSERT_TRUE(Eventually([&] { return PostedCount() == 1; }));
    EXPECT_EQ(Announced, 0) << "announced before the loop ran the posted call";
    for (const auto& Call : Posted)
        Call();
    EXPECT_EQ(Announced, 1);
    // Done already: nothing is announced.
    EXPECT_FALSE(Pool.WhenReady(Job, [&] { ++Announced; }));
    EXPECT_EQ(PostedCount(), 1u);
    EXPECT_EQ(Announced, 1);
    Pool.SetEventPoster(nullptr);
}

} // namespace
