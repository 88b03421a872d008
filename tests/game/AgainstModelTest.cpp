// The game against the model of the rules: on several layouts, with and
// without a failing picture, a long run of seeded random presses and
// restarts must leave the game and its view exactly as the model has them
// after every step.

#include "GameFixture.h"

#include "toolkit/Errors.h"

#include <random>

namespace {

using Model::TCell;

struct TModelCase {
    const char* Name;
    std::function<bool(TCell)> IsMine;
    String Failing; // a picture that fails to load, "" for none
};

void PrintTo(const TModelCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// WithParamInterface adds only the parameter, as GameTest already brings the test base class that
// TestWithParam would add again.
class AgainstModelTest : public GameTest, public ::testing::WithParamInterface<TModelCase> {};

// Gives each random step to the model and the game alike, then compares whether the step failed
// and the whole state it left.
TEST_P(AgainstModelTest, EveryPressAndRestartLeavesWhatTheModelLeaves) {
    const TModelCase& Case = GetParam();
    const Model::TBoard Board(Case.IsMine);
    Model::TPlay Play(Board);
    Start(Board);
    ASSERT_TRUE(Play.Start());
    // Set only after both have started, so that every case, even the one whose covered picture
    // fails, begins from a complete board.
    View.Failing = {Case.Failing};
    Play.Fails = [&Case](TCell, const std::string& Picture) { return Picture == Case.Failing; };

    // The fixed seed repeats the same steps in each run with the same standard library, so a
    // failing step can be reached again.
    std::mt19937 Random(20261221);
    const auto Below = [&Random](int Limit) {
        return std::uniform_int_distribution<int>(0, Limit - 1)(Random);
    };
    for (int Step = 0; Step < 3000; ++Step) {
        // Braces evaluate left to right, so the row is always drawn before the column.
        const TCell Cell{1 + Below(BoardSize), 1 + Below(BoardSize)};
        // Of 0 to 99, 2 values restart, 48 press left, 45 right and 5 middle: about 60 restarts in
        // 3000 steps.
        const int Action = Below(100);
        bool Failed = false;
        bool Modelled = true;
        String What;
        try {
            if (Action < 2) {
                What = "restart";
                // The model moves first, because a throw from the game skips the rest of the
                // block.
                Modelled = Play.Start();
                Game.Restart();
            } else if (Action < 50) {
                What = "left";
                Modelled = Play.Left(Cell);
                Game.Press({Cell.first, Cell.second}, TCellButton::Left);
            } else if (Action < 95) {
                What = "right";
                Modelled = Play.Right(Cell);
                Game.Press({Cell.first, Cell.second}, TCellButton::Right);
            } else {
                What = "middle";
                // The model is not told: a middle press must neither fail nor change anything.
                Game.Press({Cell.first, Cell.second}, TCellButton::Middle);
            }
        } catch (const EFOpenError&) {
            // Play goes on after a failure, so what a half-finished step left is compared too.
            Failed = true;
        }
        SCOPED_TRACE("step " + std::to_string(Step) + ": " + What + " on " +
                     std::to_string(Cell.first) + "," + std::to_string(Cell.second));
        ASSERT_EQ(Failed, !Modelled);
        ASSERT_EQ(Model::Differences(Snapshot(), Play.Snapshot()), "");
    }
}

bool Scattered(TCell Cell) {
    // Cell 1,1 gives 18 and is a mine; 1,2 gives 29 and is not. Any nine neighbouring columns of a
    // row hold exactly one mine.
    return (Cell.first * 7 + Cell.second * 11) % 9 == 0;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AgainstModelTest,
    ::testing::Values(
        TModelCase{"Scattered", Scattered, ""},
        TModelCase{"ScatteredFailingCount", Scattered, "2.jpg"},
        TModelCase{"ScatteredFailingFlag", Scattered, "v.jpg"},
        TModelCase{"ScatteredFailingMine", Scattered, "m.jpg"},
        TModelCase{"FewMines",
                   [](TCell Cell) { return Cell.first % 9 == 4 && Cell.second % 5 == 2; }, ""},
        TModelCase{"FewMinesFailingZero",
                   [](TCell Cell) { return Cell.first % 9 == 4 && Cell.second % 5 == 2; }, "0.jpg"},
        TModelCase{"ManyMines", [](TCell Cell) { return (Cell.first + Cell.second) % 3 != 0; },
                   "s.jpg"}),
    [](const auto& Info) { return String(Info.param.Name); });

} // namespace
