#include "toolkit/LeftOut.h"

#include "toolkit/DecodePool.h"
#include "toolkit/ErrorReports.h"

#include <utility>

namespace toolkit_detail {

namespace {

// A control that a paint left out, and the decode it waits for.
struct TWaiting {
    TGraphicControl* Control;
    std::shared_ptr<TDecodeJob> Job;
};
// Those of every form, one for each TLeftOut held; message loop thread.
std::vector<TWaiting> LeftOutControls;

} // namespace

int PicturesAwaited() {
    return static_cast<int>(LeftOutControls.size());
}

std::vector<TGraphicControl*> DecodedLeftOut() {
    TDecodePool& Pool = TDecodePool::Instance();
    std::vector<TGraphicControl*> Decoded;
    for (const TWaiting& Entry : LeftOutControls)
        if (Pool.Done(Entry.Job))
            Decoded.push_back(Entry.Control);
    return Decoded;
}

TLeftOut::TLeftOut(TGraphicControl* Control, std::shared_ptr<TDecodeJob> Job) : Control(Control) {
    LeftOutControls.push_back({Control, std::move(Job)});
    HoldReports();
}

TLeftOut::TLeftOut(TLeftOut&& Other) noexcept : Control(std::exchange(Other.Control, nullptr)) {}

TLeftOut& TLeftOut::operator=(TLeftOut&& Other) noexcept {
    if (this != &Other) {
        LetGo();
        Control = std::exchange(Other.Control, nullptr);
    }
    return *this;
}

TLeftOut::~TLeftOut() {
    LetGo();
}

void TLeftOut::LetGo() {
    if (!Control)
        return;
    std::erase_if(LeftOutControls,
                  [this](const TWaiting& Entry) { return Entry.Control == Control; });
    Control = nullptr;
    ReleaseReports();
}

} // namespace toolkit_detail
