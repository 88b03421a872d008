/*
 * Starts the game on a test desktop, drives it with presses and keys, and compares captures of the
 * screen with what should be drawn. The constructor returns only with a viewable main window, so
 * the methods can rely on Main. The board checks ask an expectation function for the picture each
 * cell should show and compare it with the one recognised in a capture, again and again until they
 * agree or time runs out. The control checks look at pixels against teal instead. Both give their
 * findings as text, where an empty string means a match.
 */
#include "RunningGame.h"

#include "Pictures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// A label's box reaches as far right as the buttons, room for any of its
// texts, and 8 pixels above its 24-pixel cell, where the accents of
// "políček" and "VYHRÁL" stand.
constexpr int AccentRoom = 8;
// Moving the top up by 8 and adding 8 to the height keeps the cell's bottom edge: Top - 8 + 24 + 8
// = Top + 24.
constexpr TBox LabelBox(Design::TPoint Label) {
    return {Label.Left, Label.Top - AccentRoom, Design::Controls.Width,
            Design::LabelHeight + AccentRoom, false};
}
constexpr TBox CellsLeftLabelBox = LabelBox(Design::CellsLeftLabel);
constexpr TBox LivesLabelBox = LabelBox(Design::LivesLabel);
// ControlsDifferences uses these boxes twice: as the places off the board where pixels need not be
// teal, and as the places where something must be drawn.
constexpr TBox Controls[] = {CellsLeftLabelBox, LivesLabelBox, RestartButtonBox, QuitButtonBox};

// Teal within rounding; anything else is drawn.
bool IsTeal(std::uint32_t Colour) {
    // Red may be 0 to 12, green and blue 116 to 140.
    return Close(Colour, Teal, 12);
}

std::string Where(int X, int Y) {
    return "(" + std::to_string(X) + ", " + std::to_string(Y) + ")";
}

// The launcher comes first, as it runs what follows it, then the runner and last the game. An
// empty runner is left out, since it would otherwise stand as an empty argument in the command.
std::vector<std::string> Command(const std::vector<std::string>& Launcher,
                                 const std::string& Executable) {
    std::vector<std::string> All = Launcher;
    if (!MinyRunner.empty())
        All.push_back(MinyRunner);
    All.push_back(Executable);
    return All;
}

} // namespace

// LogFile is declared before Child and so is set when the spawn reads it. Desktop is kept by
// reference and must outlive this object. When the body throws, the members are already built, so
// Child is still destroyed.
TRunningGame::TRunningGame(const TDesktop& Desktop, const std::string& WorkingFolder,
                           const std::string& Executable, const std::vector<std::string>& Launcher,
                           const std::string& WindowClass)
    : Desktop(Desktop), LogFile(Desktop.File("miny.log")),
      Child(TSpawn{Command(Launcher, Executable), Desktop.Environment(), WorkingFolder, LogFile}) {
    // The main window is the program's first window of its class; its
    // message boxes come later. A machine busy with the other tests may take
    // seconds to map it.
    const bool Found = Eventually(
        [&] {
            const std::vector<TWindow> Windows = Desktop.AllWindowsOfClass(WindowClass);
            if (!Windows.empty() && Desktop.Geometry(Windows.front()).Viewable) {
                Main = Windows.front();
                return true;
            }
            // A program that has ended will map no window, so the wait stops at once. Main is then
            // still 0, which is why the check below tests it besides Found.
            return !Child.Running();
        },
        30s);
    if (!Found || Main == 0)
        throw std::runtime_error(
            "the main window of miny was not viewable within 30 s; its windows:\n" +
            Desktop.Describe(WindowClass) + "its output:\n" + Log());
}

// Reads the file afresh on each call, so a running game's output so far is included; a file that
// cannot be opened gives "".
std::string TRunningGame::Log() const {
    std::ifstream In(LogFile);
    std::ostringstream All;
    All << In.rdbuf();
    return All.str();
}

// All the presses go to the desktop in one call, each at its cell's point and with the same
// button.
void TRunningGame::Press(const std::vector<TCell>& Cells, int Button) const {
    std::vector<TPress> Presses;
    for (const TCell& Cell : Cells)
        Presses.push_back({CellX(Cell), CellY(Cell), Button});
    Desktop.Press(Presses);
}

bool TRunningGame::Focused() const {
    return Eventually([&] { return Desktop.Focus() == Main; });
}

