// Any bytes in a picture file: loading them and the first paint of a cell
// that shows them may fail with the toolkit's error, and nothing worse. The
// fuzzer reports a crash, a leak, a hang or memory growing past its limit.

#include "tests/fuzz/FuzzInput.h"
#include "tests/support/Design.h"
#include "tests/support/TempFolder.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"
#include "toolkit/Testing.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// What every input uses: the file it is written to and the window that paints it.
struct TFuzzWindow {
    TTempFolder Folder;
    String File = Folder.File("x.jpg");
    TForm* Form = nullptr; // owned by the application
};

// Made once at start-up; the folder goes when the fuzzer exits.
std::optional<TFuzzWindow> Window;

// An image of a cell's size: as the game places its cells (a larger picture scaled
// down), or with the defaults (a larger picture drawn at its own size and
// cut at the image's edges).
void PaintInCell(const String& File, bool Proportional) {
    TImage Cell(Window->Form);
    Cell.SetBounds(0, 0, Design::CellSize, Design::CellSize);
    Cell.SetProportional(Proportional);
    Cell.SetParent(Window->Form);
    try {
        Cell.Picture()->LoadFromFile(File);
    } catch (const Exception&) {
    }
    Testing::Grab(Window->Form);
    // The report of a picture that cannot be decoded is posted by the paint.
    Application->ProcessMessages();
}

} // namespace

// Fontconfig's caches, which Qt's font database keeps until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Application->OnShowReport = [](const TErrorReport&) {};
    Window.emplace();
    Window->Form = new TForm(Application);
    Window->Form->SetClientSize(Design::CellSize, Design::CellSize);
    // Qt's one-time set-up for painting happens here, not inside the first
    // input, where it would look like a leak.
    Testing::Grab(Window->Form);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    WriteInput(Window->File, Data, Size);
    TPicture Picture;
    try {
        Picture.LoadFromFile(Window->File);
    } catch (const Exception&) {
    }
    PaintInCell(Window->File, true);
    PaintInCell(Window->File, false);
    return 0;
}
