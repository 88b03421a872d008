#pragma once

// Picture decodes on worker threads, one a core up to 16, each with its own
// decompressor, while the thread that asked for them goes on. Standard threads only: the
// native side's parts are the call that wakes the message loop and the
// return of a big decode's freed memory to the system.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace toolkit_detail {

// The memory that the running decodes may keep beside their pixels (a
// progressive photo's coefficients, 36 MiB for 4000 x 3000): a decode that
// would pass it waits for others to end, unless it is alone.
inline constexpr std::size_t RunningDecodeMemory = 96u * 1024 * 1024;

// One decode handed to the pool, with the pixels it writes. Its fields
// belong to the pool; the message loop's thread reads the outcome once the
// pool says the job is done. A job that nobody holds any more is not started.
class TDecodeJob {
  public:
    // Writes the pixels; raises when the data cannot be decoded.
    using TWork = std::function<void(std::uint32_t* Pixels)>;

    const std::optional<std::string>& Error() const { return Outcome; }
    const std::vector<std::uint32_t>& Pixels() const { return Output; }

  private:
    friend class TDecodePool;
    enum class TPhase { Queued, Running, Done };
    TWork Work;                 // dropped once run
    std::size_t PixelCount = 0; // the size of Output, made when the job starts
    std::vector<std::uint32_t> Output;
    bool Costly = false;           // long enough that no paint runs it itself
    std::size_t Memory = 0;        // kept while it runs, counted against RunningDecodeMemory
    TPhase Phase = TPhase::Queued; // guarded by the pool's lock
    bool Announce = false;         // OnReady is to run once it is done
    std::optional<std::string> Outcome;
    // Set with Phase Done, after the outcome: read without the lock, a
    // paint finds a decode kept from an earlier load done at no cost.
    std::atomic<bool> Ended{false};
    // Runs on the message loop's thread once the job is done, if it asked
    // with WhenReady; set and cleared on that thread only.
    std::function<void()> OnReady;
};

using TDecodeJobPtr = std::shared_ptr<TDecodeJob>;

// Posts a call to the message loop's thread; called from any thread.
using TEventPoster = std::function<void(std::function<void()> Call)>;

class TDecodePool {
  public:
    // The process's pool; its threads start with the first decode. It is
    // never destroyed: a decode still running when the program ends goes
    // with the process instead of holding up its exit.
    static TDecodePool& Instance();

    // Queues Work, to write PixelCount pixels, keeping Memory while it runs.
    // Its error, the message of what it raised ("Out of memory" for an
    // allocation), is the job's. A costly job wakes a worker at once.
    TDecodeJobPtr Submit(TDecodeJob::TWork Work, std::size_t PixelCount, bool Costly,
                         std::size_t Memory = 0);

    bool Done(const TDecodeJobPtr& Job) const;
    // Waits for the job; one not yet started runs on the calling thread.
    void Finish(const TDecodeJobPtr& Job);
    // As Finish, but a costly job is waited for only until Deadline, and a
    // cheap one not yet started runs on the calling thread; true when the
    // job is done.
    bool FinishBy(const TDecodeJobPtr& Job, std::chrono::steady_clock::time_point Deadline);

    // How many worker threads start with the first decode (one a core, up
    // to 16, unless set before it); with none, every decode runs on the
    // thread that waits for it.
    void SetWorkers(int Count);

    // Where the message loop can be woken; without it, a paint waits for
    // every decode it needs. Set on the message loop's thread.
    void SetEventPoster(TEventPoster Poster);
    bool CanAnnounce() const;
    // Runs OnReady on the message loop's thread once the job is done;
    // false, and OnReady dropped, when it is done already. A later call
    // for the same job takes the place of the earlier one.
    bool WhenReady(const TDecodeJobPtr& Job, std::function<void()> OnReady);

  private:
    TDecodePool();
    ~TDecodePool() = delete;
    struct TShared;
    std::unique_ptr<TShared> Shared;
};

} // namespace toolkit_detail
