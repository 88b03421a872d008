#include "tests/support/JpegEncoder.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TempFolder.h"
#include "tests/toolkit/PoolProbes.h"
#include "toolkit/DecodePool.h"
#include "toolkit/JpegImage.h"

#include <gtest/gtest.h>

#include <vector>

using toolkit_detail::RunningDecodeMemory;
using toolkit_detail::TDecodeJobPtr;
using toolkit_detail::TDecodePool;

namespace {

// The allocator keeps what a thread frees for that thread: without giving
// it back, every worker that once decoded a progressive photo would keep
// its coefficients, hundreds of megabytes on a machine with many cores.
TEST(DecodeMemory, TheCoefficientsOfProgressiveDecodesOnSeveralWorkersGoBackToTheSystem) {
    TDecodePool& Pool = TDecodePool::Instance();
    Pool.SetWorkers(Workers);
    const TTempFolder Folder;
    const auto File = Folder.Path() / "progressive.jpg";
    TJpegOptions Progressive;
    Progressive.Progressive = true;
    WriteFlatJpeg(File, 2048, 2048, 0x336699, Progressive);
    TJPEGImage Picture;
    Picture.LoadFromFile(File.string());
    const std::size_t Coefficients = Picture.RenderMemory();
    ASSERT_GE(Coefficients, std::size_t{24} << 20);

    // As many decodes side by side as the pool lets run, each held on a
    // worker of its own until all have started.
    const int AtOnce = std::min(Workers, static_cast<int>(RunningDecodeMemory / Coefficients));
    ASSERT_GE(AtOnce, 2);
    const std::size_t Before = ResidentMemory().Now;
    TOverlap Overlap;
    std::vector<TDecodeJobPtr> Jobs;
    for (int I = 0; I < AtOnce; ++I) {
        auto Decode = Picture.RenderPartTask(12, 12, 12, 12);
        Jobs.push_back(Pool.Submit(
            [&Overlap, Decode](std::uint32_t* Target) {
                Overlap.Join();
                Decode(Target);
            },
            12 * 12, true, Coefficients));
    }
    EXPECT_TRUE(Eventually([&] { return Overlap.Now() == AtOnce; }));
    Overlap.Gate.Open();
    for (const TDecodeJobPtr& Job : Jobs) {
        ASSERT_TRUE(WaitOnWorkers(Job));
        EXPECT_EQ(Job->Error(), std::nullopt);
    }
    EXPECT_LT(ResidentMemory().Now, Before + Coefficients)
        << AtOnce << " decodes of " << Coefficients << " bytes of coefficients each";
}

} // namespace
