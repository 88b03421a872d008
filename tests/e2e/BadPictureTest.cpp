#include "Pictures.h"
#include "RunningGame.h"
#include "tests/support/FileBytes.h"
#include "tests/support/JpegReference.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <unistd.h>

// After <cstdio>: jpeglib.h uses FILE. jerror.h numbers libjpeg's messages,
// the numbers the program's JPEG errors carry.
#include <jpeglib.h>

#include <jerror.h>

namespace fs = std::filesystem;

namespace {

// How a replaced picture fares when the program loads it.
enum class TLoad {
    Fails,        // the load raises; the cell keeps what it showed
    FailsAtPaint, // the load succeeds; the first paint raises and the cell shows teal
    Decodes,      // no error; the cell shows what libjpeg makes of the file
};

struct TBadPicture {
    const char* Name;
    const char* Picture; // the one file of the folder replaced
    // Writes the replacement as Bad, given the real picture's path.
    void (*Make)(const std::string& Bad, const std::string& Real);
    TLoad Load;
    // What the error box tells, if one is due: the system's reason the file
    // does not open, else the number of libjpeg's message.
    const char* OpenError;
    int JpegMessage;
    bool Unprivileged;            // run the game as a user that file modes hold back
    std::chrono::seconds StartUp; // at most until the first board shows
};

void PrintTo(const TBadPicture& Case, std::ostream* Out) {
    *Out << Case.Name << " " << Case.Picture;
}

// The error box's text for the case's file at its full path; "" when no box
// is due.
std::string ReportOf(const TBadPicture& Case, const std::string& Path) {
    if (Case.OpenError)
        return "Cannot open file \"" + Path + "\". " + Case.OpenError + ".";
    if (Case.JpegMessage)
        return "JPEG error #" + std::to_string(Case.JpegMessage) + ".";
    return "";
}

void Missing(const std::string&, const std::string&) {}

void Empty(const std::string& Bad, const std::string&) {
    WriteBytes(Bad, {});
}

void AFolder(const std::string& Bad, const std::string&) {
    fs::create_directory(Bad);
}

void Unreadable(const std::string& Bad, const std::string& Real) {
    fs::copy_file(Real, Bad);
    fs::permissions(Bad, fs::perms::none);
}

// The segments of a JPEG file up to its scan, each as its marker and where
// it starts; raises when Bytes is not laid out so.
struct TSegment {
    std::size_t At;
    unsigned char Marker;
    std::size_t Length; // with its two length bytes
};

std::vector<TSegment> HeaderSegments(const std::vector<unsigned char>& Bytes) {
    if (Bytes.size() < 4 || Bytes[0] != 0xFF || Bytes[1] != 0xD8)
        throw std::runtime_error("no start marker");
    std::vector<TSegment> Segments;
    for (std::size_t At = 2; At + 4 <= Bytes.size();) {
        if (Bytes[At] != 0xFF)
            throw std::runtime_error("no marker at " + std::to_string(At));
        const TSegment Segment{At, Bytes[At + 1],
                               std::size_t{Bytes[At + 2]} << 8 | std::size_t{Bytes[At + 3]}};
        Segments.push_back(Segment);
        if (Segment.Marker == 0xDA)
            return Segments;
        At += 2 + Segment.Length;
    }
    throw std::runtime_error("no scan");
}

bool IsFrameHeader(unsigned char Marker) {
    return Marker >= 0xC0 && Marker <= 0xCF && Marker != 0xC4 && Marker != 0xC8 && Marker != 0xCC;
}

// The first bytes of the real picture kept, as far as the end of a segment
// before the frame header. libjpeg's memory source reads the end of the data
// as an end marker, and an end before any frame header makes
// jpeg_read_header give JERR_NO_IMAGE; cut after the frame header, the
// same end would give JERR_SOF_NO_SOS.
constexpr std::size_t HeaderCut = 20;

void CutInTheHeader(const std::string& Bad, const std::string& Real) {
    const std::vector<unsigned char> Bytes = ReadBytes(Real);
    bool OnABoundary = HeaderCut == 2;
    for (const TSegment& Segment : HeaderSegments(Bytes)) {
        if (Segment.At >= HeaderCut)
            break;
        if (IsFrameHeader(Segment.Marker))
            throw std::runtime_error("the cut leaves the frame header in");
        OnABoundary = Segment.At + 2 + Segment.Length == HeaderCut;
    }
    if (!OnABoundary)
        throw std::runtime_error("the cut splits a segment");
    WriteBytes(Bad, {Bytes.begin(), Bytes.begin() + HeaderCut});
}

// Keeps the header, the first half of the entropy-coded data and the end
// marker, and fills the second half with noise. The noise holds no 0xFF, so
// that no marker appears in the scan: the damage stays in the coded data.
void DamageTheData(const std::string& Bad, const std::string& Real) {
    std::vector<unsigned char> Bytes = ReadBytes(Real);
    const TSegment Scan = HeaderSegments(Bytes).back();
    const std::size_t Begin = Scan.At + 2 + Scan.Length;
    const std::size_t End = Bytes.size() - 2;
    if (End <= Begin + 2 || Bytes[End] != 0xFF || Bytes[End + 1] != 0xD9)
        throw std::runtime_error("no coded data ending at an end marker");
    std::mt19937 Noise(20240611);
    for (std::size_t I = Begin + (End - Begin) / 2; I < End; ++I)
        Bytes[I] = static_cast<unsigned char>(Noise() % 0xFF);
    WriteBytes(Bad, Bytes);
}

// A file of Size bytes that holds no data: it takes no room on the disk, but
// a program that reads it whole reads Size bytes.
void Sparse(const std::string& Bad, std::uintmax_t Size) {
    WriteBytes(Bad, {});
    fs::resize_file(Bad, Size);
}

// Just over the largest picture file the program reads.
void OverTheBound(const std::string& Bad, const std::string&) {
    Sparse(Bad, 64 * 1024 * 1024 + 1);
}

void TwoGibibytes(const std::string& Bad, const std::string&) {
    Sparse(Bad, std::uintmax_t{2} << 30);
}

void RunConvert(const std::vector<std::string>& Arguments) {
    std::vector<std::string> Command{Convert()};
    Command.insert(Command.end(), Arguments.begin(), Arguments.end());
    RunChecked(Command, {"PATH=/usr/bin:/bin"}, 60s);
}

void APngRenamed(const std::string& Bad, const std::string& Real) {
    RunConvert({Real, "png:" + Bad});
}

// A photo's size, 4000 × 3000 of fractal plasma, the same on every run: a
// file of megabytes, which the program decodes as it loads it, once for
// each of the 729 cells.
void HugePhoto(const std::string& Bad, const std::string&) {
    RunConvert(
        {"-seed", "11", "-size", "4000x3000", "plasma:fractal", "-quality", "90", "jpg:" + Bad});
}

const TBadPicture Cases[] = {
    {"Missing", "7.jpg", Missing, TLoad::Fails, "No such file or directory", 0, false, 10s},
    {"Empty", "v.jpg", Empty, TLoad::FailsAtPaint, nullptr, JERR_INPUT_EMPTY, false, 10s},
    {"AFolder", "s.jpg", AFolder, TLoad::Fails, "Is a directory", 0, false, 10s},
    {"Unreadable", "v.jpg", Unreadable, TLoad::Fails, "Permission denied", 0, true, 10s},
    {"APngRenamed", "3.jpg", APngRenamed, TLoad::Fails, nullptr, JERR_NO_SOI, false, 10s},
    {"CutInTheHeader", "v.jpg", CutInTheHeader, TLoad::Fails, nullptr, JERR_NO_IMAGE, false, 10s},
    {"DamagedData", "2.jpg", DamageTheData, TLoad::Decodes, nullptr, 0, false, 10s},
    {"AHugePhoto", "s.jpg", HugePhoto, TLoad::Decodes, nullptr, 0, false, 60s},
    {"OverTheBound", "s.jpg", OverTheBound, TLoad::Fails, "File too large", 0, false, 10s},
    {"TwoGibibytes", "v.jpg", TwoGibibytes, TLoad::Fails, "File too large", 0, false, 10s},
};

// What a cell shows of a picture that decodes: one no larger than the cell
// at its own size from the top-left corner, a larger one scaled down to fit
// keeping its proportions, each pixel taken from source pixel
// (X * width / drawn width, Y * height / drawn height); teal elsewhere.
TRgbImage CellLook(const TDecodedJpeg& Picture) {
    int Width = Picture.Width, Height = Picture.Height;
    if (Width > CellSize || Height > CellSize) {
        if (Width > Height) {
            Height = CellSize * Height / Width;
            Width = CellSize;
        } else {
            Width = CellSize * Width / Height;
            Height = CellSize;
        }
    }
    TRgbImage Look{CellSize, CellSize, std::vector<std::uint8_t>(CellSize * CellSize * 3)};
    for (int Y = 0; Y < CellSize; ++Y)
        for (int X = 0; X < CellSize; ++X)
            Look.Set(X, Y,
                     X < Width && Y < Height
                         ? Picture.At(static_cast<int>(1LL * X * Picture.Width / Width),
                                      static_cast<int>(1LL * Y * Picture.Height / Height)) &
                               0xFFFFFF
                         : Teal);
    return Look;
}

// What the rules make of the presses while one picture is bad: a load
// that fails ends the press where it stands, the cell keeping what it
// showed; a load that fails at the paint shows teal and a box.
class TExpectedGame {
  public:
    TExpectedGame(const TBoardModel& Model, std::string Bad, TLoad Load)
        : Play(Model), Bad(std::move(Bad)), Load(Load) {
        Play.Fails = [this](TCell Cell, const std::string& Picture) {
            if (Picture != this->Bad || this->Load != TLoad::Fails)
                return false;
            Failed = Cell;
            return true;
        };
        Play.OnShow = [this](TCell, const std::string& Picture) {
            Boxes += Picture == this->Bad && this->Load == TLoad::FailsAtPaint;
        };
    }

