// The real window over the real pictures, pressed at random for a long
// time through the native event path, restarted now and then.

#include "game/Board.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/Reports.h"
#include "toolkit/Application.h"
#include "toolkit/Testing.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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

struct TCell {
    int Row, Column;
};

// What a press can change: the cells' tags and flags, the counters and
// their labels.
struct TGameState {
    std::vector<String> Tags;
    std::vector<bool> Flags;
    int Lives = 0;
    int CellsLeft = 0;
    String Label1, Label2;
};

TGameState Snapshot() {
    TGameState State{{}, {}, Lives, CellsLeft, Form1->Label1->Caption(), Form1->Label2->Caption()};
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            State.Tags.push_back(CellImages[Row][Column]->Hint());
            State.Flags.push_back(FlagMap[Row][Column]);
        }
    return State;
}

testing::AssertionResult Unchanged(const TGameState& Before, const TGameState& After) {
    for (std::size_t I = 0; I < Before.Tags.size(); ++I)
        if (Before.Tags[I] != After.Tags[I] || Before.Flags[I] != After.Flags[I])
            return testing::AssertionFailure()
                   << "cell " << I / BoardSize + 1 << " " << I % BoardSize + 1 << " changed: tag \""
                   << Before.Tags[I] << "\" -> \"" << After.Tags[I] << "\", flag "
                   << Before.Flags[I] << " -> " << After.Flags[I];
    if (Before.Lives != After.Lives || Before.CellsLeft != After.CellsLeft ||
        Before.Label1 != After.Label1 || Before.Label2 != After.Label2)
        return testing::AssertionFailure()
               << "lives " << Before.Lives << " -> " << After.Lives << ", cells left "
               << Before.CellsLeft << " -> " << After.CellsLeft << ", labels \"" << Before.Label1
               << "\" \"" << Before.Label2 << "\" -> \"" << After.Label1 << "\" \"" << After.Label2
               << "\"";
    return testing::AssertionSuccess();
}

// The rules' invariants: the free-cell counter counts the covered free
// cells, each mine opened has cost one life (so the lives stay within 0 to
// 10), the labels show both counters, and no error was reported.
testing::AssertionResult RulesHold() {
    int CoveredFree = 0, OpenedMines = 0;
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            const bool Covered = !CellImages[Row][Column]->Hint().empty();
            CoveredFree += !MineMap[Row][Column] && Covered;
            OpenedMines += MineMap[Row][Column] && !Covered;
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
    if (Form1->Label1->Caption() != Expected1 ||
        Form1->Label2->Caption() != IntToStr(CellsLeft) + CellsSuffix)
        return testing::AssertionFailure()
               << "labels \"" << Form1->Label1->Caption() << "\" \"" << Form1->Label2->Caption()
               << "\" for lives " << Lives << " and cells left " << CellsLeft;
    if (!CapturedReports.empty())
        return testing::AssertionFailure() << "error reported: " << CapturedReports[0].Text;
    return testing::AssertionSuccess();
}

// A new game: every cell covered with its tag, no flag, all lives.
testing::AssertionResult FreshGame() {
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            if (CellImages[Row][Column]->Hint() != IntToStr(Row) + " " + IntToStr(Column) ||
                FlagMap[Row][Column])
                return testing::AssertionFailure()
                       << "cell " << Row << " " << Column << " tag \""
                       << CellImages[Row][Column]->Hint() << "\" flag " << FlagMap[Row][Column];
    if (Lives != 10)
        return testing::AssertionFailure() << "Lives " << Lives;
    return RulesHold();
}

long ResidentKiB() {
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind("VmRSS:", 0) == 0)
            return std::stol(Line.substr(6));
    return -1;
}

class SoakTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CapturedReports.clear();
        Application->CreateForm(Form1);
        Application->ProcessMessages();
    }
    void TearDown() override {
        delete Form1;
        Form1 = nullptr;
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
        return {Below(BoardSize * CellWidth), Below(BoardSize * CellHeight), Buttons[Below(3)]};
    }

    // A random button at a random pixel of a random opened cell; false when
    // no cell is open.
    bool OpenedCellPress(TPress* Press) {
        std::vector<TCell> Opened;
        for (int Row = 1; Row <= BoardSize; ++Row)
            for (int Column = 1; Column <= BoardSize; ++Column)
                if (CellImages[Row][Column]->Hint().empty())
                    Opened.push_back({Row, Column});
        if (Opened.empty())
            return false;
        const TCell Cell = Opened[Below(static_cast<int>(Opened.size()))];
        *Press = {(Cell.Column - 1) * CellWidth + Below(CellWidth),
                  (Cell.Row - 1) * CellHeight + Below(CellHeight), Buttons[Below(3)]};
        return true;
    }

    // The presses the rules ignore: the middle button, an opened cell, a
    // lost game, the left button on a flag.
    static bool Ignored(const TPress& Press) {
        const int Row = Press.Y / CellHeight + 1, Column = Press.X / CellWidth + 1;
        return Press.Button == Testing::TPressButton::Middle || Lives == 0 ||
               CellImages[Row][Column]->Hint().empty() ||
               (Press.Button == Testing::TPressButton::Left && FlagMap[Row][Column]);
    }

    static void Send(const TPress& Press) {
        Testing::Press(Form1, Press.X, Press.Y, Press.Button);
        Application->ProcessMessages();
    }

    void Restart() {
        Form1->Button1->Click();
        Application->ProcessMessages();
    }

    std::mt19937 Random{20240613};
    TCurrentDirScope Pictures{MINY_PICTURES};
};

TEST_F(SoakTest, RandomPressesAndRestartsKeepTheRulesAndTheMemory) {
    const std::vector<bool> RestartAfter = RestartPlan();
    ASSERT_TRUE(FreshGame()) << "at start";
    long FirstGameKiB = 0;
    // Show that the presses reached the rules, and the ignored ones were tried.
    int CellsOpened = 0, LivesLost = 0, OpenedChecks = 0, IgnoredChecks = 0;
    for (int Step = 0; Step < Presses; ++Step) {
        const TPress Press = AnyPress();
        const TGameState Before = Snapshot();
        const bool ShouldBeIgnored = Ignored(Press);
        Send(Press);
        ASSERT_TRUE(RulesHold()) << "after press " << Step;
        if (ShouldBeIgnored) {
            ++IgnoredChecks;
            ASSERT_TRUE(Unchanged(Before, Snapshot())) << "an ignored press, press " << Step;
        }
        CellsOpened += Before.CellsLeft - CellsLeft;
        LivesLost += Before.Lives - Lives;
        TPress OnOpened;
        if (Step % OpenedCellEvery == 0 && OpenedCellPress(&OnOpened)) {
            const TGameState BeforeOpened = Snapshot();
            Send(OnOpened);
            ++OpenedChecks;
            ASSERT_TRUE(Unchanged(BeforeOpened, Snapshot()))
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
