// The real window over the real pictures, pressed at random for a long
// time through the native event path, restarted now and then.

#include "game/Texts.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/Design.h"
#include "tests/support/Reports.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/RulesModel.h"
#include "toolkit/Application.h"
#include "toolkit/Testing.h"
#include "ui/MainWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Presses = 10000;
constexpr int Restarts = 200;
// The first game ends after this many presses with the first restart; the
// memory is measured then, once every picture has been drawn.
constexpr int FirstGamePresses = 50;
// How often, in presses, an extra press on an opened cell is checked to
// change nothing.
constexpr int OpenedCellEvery = 2;
// The memory may grow by this fraction of the first game's, plus the slack
// below: the allocator keeps freed blocks in its arenas and Qt fills its
// glyph and pixmap caches for captions first drawn later (the end texts).
constexpr double GrowthAllowed = 0.05;
constexpr long SlackKiB = 1024;

// AddressSanitizer holds freed blocks back in its quarantine, so that the
// memory grows without a leak; there its leak check stands in for the limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryFigureMeaningful = false;
#elif defined(__has_feature)
constexpr bool MemoryFigureMeaningful = !__has_feature(address_sanitizer);
#else
constexpr bool MemoryFigureMeaningful = true;
#endif

constexpr Testing::TPressButton Buttons[] = {
    Testing::TPressButton::Left, Testing::TPressButton::Right, Testing::TPressButton::Middle};

using Design::CellSize;

struct TCell {
    int Row, Column;
};

// What a press can change but the pictures, which the model's snapshot
// then leaves empty.
Model::TSnapshot Snapshot() {
    const TGame& Game = MainWindow->Game;
    Model::TSnapshot State;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            State.Covered.push_back(Game.Covered[Row][Column]);
            State.Flags.push_back(Game.FlagMap[Row][Column]);
        }
    State.Lives = Game.Lives;
    State.CellsLeft = Game.CellsLeft;
    State.LivesText = MainWindow->LivesLabel->Caption();
    State.CellsLeftText = MainWindow->CellsLeftLabel->Caption();
    return State;
}

Model::TSnapshot WithoutPictures(Model::TSnapshot State) {
    State.Pictures.clear();
    return State;
}

// The rules' invariants: the free-cell counter counts the covered free
// cells, each mine opened has cost one life (so the lives stay within 0 to
// 10), the labels show both counters, and no error was reported.
testing::AssertionResult RulesHold() {
    const TGame& Game = MainWindow->Game;
    const int Lives = Game.Lives, CellsLeft = Game.CellsLeft;
    int CoveredFree = 0, OpenedMines = 0;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            const bool Covered = Game.Covered[Row][Column];
            CoveredFree += !Game.MineMap[Row][Column] && Covered;
            OpenedMines += Game.MineMap[Row][Column] && !Covered;
        }
    if (CellsLeft != CoveredFree)
        return testing::AssertionFailure()
               << "CellsLeft " << CellsLeft << " but " << CoveredFree << " free cells covered";
    if (Lives < 0 || Lives > 10 || Lives != 10 - OpenedMines)
        return testing::AssertionFailure()
               << "Lives " << Lives << " with " << OpenedMines << " mines opened";
    const String Expected1 = CellsLeft == 0 ? WonText
                             : Lives == 0   ? LostText
                                            : IntToStr(Lives) + LivesSuffix;
    if (MainWindow->LivesLabel->Caption() != Expected1 ||
        MainWindow->CellsLeftLabel->Caption() != IntToStr(CellsLeft) + CellsSuffix)
        return testing::AssertionFailure()
               << "labels \"" << MainWindow->LivesLabel->Caption() << "\" \""
               << MainWindow->CellsLeftLabel->Caption() << "\" for lives " << Lives
               << " and cells left " << CellsLeft;
    if (!CapturedReports.empty())
        return testing::AssertionFailure() << "error reported: " << CapturedReports[0].Text;
    return testing::AssertionSuccess();
}

// A new game: every cell covered, no flag, all lives.
testing::AssertionResult FreshGame() {
    const TGame& Game = MainWindow->Game;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            if (!Game.Covered[Row][Column] || Game.FlagMap[Row][Column])
                return testing::AssertionFailure()
                       << "cell " << Row << " " << Column << " covered "
                       << Game.Covered[Row][Column] << " flag " << Game.FlagMap[Row][Column];
    if (Game.Lives != 10)
        return testing::AssertionFailure() << "Lives " << Game.Lives;
    return RulesHold();
}

long ResidentKiB() {
    return static_cast<long>(ResidentMemory().Now / 1024);
}

class SoakTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CapturedReports.clear();
        Application->CreateForm(MainWindow);
        Application->ProcessMessages();
        Play.Start();
    }
    void TearDown() override {
        delete MainWindow;
        MainWindow = nullptr;
    }

    int Below(int Limit) { return static_cast<int>(Random() % static_cast<unsigned>(Limit)); }

    // The presses after which the game restarts: the end of the first game,
    // then the others spread at random over the rest.
    std::vector<bool> RestartPlan() {
        std::vector<bool> After(Presses, false);
        After[FirstGamePresses - 1] = true;
        for (int Placed = 1; Placed < Restarts;) {
            const int At = FirstGamePresses + Below(Presses - FirstGamePresses);
            if (!After[At]) {
                After[At] = true;
                ++Placed;
            }
        }
        return After;
    }

    struct TPress {
        int X, Y;
        Testing::TPressButton Button;
    };

    // A random button at a random pixel of the board.
    TPress AnyPress() {
        return {Below(BoardSize * CellSize), Below(BoardSize * CellSize), Buttons[Below(3)]};
    }

    // A random button at a random pixel of a random opened cell; false when
    // no cell is open.
    bool OpenedCellPress(TPress* Press) {
        std::vector<TCell> Opened;
        for (int Row = 1; Row <= BoardSize; ++Row)
            for (int Column = 1; Column <= BoardSize; ++Column)
                if (!MainWindow->Game.Covered[Row][Column])
                    Opened.push_back({Row, Column});
        if (Opened.empty())
            return false;
        const TCell Cell = Opened[Below(static_cast<int>(Opened.size()))];
        *Press = {(Cell.Column - 1) * CellSize + Below(CellSize),
                  (Cell.Row - 1) * CellSize + Below(CellSize), Buttons[Below(3)]};
        return true;
    }

    // The presses the rules ignore: the middle button, an opened cell, a
    // lost game, the left button on a flag.
    static bool Ignored(const TPress& Press) {
        const int Row = Press.Y / CellSize + 1, Column = Press.X / CellSize + 1;
        const TGame& Game = MainWindow->Game;
        return Press.Button == Testing::TPressButton::Middle || Game.Lives == 0 ||
               !Game.Covered[Row][Column] ||
               (Press.Button == Testing::TPressButton::Left && Game.FlagMap[Row][Column]);
    }

    // The press on the window and on the model alike.
    void Send(const TPress& Press) {
        Testing::Press(MainWindow, Press.X, Press.Y, Press.Button);
        Application->ProcessMessages();
        const Model::TCell Cell{Press.Y / CellSize + 1, Press.X / CellSize + 1};
        if (Press.Button == Testing::TPressButton::Left)
            Play.Left(Cell);
        else if (Press.Button == Testing::TPressButton::Right)
            Play.Right(Cell);
    }

    void Restart() {
        MainWindow->RestartButton->Click();
        Application->ProcessMessages();
        Play.Start();
    }

    std::mt19937 Random{20240613};
    TCurrentDirScope Pictures{MINY_PICTURES};
    const Model::TBoard Board{Model::TLines(MineLayout.begin(), MineLayout.end())};
    Model::TPlay Play{Board};
};

TEST_F(SoakTest, RandomPressesAndRestartsKeepTheRulesAndTheMemory) {
    const std::vector<bool> RestartAfter = RestartPlan();
    ASSERT_TRUE(FreshGame()) << "at start";
    long FirstGameKiB = 0;
    // Show that the presses reached the rules, and the ignored ones were tried.
    int CellsOpened = 0, LivesLost = 0, OpenedChecks = 0, IgnoredChecks = 0;
    for (int Step = 0; Step < Presses; ++Step) {
        const TPress Press = AnyPress();
        const Model::TSnapshot Before = Snapshot();
        const bool ShouldBeIgnored = Ignored(Press);
        Send(Press);
        ASSERT_TRUE(RulesHold()) << "after press " << Step;
        if (ShouldBeIgnored) {
            ++IgnoredChecks;
            ASSERT_EQ(Model::Differences(Snapshot(), Before), "")
                << "an ignored press, press " << Step;
        }
        ASSERT_EQ(Model::Differences(Snapshot(), WithoutPictures(Play.Snapshot())), "")
            << "against the model, press " << Step;
        CellsOpened += Before.CellsLeft - MainWindow->Game.CellsLeft;
        LivesLost += Before.Lives - MainWindow->Game.Lives;
        TPress OnOpened;
        if (Step % OpenedCellEvery == 0 && OpenedCellPress(&OnOpened)) {
            const Model::TSnapshot BeforeOpened = Snapshot();
            Send(OnOpened);
            ++OpenedChecks;
            ASSERT_EQ(Model::Differences(Snapshot(), BeforeOpened), "")
                << "pressing an opened cell, after press " << Step;
        }
        if (RestartAfter[Step]) {
            Restart();
            ASSERT_TRUE(FreshGame()) << "after the restart at press " << Step;
            if (FirstGameKiB == 0)
                FirstGameKiB = ResidentKiB();
        }
    }
    const long EndKiB = ResidentKiB();
    std::printf("%d cells opened, %d lives lost, %d ignored presses and %d more on opened "
                "cells checked; resident memory %ld KiB after the first game, %ld KiB at the end\n",
                CellsOpened, LivesLost, IgnoredChecks, OpenedChecks, FirstGameKiB, EndKiB);
    RecordProperty("FirstGameKiB", std::to_string(FirstGameKiB));
    RecordProperty("EndKiB", std::to_string(EndKiB));
    EXPECT_GT(CellsOpened, 0);
    EXPECT_GT(LivesLost, 0);
    EXPECT_GT(IgnoredChecks, Presses / 3);
    EXPECT_GT(OpenedChecks, Presses / OpenedCellEvery / 2);
    ASSERT_GT(FirstGameKiB, 0);
    if (MemoryFigureMeaningful) {
        EXPECT_LE(EndKiB, static_cast<long>(FirstGameKiB * (1 + GrowthAllowed)) + SlackKiB);
    }
}

} // namespace
