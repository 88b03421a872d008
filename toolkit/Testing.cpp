// The test hooks that touch nothing native, the same for every back end.

#include "toolkit/Testing.h"
#include "toolkit/DecodePool.h"

using toolkit_detail::TDecodePool;

namespace Testing {

void SetPaintWait(int Milliseconds) {
    TDecodePool::Instance().SetPaintWait(std::chrono::milliseconds(Milliseconds));
}

void SetDecodeThreads(int Count) {
    TDecodePool::Instance().SetWorkers(Count);
}

} // namespace Testing
