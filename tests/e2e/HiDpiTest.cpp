#include "RunningGame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A device pixel of a cell: its first (0) or last (1) column and row, or
// the middle (-1).
TPress DevicePixel(TCell Cell, double Ratio, int Column, int Row, int Button) {
    const auto At = [Ratio](int Index, int Where) {
        const int First = static_cast<int>(std::lround((Index - 1) * CellSize * Ratio));
        const int Next = static_cast<int>(std::lround(Index * CellSize * Ratio));
        return Where < 0 ? (First + Next) / 2 : Where == 0 ? First : Next - 1;
    };
    return {At(Cell.second, Column), At(Cell.first, Row), Button};
}

// ---- Presses at a ratio the user or the desktop sets ----

// The ratio set by QT_SCALE_FACTOR, or by the desktop's dots per inch
// (Xft.dpi, of 96 at a ratio of 1) where Dpi is not 0.
struct ScaledCase {
    double Ratio;
    int Dpi = 0;
};

void PrintTo(const ScaledCase& Case, std::ostream* Out) {
    *Out << Case.Ratio;
    if (Case.Dpi)
        *Out << " at " << Case.Dpi << " dots per inch";
}

class ScaledPressTest : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledPressTest,
       APressOnTheFirstOrLastDevicePixelOfACellReachesThatCellAndBeyondTheBoardNone) {
    const ScaledCase Case = GetParam();
    const double Ratio = Case.Ratio;
    const TBoardModel& Model = ProgramBoard();
    TDesktop Desktop(false);
    TPictureFolder Folder{TPictureSet::Real};
    std::vector<std::string> Launcher;
    if (Case.Dpi) {
        // What xrdb writes: the resources, each line ended.
        Desktop.Tool({Xprop(), "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                      "Xft.dpi:\t" + std::to_string(Case.Dpi) + "\n"});
    } else {
        std::ostringstream Factor;
        Factor << "QT_SCALE_FACTOR=" << Ratio;
        Launcher = {"/usr/bin/env", Factor.str()};
    }
    TRunningGame Game(Desktop, Folder.Path(), MinyExecutable, Launcher);
    TRgbImage Screen;
    ASSERT_EQ(WaitForBoard(Desktop, Ratio, Everywhere("s.jpg"), Screen), "");

    // A free cell with a mine to its right and below it, pressed on its last
    // device column and row: the neighbour's mine would cost a life.
    TCell Free{0, 0};
    for (int Row = 1; Row < BoardSize && Free.first == 0; ++Row)
        for (int Column = 1; Column < BoardSize; ++Column)
            if (!Model.Mine({Row, Column}) && Model.Mine({Row, Column + 1}) &&
                Model.Mine({Row + 1, Column}) && Model.Mine({Row + 1, Column + 1})) {
                Free = {Row, Column};
                break;
            }
    ASSERT_NE(Free.first, 0) << "the layout has no free cell with mines right of and below it";
    const std::set<TCell> Opened = Model.Region(Free);
    // Covered cells apart from the region, each flagged by a press on one
    // of its corners' device pixels.
    std::vector<TCell> Flagged;
    for (int Row = 2; Row < BoardSize && Flagged.size() < 4; Row += 4)
        for (int Column = 2; Column < BoardSize && Flagged.size() < 4; Column += 4)
            if (!Opened.count({Row, Column}) && !Opened.count({Row - 1, Column - 1}) &&
                !Opened.count({Row + 1, Column + 1}))
                Flagged.push_back({Row, Column});
    ASSERT_EQ(Flagged.size(), 4u);

    // Right presses on the device pixels just right of and below the board,
    // beside cells of the last column and row, flag nothing; the first
    // cell's flag shows that they have been handled.
    const int Corners[4][2] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    const int Beyond = static_cast<int>(std::lround(BoardSize * CellSize * Ratio));
    std::vector<TPress> Outside;
    for (const int Line : {1, 14, BoardSize}) {
        Outside.push_back({Beyond, DevicePixel({Line, BoardSize}, Ratio, 0, 1, 3).Y, 3});
        Outside.push_back({DevicePixel({BoardSize, Line}, Ratio, 1, 0, 3).X, Beyond, 3});
    }
    Outside.push_back(DevicePixel(Flagged[0], Ratio, Corners[0][0], Corners[0][1], 3));
    Desktop.Press(Outside);
    ASSERT_EQ(WaitForBoard(Desktop, Ratio, Played(Model, {}, {Flagged[0]}), Screen), "")
        << "a press beyond the board at a ratio of " << Ratio;

    std::vector<TPress> Presses{DevicePixel(Free, Ratio, 1, 1, 1)};
    for (std::size_t I = 1; I < Flagged.size(); ++I)
        Presses.push_back(DevicePixel(Flagged[I], Ratio, Corners[I][0], Corners[I][1], 3));
    Desktop.Press(Presses);

    EXPECT_EQ(WaitForBoard(Desktop, Ratio, Played(Model, Opened, {Flagged.begin(), Flagged.end()}),
                           Screen),
              "")
        << "at a ratio of " << Ratio;
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, ScaledPressTest,
    ::testing::Values(ScaledCase{1.0}, ScaledCase{1.1}, ScaledCase{1.2}, ScaledCase{1.5},
                      ScaledCase{2.0}, ScaledCase{106 / 96.0, 106}, ScaledCase{115 / 96.0, 115}),
    [](const ::testing::TestParamInfo<ScaledCase>& Info) {
        return Info.param.Dpi ? "Dpi" + std::to_string(Info.param.Dpi)
                              : "Ratio" + std::to_string(static_cast<int>(Info.param.Ratio * 100));
    });

// ---- The ratio chosen on a dense desktop ----

struct DenseScreen {
    int Width, Height;
    double Ratio; // the one the design fits at
};

void PrintTo(const DenseScreen& Case, std::ostream* Out) {
    *Out << Case.Width << " x " << Case.Height << " at " << Case.Ratio;
}

class DenseDesktopTest : public ::testing::TestWithParam<DenseScreen> {};

// At 192 dots per inch the desktop's ratio is 2; the design reaches to
// x = 1209, which at 2 and at 1.75 needs more than 1920 device pixels.
TEST_P(DenseDesktopTest, TheWholeDesignIsOnScreenAndBothButtonsTakeClicks) {
    const DenseScreen Case = GetParam();
    TDesktop Desktop(true, Case.Width, Case.Height);
    // What xrdb writes: the resources, each line ended.
    Desktop.Tool({Xprop(), "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                  "Xft.dpi:\t192\n"});
    TPictureFolder Folder{TPictureSet::Real};
    TRunningGame Game(Desktop, Folder.Path());
    TRgbImage Screen;
    ASSERT_EQ(WaitForBoard(Desktop, Case.Ratio, Everywhere("s.jpg"), Screen), "")
        << "at a ratio of " << Case.Ratio;
    // The buttons may be painted after the board; their boxes reach the
    // design's right edge.
    std::string Controls;
    Eventually([&] {
        Controls = ControlsDifferences(Logical(Desktop.Capture(), Case.Ratio));
        return Controls.empty();
    });
    EXPECT_EQ(Controls, "");
    const TGeometry Window = Desktop.Geometry(Game.Window());
    EXPECT_EQ(Window.Width, Case.Width);
    EXPECT_EQ(Window.Height, Case.Height);

    const TCell Cell{5, 5};
    Desktop.Press({DevicePixel(Cell, Case.Ratio, -1, -1, 3)});
    ASSERT_EQ(WaitForBoard(Desktop, Case.Ratio, Played(ProgramBoard(), {}, {Cell}), Screen), "");
    const auto Centre = [&](const TBox& Button) {
        return TPress{static_cast<int>(Button.CentreX() * Case.Ratio),
                      static_cast<int>(Button.CentreY() * Case.Ratio), 1};
    };
    Desktop.Press({Centre(RestartButtonBox)});
    EXPECT_EQ(WaitForBoard(Desktop, Case.Ratio, Everywhere("s.jpg"), Screen), "")
        << "SPUSTIT ZNOVU did not cover the board again";
    Desktop.Press({Centre(QuitButtonBox)});
    const std::optional<int> Status = Game.Process().WaitForEnd(10s);
    ASSERT_TRUE(Status) << "KONEC did not end the program";
    EXPECT_EQ(DescribeStatus(*Status), "exit 0");
}

INSTANTIATE_TEST_SUITE_P(Screens, DenseDesktopTest,
                         ::testing::Values(DenseScreen{1920, 1080, 1.5},
                                           DenseScreen{2560, 1440, 2.0}),
                         [](const ::testing::TestParamInfo<DenseScreen>& Info) {
                             return std::to_string(Info.param.Width) + "x" +
                                    std::to_string(Info.param.Height);
                         });

} // namespace
