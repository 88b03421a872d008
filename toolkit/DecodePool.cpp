#include "toolkit/DecodePool.h"

#include "toolkit/Native.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace toolkit_detail {

namespace {

// A few threads are enough: a decode that a paint waits for is a big
// file's, and the machine's cores beyond these are the player's.
int WorkerCount() {
    const unsigned Cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(Cores, 1u, 16u));
}

// A decode that kept less than this, a small progressive picture's
// coefficients, frees what the next decodes on its thread reuse; a
// search of every arena for free pages would cost more than it gives.
constexpr std::size_t MemoryWorthReturning = 1024 * 1024;

// The queued small decodes from which on a sleeping worker is woken.
constexpr std::size_t SmallDecodesToWake = 8;

} // namespace

struct TDecodePool::TState {
    std::mutex Lock;
    std::condition_variable WorkArrived; // the idle workers wait here
    std::condition_variable JobEnded;    // Finish, Cancel and a blocked Submit wait here
    std::deque<TDecodeJobPtr> Queue;     // jobs in submission order; those done are skipped
    std::size_t NotStarted = 0;          // the jobs of Queue still waiting to start
    std::vector<std::thread> Workers;
    int Idle = 0;                      // workers waiting for work
    int Signalled = 0;                 // of them, woken and not yet running
    int Waiters = 0;                   // threads waiting on JobEnded
    int WorkersWanted = WorkerCount(); // the workers to start with the first decode
    std::size_t MemoryInUse = 0;       // the Memory of the running jobs
    bool Stopping = false;
    // The big files' bytes held by queued and running jobs, each with the
    // number of jobs that hold it.
    std::vector<std::pair<const void*, int>> Held;
    TEventPoster Poster;
    // Jobs done whose OnReady the message loop has still to run.
    std::vector<TDecodeJobPtr> Ready;

    void Release(const void* Bytes) {
        if (!Bytes)
            return;
        const auto It = std::find_if(Held.begin(), Held.end(),
                                     [Bytes](const auto& Entry) { return Entry.first == Bytes; });
        if (It != Held.end() && --It->second == 0)
            Held.erase(It);
    }

    // Marks a queued job running on this thread.
    void Start(TDecodeJob& Job) {
        Job.State = TDecodeJob::TState::Running;
        MemoryInUse += Job.Memory;
        --NotStarted;
    }
    // Runs a job this thread has started.
    void Run(const TDecodeJobPtr& Job);

    void WorkerLoop();
    void DrainReady();
};

void TDecodePool::TState::Run(const TDecodeJobPtr& Job) {
    std::optional<std::string> Outcome;
    try {
        Job->Work(Job->Target);
    } catch (const std::bad_alloc&) {
        Outcome = "Out of memory";
    } catch (const std::exception& E) {
        Outcome = E.what();
    }
    // The bytes go before the next file may take their place.
    Job->Work = nullptr;
    if (Job->Memory >= MemoryWorthReturning)
        ReturnFreedMemory();
    const std::lock_guard<std::mutex> Guard(Lock);
    Job->Outcome = std::move(Outcome);
    Job->State = TDecodeJob::TState::Done;
    MemoryInUse -= Job->Memory;
    Release(Job->BigBytes);
    if (Job->Announce) {
        Ready.push_back(Job);
        // One call drains all that are ready by the time it runs.
        if (Ready.size() == 1 && Poster)
            Poster([this] { DrainReady(); });
    }
    if (Waiters > 0)
        JobEnded.notify_all();
}

void TDecodePool::TState::WorkerLoop() {
    for (;;) {
        TDecodeJobPtr Job;
        {
            std::unique_lock<std::mutex> Guard(Lock);
            while (!Stopping && Queue.empty()) {
                ++Idle;
                WorkArrived.wait(Guard);
                --Idle;
                if (Signalled > 0)
                    --Signalled;
            }
            if (Stopping)
                return;
            // The next job waits while the running ones keep too much.
            const TDecodeJob& Next = *Queue.front();
            if (Next.State == TDecodeJob::TState::Queued && Next.Memory > 0 && MemoryInUse > 0 &&
                MemoryInUse + Next.Memory > RunningDecodeMemory) {
                ++Waiters;
                JobEnded.wait(Guard);
                --Waiters;
                continue;
            }
            Job = std::move(Queue.front());
            Queue.pop_front();
            if (Job->State != TDecodeJob::TState::Queued)
                continue;
            Start(*Job);
        }
        Run(Job);
    }
}