std::string TRunningGame::QuitFromTheKeyboard() {
    // The keys below name no window, so the game must hold the focus before they are sent.
    if (!Focused())
        return "the game's window lacks the keyboard focus";
    Desktop.Key("Tab");
    Desktop.Key("space");
    const std::optional<int> Status = Child.WaitForEnd(10s);
    return Status ? DescribeStatus(*Status) : "the quit button did not end the program";
}

TExpectedBoard Everywhere(const std::string& Picture) {
    // The name is captured by value, so the function stays usable after the argument is gone.
    return [Picture](TCell) { return Picture; };
}

TExpectedBoard Played(const TBoardModel& Model, const std::set<TCell>& Opened,
                      const std::set<TCell>& Flags, const std::set<TCell>& Hit) {
    // The sets are copied but Model is referenced, so it must outlive the returned function.
    // Opened wins over Flags, and Flags over Hit: a cell in both Opened and Flags is expected to
    // show its opened picture.
    return [=, &Model](TCell Cell) -> std::string {
        if (Opened.count(Cell))
            return Model.OpenedPicture(Cell);
        if (Flags.count(Cell))
            return "v.jpg";
        return Hit.count(Cell) ? "m.jpg" : "s.jpg";
    };
}

std::string BoardDifferences(const TRgbImage& Screen, const TExpectedBoard& Expected,
                             const TPictures& Pictures) {
    std::string Differences;
    int Count = 0;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            const std::string Want = Expected({Row, Column});
            const std::string Seen = Pictures.Recognise(Screen, {Row, Column});
            if (Seen == Want)
                continue;
            // Count goes on past 8 while the text stops growing: 10 wrong cells give 8
            // descriptions and then "10 cells differ".
            if (++Count <= 8)
                Differences += "cell " + std::to_string(Row) + "," + std::to_string(Column) +
                               " shows " + Seen + ", not " + Want + "; ";
        }
    if (Count > 8)
        Differences += std::to_string(Count) + " cells differ";
    return Differences;
}

namespace {

// Shared by both forms of WaitForBoard, which differ only in how Capture gets its picture. Screen
// and Differences are overwritten on each try, so after the wait they belong to the same capture.
std::string WaitForCapturedBoard(const std::function<TRgbImage()>& Capture,
                                 const TExpectedBoard& Expected, TRgbImage& Screen,
                                 const TPictures& Pictures, std::chrono::milliseconds Timeout) {
    std::string Differences;
    Eventually(
        [&] {
            Screen = Capture();
            Differences = BoardDifferences(Screen, Expected, Pictures);
            return Differences.empty();
        },
        Timeout);
    if (Differences.empty())
        return Differences;
    // Tells a board that is slow to paint from one that a paint left wrong.
    std::this_thread::sleep_for(20s);
    // This capture is not stored in Screen, which keeps the picture that the first differences
    // describe. Even when the board has come right by now, the result is not empty, so a late
    // paint still counts as a failure.
    const std::string Later = BoardDifferences(Capture(), Expected, Pictures);
    return Differences + " (" + (Later.empty() ? "right" : "still wrong: " + Later) +
           " 20 s later)";
}

} // namespace

std::string WaitForBoard(const TDesktop& Desktop, const TExpectedBoard& Expected, TRgbImage& Screen,
                         const TPictures& Pictures, std::chrono::milliseconds Timeout) {
    return WaitForCapturedBoard([&] { return Desktop.Capture(); }, Expected, Screen, Pictures,
                                Timeout);
}

std::string WaitForBoard(const TDesktop& Desktop, double Ratio, const TExpectedBoard& Expected,
                         TRgbImage& Screen) {
    return WaitForCapturedBoard([&] { return Logical(Desktop.Capture(), Ratio); }, Expected, Screen,
                                TPictures::Real(), 10s);
}

// Each capture is compared with the one 100 ms before it. When no two agree in time, the last one
// is returned all the same.
TRgbImage SettledScreen(const TDesktop& Desktop) {
    TRgbImage Screen = Desktop.Capture();
    Eventually([&] {
        std::this_thread::sleep_for(100ms);
        const TRgbImage Again = Desktop.Capture();
        const bool Settled = Again.Bytes == Screen.Bytes;
        Screen = Again;
        return Settled;
    });
    return Screen;
}

