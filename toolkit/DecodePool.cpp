#include "toolkit/DecodePool.h"

#include "toolkit/Native.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

namespace toolkit_detail {

namespace {

// One worker a core, so that the costly decodes that a paint waits for run
// side by side, and no more than 16: a board shows a dozen different
// pictures, each decoded once at the size drawn. Without threads every
// decode runs where a paint needs it.
int WorkerCount() {
    if (!ThreadsAvailable())
        return 0;
    const unsigned Cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(Cores, 1u, 16u));
}

// A decode that kept less than this, a small progressive picture's
// coefficients, frees what the next decodes on its thread reuse; a
// search of every arena for free pages would cost more than it gives.
constexpr std::size_t MemoryWorthReturning = 1024 * 1024;

// The queued cheap decodes from which on a sleeping worker is woken.
constexpr std::size_t CheapDecodesToWake = 8;

} // namespace

// What the workers and the threads that submit and wait share; Lock guards
// every field but the condition variables.
struct TDecodePool::TShared {
    std::mutex Lock;
    std::condition_variable WorkArrived; // the idle workers wait here
    std::condition_variable JobEnded;    // Finish and a worker held back by memory wait here
    // Jobs in submission order; those done or no longer held are skipped.
    std::deque<std::weak_ptr<TDecodeJob>> Queue;
    std::vector<std::thread> Workers;
    int Idle = 0;                      // workers waiting for work
    int Signalled = 0;                 // of them, woken and not yet running
    int Waiters = 0;                   // threads waiting on JobEnded
    int WorkersWanted = WorkerCount(); // the workers to start with the first decode
    std::size_t MemoryInUse = 0;       // the Memory of the running jobs
    TEventPoster Poster;
    // Jobs done whose OnReady the message loop has still to run.
    std::vector<TDecodeJobPtr> Ready;

    // Marks a queued job running on this thread.
    void Start(TDecodeJob& Job) {
        Job.Phase = TDecodeJob::TPhase::Running;
        MemoryInUse += Job.Memory;
    }
    // Runs a job this thread has started.
    void Run(const TDecodeJobPtr& Job);

    void WorkerLoop();
    void DrainReady();
};

void TDecodePool::TShared::Run(const TDecodeJobPtr& Job) {
    std::optional<std::string> Outcome;
    try {
        Job->Output.assign(Job->PixelCount, 0);
        Job->Work(Job->Output.data());
    } catch (const std::bad_alloc&) {
        Outcome = "Out of memory";
    } catch (const std::exception& E) {
        Outcome = E.what();
    }
    // What the work held (the file's bytes) goes with it.
    Job->Work = nullptr;
    if (Job->Memory >= MemoryWorthReturning)
        ReturnFreedMemory();
    const std::lock_guard<std::mutex> Guard(Lock);
    Job->Outcome = std::move(Outcome);
    Job->Phase = TDecodeJob::TPhase::Done;
    Job->Ended.store(true, std::memory_order_release);
    MemoryInUse -= Job->Memory;
    if (Job->Announce) {
        Ready.push_back(Job);
        // One call drains all that are ready by the time it runs.
        if (Ready.size() == 1 && Poster)
            Poster([this] { DrainReady(); });
    }
    if (Waiters > 0)
        JobEnded.notify_all();
}

void TDecodePool::TShared::WorkerLoop() {
    for (;;) {
        TDecodeJobPtr Job;
        {
            std::unique_lock<std::mutex> Guard(Lock);
            while (Queue.empty()) {
                ++Idle;
                WorkArrived.wait(Guard);
                --Idle;
                if (Signalled > 0)
                    --Signalled;
            }
            Job = Queue.front().lock();
            if (!Job || Job->Phase != TDecodeJob::TPhase::Queued) {
                Queue.pop_front();
                continue;
            }
            // The next job waits while the running ones keep too much.
            if (Job->Memory > 0 && MemoryInUse > 0 &&
                MemoryInUse + Job->Memory > RunningDecodeMemory) {
                Job.reset();
                ++Waiters;
                JobEnded.wait(Guard);
                --Waiters;
                continue;
            }
            Queue.pop_front();
            Start(*Job);
        }
        Run(Job);
    }
}

