#pragma once

// Picture decodes on a few worker threads, each with its own decompressor,
// while the thread that asked for them goes on. Standard threads only: the
// native side's parts are the call that wakes the message loop and the
// return of a big decode's freed memory to the system.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace toolkit_detail {

// A picture file larger than this is decoded as soon as it is loaded and
// its data freed: hundreds of images holding a big photo then cost what
// they draw, not hundreds of copies of the file. The cell pictures, a few
// hundred bytes each, wait for their first paint.
inline constexpr std::size_t EagerDecodeBytes = 64 * 1024;

// At most this many different big files' bytes are held by the decodes
// waiting or running; a load that would add one more waits for a decode
// to end. Images loading the same bytes hold one copy.
inline constexpr int BigFilesInFlight = 4;

// The memory that the running decodes may keep beside their pixels (a
// progressive photo's coefficients, 36 MiB for 4000 x 3000): a decode that
// would pass it waits for others to end, unless it is alone.
inline constexpr std::size_t RunningDecodeMemory = 96u * 1024 * 1024;

// One decode handed to the pool. Its fields belong to the pool; the thread
// that submitted it reads the outcome once Finish has returned true.
class TDecodeJob {
  public:
    // Writes the pixels into Target; raises when the data cannot be decoded.
    using TWork = std::function<void(std::uint32_t* Target)>;

    const std::optional<std::string>& Error() const { return Outcome; }

  private:
    friend class TDecodePool;
    enum class TState { Queued, Running, Done };
    TWork Work;                      // dropped once run or cancelled
    std::uint32_t* Target = nullptr; // where Work writes
    const void* BigBytes = nullptr;  // the big file's bytes it holds, or null
    std::size_t Memory = 0;          // kept while it runs, counted against RunningDecodeMemory
    TState State = TState::Queued;   // guarded by the pool's lock
    bool Announce = false;           // OnReady is to run once it is done
    std::optional<std::string> Outcome;
    // Runs on the message loop's thread once the job is done, if it asked
    // with WhenReady; set and cleared on that thread only.
    std::function<void()> OnReady;
};

using TDecodeJobPtr = std::shared_ptr<TDecodeJob>;

// Posts a call to the message loop's thread; called from any thread.
using TEventPoster = std::function<void(std::function<void()> Call)>;

class TDecodePool {
  public:
    // The process's pool; its threads start with the first decode.
    static TDecodePool& Instance();
    ~TDecodePool();

    // Queues Work, to write into Target, keeping Memory while it runs. Its
    // error, the message of what it raised ("Out of memory" for an
    // allocation), is the job's. BigBytes names the big file's bytes it holds
    // (null for a small file): with BigFilesInFlight other bytes already
    // held, this waits until a decode that holds some ends, or, with no
    // workers, runs the oldest queued one of them itself.
    TDecodeJobPtr Submit(TDecodeJob::TWork Work, std::uint32_t* Target, const void* BigBytes,
                         std::size_t Memory = 0);

    // Waits for the job; one not yet started runs on the calling thread.
    void Finish(const TDecodeJobPtr& Job);
    // As Finish, but a job holding a big file is waited for only until
    // Deadline; true when the job is done.
    bool FinishBy(const TDecodeJobPtr& Job, std::chrono::steady_clock::time_point Deadline);
    // Drops a job not yet started, or waits for one that runs; its OnReady
    // goes too. On the message loop's thread when the job has an OnReady.
    void Cancel(const TDecodeJobPtr& Job);

    // How many worker threads start with the first decode (one a core, up
    // to 16, unless set before it); with none, every decode runs on the
    // thread that waits for it.
    void SetWorkers(int Count);

    // Where the message loop can be woken; without it, a paint waits for
    // every decode it needs. Set on the message loop's thread.
    void SetEventPoster(TEventPoster Poster);
    bool CanAnnounce() const;
    // How long a paint waits for the decodes it needs before it draws what
    // is ready; the rest is drawn as it becomes ready. Message loop thread.
    std::chrono::milliseconds PaintWait() const { return PaintWaitLimit; }
    void SetPaintWait(std::chrono::milliseconds Limit) { PaintWaitLimit = Limit; }
    // Runs OnReady on the message loop's thread once the job is done;
    // false, and OnReady dropped, when it is done already.
    bool WhenReady(const TDecodeJobPtr& Job, std::function<void()> OnReady);

  private:
    TDecodePool();
    struct TState;
    std::unique_ptr<TState> S;
    std::chrono::milliseconds PaintWaitLimit{40};
};

} // namespace toolkit_detail