    // Each gives the error boxes due.
    int Start() {
        return Act([&] { return Play.Start(); });
    }
    int Left(TCell Cell) {
        return Act([&] {
            const bool Done = Play.Left(Cell);
            if (Play.Lives() == 0 || Play.CellsLeft() == 0)
                throw std::logic_error("the scenario ends the game");
            return Done;
        });
    }
    int Right(TCell Cell) {
        return Act([&] { return Play.Right(Cell); });
    }

    // The picture the cell shows, "teal" for none.
    std::string Shows(TCell Cell) const {
        const std::string Picture = Play.Picture(Cell);
        if (Picture.empty() || (Picture == Bad && Load == TLoad::FailsAtPaint))
            return "teal";
        return Picture;
    }
    // Every cell, row by row.
    std::vector<std::string> Board() const {
        std::vector<std::string> All;
        for (int Row = 1; Row <= BoardSize; ++Row)
            for (int Column = 1; Column <= BoardSize; ++Column)
                All.push_back(Shows({Row, Column}));
        return All;
    }
    std::optional<TCell> LastFailed() const { return Failed; }
    int OpenedCells() const { return Play.Board().FreeCells() - Play.CellsLeft(); }
    int LivesLeft() const { return Play.Lives(); }

  private:
    template <class TAction> int Act(TAction Action) {
        Boxes = 0;
        if (!Action())
            ++Boxes;
        return Boxes;
    }