void TDecodePool::TShared::DrainReady() {
    std::vector<TDecodeJobPtr> Done;
    {
        const std::lock_guard<std::mutex> Guard(Lock);
        Done.swap(Ready);
    }
    for (const TDecodeJobPtr& Job : Done)
        if (Job->OnReady) {
            const std::function<void()> Call = std::move(Job->OnReady);
            Job->OnReady = nullptr;
            Call();
        }
}

TDecodePool::TDecodePool() : Shared(std::make_unique<TShared>()) {}

TDecodePool& TDecodePool::Instance() {
    static TDecodePool* const Pool = new TDecodePool;
    return *Pool;
}

TDecodeJobPtr TDecodePool::Submit(TDecodeJob::TWork Work, std::size_t PixelCount, bool Costly,
                                  std::size_t Memory) {
    auto Job = std::make_shared<TDecodeJob>();
    Job->Work = std::move(Work);
    Job->PixelCount = PixelCount;
    Job->Costly = Costly;
    Job->Memory = Memory;
    const std::lock_guard<std::mutex> Guard(Shared->Lock);
    if (Shared->Workers.empty())
        for (int I = 0; I < Shared->WorkersWanted; ++I)
            Shared->Workers.emplace_back([Pool = Shared.get()] { Pool->WorkerLoop(); }).detach();
    // The jobs a paint ran itself, or that nobody holds, go before they
    // pile up while no worker takes the queue.
    while (!Shared->Queue.empty()) {
        const TDecodeJobPtr Front = Shared->Queue.front().lock();
        if (Front && Front->Phase == TDecodeJob::TPhase::Queued)
            break;
        Shared->Queue.pop_front();
    }
    Shared->Queue.push_back(Job);
    // A few cheap decodes cost less on the thread that waits for them than
    // the call that wakes a worker; a worker already woken finds the job.
    const bool Worth = Costly || Shared->Queue.size() >= CheapDecodesToWake;
    if (Worth && Shared->Idle > Shared->Signalled) {
        ++Shared->Signalled;
        Shared->WorkArrived.notify_one();
    }
    return Job;
}

bool TDecodePool::Done(const TDecodeJobPtr& Job) const {
    return Job->Ended.load(std::memory_order_acquire);
}

void TDecodePool::Finish(const TDecodeJobPtr& Job) {
    FinishBy(Job, std::chrono::steady_clock::time_point::max());
}

bool TDecodePool::FinishBy(const TDecodeJobPtr& Job,
                           std::chrono::steady_clock::time_point Deadline) {
    if (Done(Job))
        return true;
    std::unique_lock<std::mutex> Guard(Shared->Lock);
    const bool Unlimited = Deadline == std::chrono::steady_clock::time_point::max();
    // A cheap decode costs less than the wait for a worker to take it; a
    // costly one would hold the paint past its deadline, unless no worker
    // would take it.
    if (Job->Phase == TDecodeJob::TPhase::Queued &&
        (Unlimited || !Job->Costly || Shared->Workers.empty())) {
        Shared->Start(*Job);
        Guard.unlock();
        Shared->Run(Job);
        return true;
    }
    while (Job->Phase != TDecodeJob::TPhase::Done) {
        ++Shared->Waiters;
        const bool TimedOut =
            !Unlimited && Shared->JobEnded.wait_until(Guard, Deadline) == std::cv_status::timeout;
        if (Unlimited)
            Shared->JobEnded.wait(Guard);
        --Shared->Waiters;
        if (TimedOut)
            return Job->Phase == TDecodeJob::TPhase::Done;
    }
    return true;
}

void TDecodePool::SetWorkers(int Count) {
    const std::lock_guard<std::mutex> Guard(Shared->Lock);
    Shared->WorkersWanted = std::max(Count, 0);
}

void TDecodePool::SetEventPoster(TEventPoster Poster) {
    const std::lock_guard<std::mutex> Guard(Shared->Lock);
    Shared->Poster = std::move(Poster);
}

bool TDecodePool::CanAnnounce() const {
    const std::lock_guard<std::mutex> Guard(Shared->Lock);
    return static_cast<bool>(Shared->Poster);
}

bool TDecodePool::WhenReady(const TDecodeJobPtr& Job, std::function<void()> OnReady) {
    const std::lock_guard<std::mutex> Guard(Shared->Lock);
    if (Job->Phase == TDecodeJob::TPhase::Done)
        return false;
    Job->OnReady = std::move(OnReady);
    Job->Announce = true;
    return true;
}

} // namespace toolkit_detail