void TDecodePool::TState::DrainReady() {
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

TDecodePool::TDecodePool() : S(std::make_unique<TState>()) {}

TDecodePool::~TDecodePool() {
    {
        const std::lock_guard<std::mutex> Guard(S->Lock);
        S->Stopping = true;
        S->Poster = nullptr;
    }
    S->WorkArrived.notify_all();
    for (std::thread& Worker : S->Workers)
        Worker.join();
}

TDecodePool& TDecodePool::Instance() {
    static TDecodePool Pool;
    return Pool;
}

TDecodeJobPtr TDecodePool::Submit(TDecodeJob::TWork Work, std::uint32_t* Target,
                                  const void* BigBytes, std::size_t Memory) {
    auto Job = std::make_shared<TDecodeJob>();
    Job->Work = std::move(Work);
    Job->Target = Target;
    Job->Memory = Memory;
    Job->BigBytes = BigBytes;
    std::unique_lock<std::mutex> Guard(S->Lock);
    if (S->Workers.empty())
        for (int I = 0; I < S->WorkersWanted; ++I)
            S->Workers.emplace_back([State = S.get()] { State->WorkerLoop(); });
    if (BigBytes) {
        const auto Holding = [&] {
            return std::find_if(S->Held.begin(), S->Held.end(), [BigBytes](const auto& Entry) {
                       return Entry.first == BigBytes;
                   }) != S->Held.end();
        };
        while (!Holding() && static_cast<int>(S->Held.size()) >= BigFilesInFlight) {
            // Without workers no other thread runs what is queued: this one
            // runs the oldest decode that holds a big file, as a worker would.
            if (S->Workers.empty()) {
                const auto Oldest =
                    std::find_if(S->Queue.begin(), S->Queue.end(), [](const auto& Queued) {
                        return Queued->State == TDecodeJob::TState::Queued && Queued->BigBytes;
                    });
                if (Oldest != S->Queue.end()) {
                    const TDecodeJobPtr Freeing = *Oldest;
                    S->Start(*Freeing);
                    Guard.unlock();
                    S->Run(Freeing);
                    Guard.lock();
                    continue;
                }
            }
            ++S->Waiters;
            S->JobEnded.wait(Guard);
            --S->Waiters;
        }
        const auto It = std::find_if(S->Held.begin(), S->Held.end(), [BigBytes](const auto& Entry) {
            return Entry.first == BigBytes;
        });
        if (It == S->Held.end())
            S->Held.emplace_back(BigBytes, 1);
        else
            ++It->second;
    }
    // The jobs a paint ran itself, or cancelled, go before they pile up
    // while no worker takes the queue.
    while (!S->Queue.empty() && S->Queue.front()->State != TDecodeJob::TState::Queued)
        S->Queue.pop_front();
    S->Queue.push_back(Job);
    ++S->NotStarted;
    // A few small decodes cost less on the thread that waits for them than
    // the call that wakes a worker; a worker already woken finds the job.
    const bool Worth = BigBytes || S->NotStarted >= SmallDecodesToWake;
    if (Worth && S->Idle > S->Signalled) {
        ++S->Signalled;
        S->WorkArrived.notify_one();
    }
    return Job;
}

void TDecodePool::Finish(const TDecodeJobPtr& Job) {
    FinishBy(Job, std::chrono::steady_clock::time_point::max());
}

bool TDecodePool::FinishBy(const TDecodeJobPtr& Job,
                           std::chrono::steady_clock::time_point Deadline) {
    std::unique_lock<std::mutex> Guard(S->Lock);
    const bool Unlimited = Deadline == std::chrono::steady_clock::time_point::max();
    // A small decode costs less than the wait for a worker to take it; a
    // big one would hold the paint past its deadline, unless no worker
    // would take it.
    if (Job->State == TDecodeJob::TState::Queued &&
        (Unlimited || !Job->BigBytes || S->Workers.empty())) {
        S->Start(*Job);
        Guard.unlock();
        S->Run(Job);
        return true;
    }
    while (Job->State != TDecodeJob::TState::Done) {
        ++S->Waiters;
        const bool TimedOut =
            !Unlimited && S->JobEnded.wait_until(Guard, Deadline) == std::cv_status::timeout;
        if (Unlimited)
            S->JobEnded.wait(Guard);
        --S->Waiters;
        if (TimedOut)
            return Job->State == TDecodeJob::TState::Done;
    }
    return true;
}

void TDecodePool::Cancel(const TDecodeJobPtr& Job) {
    TDecodeJob::TWork Dropped;
    Job->OnReady = nullptr;
    {
        std::unique_lock<std::mutex> Guard(S->Lock);
        Job->Announce = false;
        if (Job->State == TDecodeJob::TState::Queued) {
            Job->State = TDecodeJob::TState::Done;
            --S->NotStarted;
            Dropped = std::move(Job->Work);
            Job->Work = nullptr;
        }
        while (Job->State != TDecodeJob::TState::Done) {
            ++S->Waiters;
            S->JobEnded.wait(Guard);
            --S->Waiters;
        }
    }
    if (!Dropped)
        return;
    // Its bytes are freed before another file may take their place.
    Dropped = nullptr;
    const std::lock_guard<std::mutex> Guard(S->Lock);
    S->Release(Job->BigBytes);
    if (S->Waiters > 0)
        S->JobEnded.notify_all();
}

void TDecodePool::SetWorkers(int Count) {
    const std::lock_guard<std::mutex> Guard(S->Lock);
    S->WorkersWanted = std::max(Count, 0);
}

void TDecodePool::SetEventPoster(TEventPoster Poster) {
    const std::lock_guard<std::mutex> Guard(S->Lock);
    S->Poster = std::move(Poster);
}

bool TDecodePool::CanAnnounce() const {
    const std::lock_guard<std::mutex> Guard(S->Lock);
    return static_cast<bool>(S->Poster);
}

bool TDecodePool::WhenReady(const TDecodeJobPtr& Job, std::function<void()> OnReady) {
    const std::lock_guard<std::mutex> Guard(S->Lock);
    if (Job->State == TDecodeJob::TState::Done)
        return false;
    Job->OnReady = std::move(OnReady);
    Job->Announce = true;
    return true;
}

} // namespace toolkit_detail