    Model::TPlay Play;
    const std::string Bad;
    const TLoad Load;
    std::optional<TCell> Failed; // where the last failed load was
    int Boxes = 0;               // the error boxes the current action causes
};

// One thing the player does and what the screen shows after it.
struct TStep {
    std::string What;
    std::optional<TPress> Press; // none: the start
    int Boxes;
    std::vector<std::string> Board; // row by row
};

constexpr TCell Corner{1, 1};
constexpr TCell CornerMine{2, 2};

// The presses that show the bad picture, and a later one that shows the
// game going on: s.jpg shows at the start; v.jpg on a right press, here on
// a mine, so that a left press tells whether the flag was set; a count
// picture when a left press opens the corner's region.
std::vector<TStep> Scenario(const TBoardModel& Model, const TBadPicture& Case,
                            TExpectedGame& Game) {
    std::vector<TStep> Steps;
    Steps.push_back({"the start", std::nullopt, Game.Start(), Game.Board()});
    const auto Do = [&](const std::string& What, TCell Cell, int Button) {
        const int Boxes = Button == 1 ? Game.Left(Cell) : Game.Right(Cell);
        Steps.push_back(
            {What + " on " + std::to_string(Cell.first) + "," + std::to_string(Cell.second),
             TPress{CellX(Cell), CellY(Cell), Button}, Boxes, Game.Board()});
    };
    const std::string Picture = Case.Picture;
    if (Picture == "s.jpg") {
        Do("a left press", Corner, 1);
    } else if (Picture == "v.jpg" && Case.Load == TLoad::Fails) {
        Do("a right press", CornerMine, 3);
        Do("a second right press", CornerMine, 3);
        Do("a left press", CornerMine, 1);
        Do("a left press", Corner, 1);
    } else if (Picture == "v.jpg") {
        Do("a right press", CornerMine, 3);
        Do("a left press", CornerMine, 1);
        // Opens the cells round the flag, whose repaint takes in the flag.
        Do("a left press", Corner, 1);
        Do("a right press", CornerMine, 3);
    } else {
        Do("a left press", Corner, 1);
        if (Game.LastFailed())
            Do("a left press on the failed cell", *Game.LastFailed(), 1);
        Do("a left press", CornerMine, 1);
    }
    return Steps;
}

struct TLabels {
    TRgbImage Lives;
    TRgbImage Cells;
};

TLabels LabelsOf(const TRgbImage& Screen) {
    return {LivesLabelArea(Screen), CellsLeftLabelArea(Screen)};
}

bool operator==(const TLabels& A, const TLabels& B) {
    return A.Lives.Bytes == B.Lives.Bytes && A.Cells.Bytes == B.Cells.Bytes;
}

// A first cell of each of some regions of the layout, together Count cells.
std::vector<TCell> RegionsTogether(const TBoardModel& Model, int Count, std::set<TCell>& Cells) {
    std::vector<std::set<TCell>> Regions;
    std::set<TCell> Seen;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            if (!Model.Mine({Row, Column}) && !Seen.count({Row, Column})) {
                Regions.push_back(Model.Region({Row, Column}));
                Seen.insert(Regions.back().begin(), Regions.back().end());
            }
    // Makes[I][N]: some of the first I regions hold N cells together.
    std::vector<std::vector<bool>> Makes(Regions.size() + 1, std::vector<bool>(Count + 1));
    Makes[0][0] = true;
    for (std::size_t I = 0; I < Regions.size(); ++I)
        for (int N = 0; N <= Count; ++N) {
            const int Size = static_cast<int>(Regions[I].size());
            Makes[I + 1][N] = Makes[I][N] || (N >= Size && Makes[I][N - Size]);
        }
    if (!Makes[Regions.size()][Count])
        throw std::runtime_error("no regions hold " + std::to_string(Count) + " cells together");
    std::vector<TCell> Firsts;
    for (std::size_t I = Regions.size(); I > 0 && Count > 0; --I)
        if (!Makes[I - 1][Count]) {
            Firsts.push_back(*Regions[I - 1].begin());
            Cells.insert(Regions[I - 1].begin(), Regions[I - 1].end());
            Count -= static_cast<int>(Regions[I - 1].size());
        }
    return Firsts;
}

// Both labels as a game with the real pictures shows them once as many free
// cells are open and as many lives lost.
TLabels ReferenceLabels(const TDesktop& Desktop, const TBoardModel& Model, int Opened,
                        int LivesLost) {
    TPictureFolder Real(TPictureSet::Real);
    TRunningGame Game(Desktop, Real.Path());
    TRgbImage Screen;
    if (WaitForBoard(Desktop, Everywhere("s.jpg"), Screen) != "")
        throw std::runtime_error("the reference game did not start");
    std::set<TCell> Cells;
    std::set<TCell> Hit;
    std::vector<TCell> Presses = RegionsTogether(Model, Opened, Cells);
    for (int Row = 1; Row <= BoardSize && static_cast<int>(Hit.size()) < LivesLost; ++Row)
        for (int Column = 1; Column <= BoardSize && static_cast<int>(Hit.size()) < LivesLost;
             ++Column)
            if (Model.Mine({Row, Column})) {
                Hit.insert({Row, Column});
                Presses.push_back({Row, Column});
            }
    if (!Presses.empty())
        Game.Press(Presses);
    if (WaitForBoard(Desktop, Played(Model, Cells, {}, Hit), Screen) != "")
        throw std::runtime_error("the reference game did not open its cells");
    // The labels paint with the board, and are done once the window is.
    const TLabels Labels = LabelsOf(SettledScreen(Desktop));
    if (const std::string End = Game.QuitFromTheKeyboard(); End != "exit 0")
        throw std::runtime_error("the reference game did not quit: " + End);
    return Labels;
}

std::string FindProgram(const std::string& Name, const std::string& Package) {
    for (const char* Folder : {"/usr/bin", "/bin", "/usr/sbin", "/sbin"})
        if (access((std::string(Folder) + "/" + Name).c_str(), X_OK) == 0)
            return std::string(Folder) + "/" + Name;
    throw std::runtime_error("the test needs " + Name + " of the Debian package " + Package);
}

// The peak resident memory of the process, in kB, as Linux counts it.
long PeakMemoryKb(pid_t Process) {
    std::ifstream Status("/proc/" + std::to_string(Process) + "/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.starts_with("VmHWM:"))
            return std::stol(Line.substr(6));
    return -1;
}

std::vector<TWindow> MessageBoxes(const TDesktop& Desktop, const TRunningGame& Game) {
    std::vector<TWindow> Boxes = Desktop.WindowsNamed("miny");
    std::erase(Boxes, Game.Window());
    return Boxes;
}

class ABadPictureFile : public ::testing::TestWithParam<TBadPicture> {};

TEST_P(ABadPictureFile, IsReportedAsItsKindSaysWhenItShowsAndThePlayGoesOnByTheRules) {
    const TBadPicture& Case = GetParam();
    const TBoardModel& Model = ProgramBoard();
    TPictureFolder Folder(TPictureSet::Real, {Case.Picture});
    const std::string Bad = Folder.File(Case.Picture);
    Case.Make(Bad, PicturesFolder + "/" + Case.Picture);
    const std::string Report =
        ReportOf(Case, fs::canonical(Folder.Path()).string() + "/" + Case.Picture);
    TPictures Looks = TPictures::Real();
    if (Case.Load == TLoad::Decodes) {
        const TRgbImage Look = CellLook(ReadJpeg(Bad));
        const TRgbImage RealLook = CellLook(ReadJpeg(PicturesFolder + "/" + Case.Picture));
        ASSERT_FALSE(Shows(Look, 0, 0, RealLook, 12)) << "the replacement looks like the picture";
        Looks = Looks.With(Case.Picture, Look);
    }

    // Run as nobody when root, whom file modes do not hold back; that user
    // reaches the X server, which was started without an authorization
    // file, and needs the folders readable.
    TTempFolder ProgramFolder;
    std::string Executable = MinyExecutable;
    std::vector<std::string> Launcher;
    if (Case.Unprivileged && geteuid() == 0) {
        Executable = ProgramFolder.File("miny");
        fs::copy_file(MinyExecutable, Executable);
        for (const std::string& Path : {ProgramFolder.Path().string(), Folder.Path()})
            fs::permissions(Path, fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
        Launcher = {FindProgram("setpriv", "util-linux"), "--reuid=65534", "--regid=65534",
                    "--clear-groups"};
    }

    TExpectedGame Expected(Model, Case.Picture, Case.Load);
    const std::vector<TStep> Steps = Scenario(Model, Case, Expected);

    TDesktop Desktop(true);
    const TLabels WantLabels =
        ReferenceLabels(Desktop, Model, Expected.OpenedCells(), 10 - Expected.LivesLeft());
    const auto Started = std::chrono::steady_clock::now();
    TRunningGame Game(Desktop, Folder.Path(), Executable, Launcher);

    for (const TStep& Step : Steps) {
        SCOPED_TRACE("after " + Step.What);
        if (Step.Press)
            Desktop.Press({*Step.Press});
        const TExpectedBoard Board = [&Step](TCell Cell) {
            return Step.Board[(Cell.first - 1) * BoardSize + Cell.second - 1];
        };
        TRgbImage Screen;
        // A box opened by a press stands beside the board, which shows
        // already what the press made of it; at the start the window may
        // wait behind the box.
        if (Step.Press && Step.Boxes > 0)
            EXPECT_EQ(WaitForBoard(Desktop, Board, Screen, Looks), "");
        for (int Box = 0; Box < Step.Boxes; ++Box) {
            std::vector<TWindow> Boxes;
            ASSERT_TRUE(Eventually([&] {
                return (Boxes = MessageBoxes(Desktop, Game)).size() == 1;
            })) << Boxes.size()
                << " message boxes";
            EXPECT_EQ(MessageBoxText(Desktop, Boxes[0]), Report);
            Desktop.Key("Return");
            ASSERT_TRUE(Eventually([&] { return MessageBoxes(Desktop, Game).empty(); }))
                << "the message box stayed";
        }
        EXPECT_EQ(WaitForBoard(Desktop, Board, Screen, Looks,
                               Step.Press ? std::chrono::seconds(10) : Case.StartUp),
                  "");
        if (!Step.Press) {
            const auto Took = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - Started);
            const long Peak = PeakMemoryKb(Game.Process().Pid());
            std::cout << Case.Name << " " << Case.Picture << ": the board showed " << Took.count()
                      << " ms after the start, VmHWM " << Peak << " kB\n";
            RecordProperty("StartUpMs", static_cast<int>(Took.count()));
            RecordProperty("VmHWMkB", static_cast<int>(Peak));
            // Far below a copy of a big file for each of the 729 cells.
            EXPECT_LT(Peak, 512 * 1024);
        }
        EXPECT_FALSE(Eventually([&] { return !MessageBoxes(Desktop, Game).empty(); }, 1s))
            << "a message box more";
    }

    EXPECT_TRUE(Eventually([&] { return LabelsOf(Desktop.Capture()) == WantLabels; }))
        << "the labels differ from a game with " << Expected.OpenedCells() << " cells opened and "
        << Expected.LivesLeft() << " lives left";
    EXPECT_EQ(Game.QuitFromTheKeyboard(), "exit 0") << Game.Log();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ABadPictureFile, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TBadPicture>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
