// Any bytes in a picture file, loaded by the toolkit's picture reader and
// decoded on this thread at the sizes a cell draws it at: loading
// and decoding may fail with the toolkit's error, and nothing worse. No
// window paints and no pool schedules, and a header that declares more
// than a megapixel is read but its data not decoded (a second each under
// the sanitizers), so that many more inputs are tried a second than in the
// painted fuzzer (PictureFuzz.cpp), which covers those.

#include "tests/fuzz/FuzzInput.h"
#include "tests/support/Design.h"
#include "tests/support/TempFolder.h"
#include "toolkit/Image.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// The file every input is written to; the folder goes when the fuzzer exits.
struct TFuzzFile {
    TTempFolder Folder;
    String File = Folder.File("x.jpg");
};
std::optional<TFuzzFile> Input;

constexpr long long MostDecodedPixels = 1024 * 1024;

// Decodes what the cell shows of its picture: scaled down into it, or at
// its own size cut at the cell's edges.
void DecodeShown(TImage& Cell) {
    const TImage::TDestRect Dest = Cell.DestRect();
    const int Columns = std::min(Dest.Width, Cell.Width());
    const int Rows = std::min(Dest.Height, Cell.Height());
    std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(Columns) *
                                      static_cast<std::size_t>(Rows));
    try {
        Cell.Picture()->Graphic()->RenderPart(Dest.Width, Dest.Height, Columns, Rows,
                                              Pixels.data());
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Input.emplace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    WriteInput(Input->File, Data, Size);
    TImage Cell(nullptr);
    Cell.SetBounds(0, 0, Design::CellSize, Design::CellSize);
    try {
        Cell.Picture()->LoadFromFile(Input->File);
    } catch (const Exception&) {
        return 0;
    }
    if (static_cast<long long>(Cell.Picture()->Width()) * Cell.Picture()->Height() >
        MostDecodedPixels)
        return 0;
    Cell.SetProportional(true);
    DecodeShown(Cell);
    Cell.SetProportional(false);
    DecodeShown(Cell);
    return 0;
}
