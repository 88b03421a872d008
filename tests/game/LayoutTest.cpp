/*
 * Checks what LayoutHasMine answers for single cells of small layouts, including cells that the
 * text does not reach. Each case passes through LayoutOf before its answer is compared with the
 * expected flag.
 */
#include "GameFixture.h"

#include "game/Layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TLayoutCase {
    std::vector<std::string> Lines;
    int Row;
    int Column;
    bool Mine;
};

void PrintTo(const TLayoutCase& Case, std::ostream* Out) {
    *Out << "{";
    // A bar goes before each line but the first, so {"000", "001"} at 2, 3 prints as {000|001} 2
    // 3.
    for (std::size_t I = 0; I < Case.Lines.size(); ++I)
        *Out << (I ? "|" : "") << Case.Lines[I];
    *Out << "} " << Case.Row << " " << Case.Column;
}

class LayoutHasMineTest : public ::testing::TestWithParam<TLayoutCase> {};

// LayoutOf fills only the leading entries, so a line that a case leaves out is tested as a default
// entry of TLayout.
TEST_P(LayoutHasMineTest, ReadsOnlyAOneAsMineAndMissingCellsAsFree) {
    const TLayoutCase& Case = GetParam();
    EXPECT_EQ(LayoutHasMine(LayoutOf(Case.Lines), Case.Row, Case.Column), Case.Mine);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, LayoutHasMineTest,
    ::testing::Values(TLayoutCase{{"1"}, 1, 1, true}, TLayoutCase{{"0"}, 1, 1, false},
                      // character c of line r, both from 1
                      TLayoutCase{{"000", "001"}, 2, 3, true},
                      TLayoutCase{{"000", "001"}, 2, 2, false},
                      TLayoutCase{{"010", "000"}, 2, 2, false},
                      // anything but '1' is free
                      TLayoutCase{{"2 x"}, 1, 1, false}, TLayoutCase{{"2 x"}, 1, 2, false},
                      // past the end of a line, an empty line, no line at all
                      TLayoutCase{{"11"}, 1, 3, false}, TLayoutCase{{"11", ""}, 2, 1, false},
                      TLayoutCase{{"11"}, 2, 1, false}, TLayoutCase{{}, 27, 27, false}));

} // namespace