std::string ControlsDifferences(const TRgbImage& Screen) {
    std::string Differences;
    const auto OnAControl = [](int X, int Y) {
        return std::any_of(std::begin(Controls), std::end(Controls),
                           [&](const TBox& Box) { return Box.Contains(X, Y); });
    };
    // A lambda called on the spot, so that its return leaves both loops at the first stray pixel
    // instead of listing thousands.
    [&] {
        for (int Y = 0; Y < Screen.Height; ++Y)
            for (int X = 0; X < Screen.Width; ++X)
                if ((X >= Design::Board.Right() || Y >= Design::Board.Bottom()) &&
                    !OnAControl(X, Y) && !IsTeal(Screen.At(X, Y))) {
                    Differences += "not teal at " + Where(X, Y) + "; ";
                    return;
                }
    }();
    for (const TBox& Box : Controls) {
        // Starts beyond the box, so one that is teal all over keeps this value and is reported
        // below as having nothing drawn. Teal inside a label is normal between its letters; on a
        // button a single such pixel is an error.
        int FirstDrawn = Screen.Width;
        int TealInside = 0;
        for (int Y = Box.Top; Y < Box.Top + Box.Height; ++Y)
            for (int X = Box.Left; X < Box.Left + Box.Width; ++X) {
                if (IsTeal(Screen.At(X, Y)))
                    ++TealInside;
                else
                    FirstDrawn = std::min(FirstDrawn, X);
            }
        const std::string Rows = "the rows from y = " + std::to_string(Box.Top);
        if (Box.Button && TealInside > 0)
            Differences +=
                std::to_string(TealInside) + " teal pixels on the button in " + Rows + "; ";
        // A glyph starts within a few pixels of its label's left side.
        if (FirstDrawn > Box.Left + 8)
            Differences +=
                "nothing drawn from x = " + std::to_string(Box.Left) + " in " + Rows + "; ";
    }
    return Differences;
}

TRgbImage LivesLabelArea(const TRgbImage& Screen) {
    return Crop(Screen, LivesLabelBox.Left, LivesLabelBox.Top, LivesLabelBox.Width,
                LivesLabelBox.Height);
}

TRgbImage CellsLeftLabelArea(const TRgbImage& Screen) {
    return Crop(Screen, CellsLeftLabelBox.Left, CellsLeftLabelBox.Top, CellsLeftLabelBox.Width,
                CellsLeftLabelBox.Height);
}

std::string MessageBoxText(const TDesktop& Desktop, TWindow Box) {
    const TGeometry Area = Desktop.Geometry(Box);
    int TextX = -1, TextY = -1;
    Eventually([&] {
        const TRgbImage Screen = Desktop.Capture();
        // Rows are scanned from the top, so the hit lies in the highest row with near-black
        // pixels. The left quarter, the last 10 columns and the lower half are skipped: a box 400
        // wide at x = 100 is searched from 200 to 489. The break leaves only the inner loop; the
        // test of TextX ends the outer one.
        for (int Y = Area.Top; Y < Area.Top + Area.Height / 2 && TextX < 0; ++Y)
            for (int X = Area.Left + Area.Width / 4; X < Area.Left + Area.Width - 10; ++X)
                if (Close(Screen.At(X, Y), 0x000000, 64)) {
                    TextX = X;
                    TextY = Y;
                    break;
                }
        return TextX >= 0;
    });
    if (TextX < 0)
        return "(no text drawn in the message box)";
    // An xclip holding an empty text owns the clipboard until the copy
    // takes it over, so that the text of an earlier box cannot pass for
    // this one's.
    const TChild EmptyClipboard(
        TSpawn{{Xclip(), "-i", "-selection", "clipboard", "-quiet"}, Desktop.ToolEnvironment()});
    if (!Eventually([&] { return Desktop.Clipboard().empty(); }))
        return "(the clipboard could not be emptied)";
    Desktop.Press({{TextX, TextY, 1}});
    Desktop.Key("ctrl+a");
    Desktop.Key("ctrl+c");
    std::string Text;
    // The copy may reach the clipboard some time after the key press, hence the polling. Text
    // keeps the last reading and is "" when nothing arrived in time.
    Eventually([&] { return !(Text = Desktop.Clipboard()).empty(); });
    return Text;
}

// An unset or empty variable makes this do nothing. Otherwise the cropped picture is written as a
// PPM among the desktop's files and converted from there into the folder, which is created with
// its parents when absent.
void SaveScreenshot(const TDesktop& Desktop, const TRgbImage& Screen, const std::string& Name) {
    const char* Folder = std::getenv("MINY_SCREENSHOTS");
    if (!Folder || !*Folder)
        return;
    std::filesystem::create_directories(Folder);
    const std::string Raw = Desktop.File(Name + ".ppm");
    WritePpm(Raw, Crop(Screen, 0, 0, 1220, 330));
    Desktop.Tool({Convert(), Raw, std::string(Folder) + "/" + Name + ".png"});
}
