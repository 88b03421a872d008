// The test hooks that touch nothing native, the same for every back end.

#include "toolkit/Testing.h"
#include "toolkit/ClientArea.h"
#include "toolkit/DecodeMemo.h"
#include "toolkit/DecodePool.h"
#include "toolkit/JpegImage.h"

using toolkit_detail::TDecodePool;

namespace Testing {

void SetPaintWait(int Milliseconds) {
    toolkit_detail::ClientArea::SetPaintWait(std::chrono::milliseconds(Milliseconds));
}

void SetDecodeThreads(int Count) {
    TDecodePool::Instance().SetWorkers(Count);
}

long PicturesDecoded() {
    return toolkit_detail::DecodesBegun();
}

TPictureMemo PictureMemo() {
    const toolkit_detail::TMemoUse Use = toolkit_detail::MemoUse();
    return {Use.Pictures, Use.Bytes};
}

} // namespace Testing
