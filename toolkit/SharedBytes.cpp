/*
 * Keeps one list of weak references to buffers, guarded by its mutex, and answers equal bytes with
 * the buffer still held. The list keeps no buffer alive.
 */
#include "toolkit/SharedBytes.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace toolkit_detail {

namespace {

struct TKnownBytes {
    std::mutex Lock;
    std::vector<std::weak_ptr<const std::vector<unsigned char>>>
        Held; // the reads still held somewhere
};

TKnownBytes& Known() {
    static TKnownBytes Store;
    return Store;
}

} // namespace

TSharedBytes ShareEqualBytes(std::vector<unsigned char>&& Bytes) {
    TKnownBytes& Store = Known();
    const std::lock_guard<std::mutex> Guard(Store.Lock);
    std::erase_if(Store.Held, [](const auto& Entry) { return Entry.expired(); });
    // An entry can still expire after the sweep above, when another thread drops the last
    // reference, so the result of lock is tested too.
    for (const auto& Entry : Store.Held)
        if (TSharedBytes Earlier = Entry.lock();
            Earlier && Earlier->size() == Bytes.size() &&
            std::memcmp(Earlier->data(), Bytes.data(), Bytes.size()) == 0)
            return Earlier;
    auto Shared = std::make_shared<const std::vector<unsigned char>>(std::move(Bytes));
    Store.Held.push_back(Shared);
    return Shared;
}

} // namespace toolkit_detail
