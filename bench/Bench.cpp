#include "bench/Floor.h"
#include "bench/Scenarios.h"

#include "game/Texts.h"
#include "toolkit/JpegImage.h"
#include "toolkit/Testing.h"
#include "ui/MainWindow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

using Scenario::TCell;

namespace {

// Each scenario reports the cells whose picture it loads, so that its time
// can be set beside the floor's cost for as many cells.
void CountCells(benchmark::State& State, int Cells) {
    State.counters["cells"] = Cells;
}

// Every cell's picture once it is open, its count or the mine, by its name
// in the pictures folder, which is the current directory.
std::vector<std::string> OpenedBoardNames() {
    std::vector<std::string> Names;
    const std::vector<TCell> Mines = Scenario::Mines();
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            Names.push_back(std::find(Mines.begin(), Mines.end(), TCell{Row, Column}) != Mines.end()
                                ? MinePicture
                                : CountPicture(Scenario::MinesAround({Row, Column})));
    return Names;
}

void BM_Floor(benchmark::State& State) {
    const std::vector<std::string> Names = OpenedBoardNames();
    std::vector<unsigned char> Buffer;
    for (auto _ : State)
        MeasuredStep([&] {
            std::uint32_t Sum = 0;
            for (const std::string& Name : Names)
                Sum += ReadAndDecode(Name, Buffer);
            benchmark::DoNotOptimize(Sum);
        });
    CountCells(State, BoardSize * BoardSize);
}

// The reads of the floor alone, each file opened by its name, read and
// closed: what a board of pictures costs that are read anew every time and
// decoded once.
void BM_Reads(benchmark::State& State) {
    const std::vector<std::string> Names = OpenedBoardNames();
    std::vector<unsigned char> Buffer;
    for (auto _ : State)
        MeasuredStep([&] {
            std::size_t Sum = 0;
            for (const std::string& Name : Names)
                Sum += ReadWhole(Name, Buffer);
            benchmark::DoNotOptimize(Sum);
        });
    CountCells(State, BoardSize * BoardSize);
}

void BM_WinPress(benchmark::State& State) {
    Scenario::StartWindow();
    const TCell Last = Scenario::FreeCells().back();
    Scenario::OpenAllBut(Last);
    for (auto _ : State) {
        MeasuredStep([&] { Scenario::Press(Last); });
        State.PauseTiming();
        if (MainWindow->Game.CellsLeft != 0)
            State.SkipWithError("the press did not win");
        Scenario::Recover(Last);
        State.ResumeTiming();
    }
    // The last cell's own picture, then the final picture on every cell.
    CountCells(State, 1 + BoardSize * BoardSize);
    Scenario::CloseWindow();
}

void BM_LargestRegionPress(benchmark::State& State) {
    Scenario::StartWindow();
    const std::vector<TCell> Region = Scenario::LargestRegion();
    for (auto _ : State) {
        State.PauseTiming();
        Scenario::Restart();
        State.ResumeTiming();
        MeasuredStep([&] { Scenario::Press(Region.front()); });
    }
    CountCells(State, static_cast<int>(Region.size()));
    Scenario::CloseWindow();
}

void BM_MineHit(benchmark::State& State) {
    Scenario::StartWindow();
    const TCell Mine = Scenario::Mines().front();
    for (auto _ : State) {
        MeasuredStep([&] { Scenario::Press(Mine); });
        State.PauseTiming();
        Scenario::Recover(Mine);
        State.ResumeTiming();
    }
    CountCells(State, 1);
    Scenario::CloseWindow();
}

void BM_FlagToggle(benchmark::State& State) {
    Scenario::StartWindow();
    const TCell Cell = Scenario::Mines().back();
    for (auto _ : State)
        MeasuredStep([&] { Scenario::Press(Cell, true); });
    CountCells(State, 1);
    Scenario::CloseWindow();
}

void BM_StartUp(benchmark::State& State) {
    Scenario::StartWindow();
    Scenario::CloseWindow();
    for (auto _ : State) {
        MeasuredStep([] { Scenario::StartWindow(); });
        State.PauseTiming();
        Scenario::CloseWindow();
        State.ResumeTiming();
    }
    CountCells(State, BoardSize * BoardSize);
}

// One decode of the picture in MINY_BENCH_PHOTO into a cell, as a cell
// shows it, on one core: tools/bench --startup sets 729 of them over the
// cores beside the start-up with that picture.
void BM_PhotoDecode(benchmark::State& State, const std::string& Path) {
    TJPEGImage Photo;
    Photo.LoadFromFile(Path);
    const int Width = Photo.Width() >= Photo.Height() ? 12 : 12 * Photo.Width() / Photo.Height();
    const int Height = Photo.Width() >= Photo.Height() ? 12 * Photo.Height() / Photo.Width() : 12;
    for (auto _ : State)
        benchmark::DoNotOptimize(Photo.Render(Width, Height).Data.data());
}

// The 729 reads of that picture alone, the floor under the start-up with it.
void BM_PhotoReads(benchmark::State& State, const std::string& Path) {
    std::vector<unsigned char> Buffer;
    for (auto _ : State) {
        std::size_t Sum = 0;
        for (int Cell = 0; Cell < BoardSize * BoardSize; ++Cell)
            Sum += ReadWhole(Path, Buffer);
        benchmark::DoNotOptimize(Sum);
    }
}

// MINY_BENCH_ITERATIONS fixes the iterations, so that an instruction count
// divides into a count per press.
void Register(benchmark::internal::Benchmark* Bench) {
    Bench->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
    if (const char* Iterations = std::getenv("MINY_BENCH_ITERATIONS"))
        Bench->Iterations(std::atoi(Iterations))->Repetitions(1);
}

BENCHMARK(BM_Floor)->Apply(Register);
BENCHMARK(BM_Reads)->Apply(Register);
BENCHMARK(BM_WinPress)->Apply(Register);
BENCHMARK(BM_LargestRegionPress)->Apply(Register);
BENCHMARK(BM_MineHit)->Apply(Register);
BENCHMARK(BM_FlagToggle)->Apply(Register);
BENCHMARK(BM_StartUp)->Apply(Register);

} // namespace

int main(int argc, char** argv) {
    // The floors and the window read the pictures by their names, as the
    // game does.
    if (chdir(MINY_PICTURES) != 0)
        return 1;
    // MINY_BENCH_ONE_THREAD runs the decodes on the thread of the measured
    // step, for callgrind, which counts that thread only: all of their work
    // is counted.
    if (std::getenv("MINY_BENCH_ONE_THREAD"))
        Testing::SetDecodeThreads(0);
    if (const char* Photo = std::getenv("MINY_BENCH_PHOTO")) {
        benchmark::RegisterBenchmark("BM_PhotoDecode", BM_PhotoDecode, std::string(Photo))
            ->Apply(Register);
        benchmark::RegisterBenchmark("BM_PhotoReads", BM_PhotoReads, std::string(Photo))
            ->Apply(Register);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
