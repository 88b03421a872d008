// The built-in mine layout: a free outer ring around a version-2 QR code
// symbol whose dark modules are the mines, so that the won board scans.

#include "Command.h"
#include "RgbPicture.h"
#include "WonMessage.h"
#include "game/Layout.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

// The symbol's 25 modules and one free cell on either side.
constexpr int LayoutSize = 27;
constexpr int SymbolSize = 25; // version 2: 17 + 4 × 2 modules

// Built on the first call and kept. As a vector of strings it can be compared directly with the
// lines a command printed.
const std::vector<String>& Layout() {
    static const std::vector<String> Lines(MineLayout.begin(), MineLayout.end());
    return Lines;
}

// Module (Row, Column) of the symbol, both from 0, read from the inner
// block of the layout.
bool Dark(int Row, int Column) {
    // The + 1 steps over the free ring. A line or character that is missing makes at() throw, so
    // the tests check the number of lines first.
    return Layout().at(Row + 1).at(Column + 1) == '1';
}

// A line break at the end adds no empty line: "01\n10\n" gives two lines.
std::vector<String> SplitLines(const String& Text) {
    std::vector<String> Lines;
    std::istringstream Stream(Text);
    for (String Line; std::getline(Stream, Line);)
        Lines.push_back(Line);
    return Lines;
}

// Arguments reaches the shell as given, so a caller must quote a text with spaces through
// ShellWord.
String MakeLayout(const String& Arguments) {
    return ShellWord(String(MINY_SOURCE_DIR) + "/tools/make-layout") + " " + Arguments;
}

// The layout as a picture: Scale pixels a module, Quiet modules of white
// around the board.
TRgbPicture Render(const std::vector<String>& Lines, int Scale, int Quiet) {
    // At scale 8 with 4 quiet modules this is (27 + 8) × 8 = 280 pixels.
    const int Side = (LayoutSize + 2 * Quiet) * Scale;
    TRgbPicture Picture(Side, Side, 255);
    // The picture starts out white, so only the dark modules have to be pasted.
    const TRgbPicture Module(Scale, Scale, 0);
    for (int Row = 0; Row < LayoutSize; ++Row)
        for (int Column = 0; Column < LayoutSize; ++Column)
            if (Lines.at(Row).at(Column) == '1')
                Picture.Paste(Module, (Column + Quiet) * Scale, (Row + Quiet) * Scale);
    return Picture;
}

// The modules as bits, the first the most significant.
int ReadBits(std::initializer_list<std::pair<int, int>> Modules) {
    int Bits = 0;
    // Each module shifts the earlier ones up: dark, light, dark gives 0b101.
    for (auto [Row, Column] : Modules)
        Bits = Bits << 1 | (Dark(Row, Column) ? 1 : 0);
    return Bits;
}

// The 15 format bits of each copy, still masked.
int TopLeftFormatBits() {
    // Runs along row 8 and then up column 8. (8, 6) and (6, 8) are left out because they belong to
    // the timing patterns.
    return ReadBits({{8, 0},
                     {8, 1},
                     {8, 2},
                     {8, 3},
                     {8, 4},
                     {8, 5},
                     {8, 7},
                     {8, 8},
                     {7, 8},
                     {5, 8},
                     {4, 8},
                     {3, 8},
                     {2, 8},
                     {1, 8},
                     {0, 8}});
}

int SplitFormatBits() {
    // Seven modules up column 8 from the bottom edge, then eight along row 8 to the right edge.
    // (17, 8) is not among them: it is the dark module, which has its own check.
    return ReadBits({{24, 8},
                     {23, 8},
                     {22, 8},
                     {21, 8},
                     {20, 8},
                     {19, 8},
                     {18, 8},
                     {8, 17},
                     {8, 18},
                     {8, 19},
                     {8, 20},
                     {8, 21},
                     {8, 22},
                     {8, 23},
                     {8, 24}});
}

// XOR with the same value sets and removes the mask, so applying it to the bits read gives the
// plain word.
constexpr int FormatMask = 0b101010000010010;

// The BCH(15,5) word that the format information holds for its 5 data bits.
int FormatCodeword(int Data) {
    // Long division without carries: each set bit from 14 down to 10 is cancelled by the
    // generator, which leaves a remainder of at most 10 bits. For Data 1, 0b10000000000 becomes
    // 0b100110111, and the word is 0b10100110111.
    int Remainder = Data << 10;
    for (int Bit = 14; Bit >= 10; --Bit)
        if (Remainder & (1 << Bit))
            Remainder ^= 0b10100110111 << (Bit - 10);
    return Data << 10 | Remainder;
}

} // namespace

TEST(BuiltInLayout, IsTwentySevenFullLinesOfZerosAndOnes) {
    ASSERT_EQ(Layout().size(), size_t{LayoutSize});
    for (size_t Row = 0; Row < Layout().size(); ++Row) {
        const String& Line = Layout()[Row];
        EXPECT_EQ(Line.size(), size_t{LayoutSize}) << "line " << Row + 1;
        EXPECT_EQ(Line.find_first_not_of("01"), String::npos) << "line " << Row + 1 << ": " << Line;
    }
}

TEST(BuiltInLayout, KeepsTheOuterRingFree) {
    ASSERT_EQ(Layout().size(), size_t{LayoutSize});
    EXPECT_EQ(Layout().front(), String(LayoutSize, '0'));
    EXPECT_EQ(Layout().back(), String(LayoutSize, '0'));
    for (const String& Line : Layout()) {
        // Must stop the test on a wrong length, since front() and back() are undefined on an empty
        // line.
        ASSERT_EQ(Line.size(), size_t{LayoutSize});
        EXPECT_EQ(Line.front(), '0');
        EXPECT_EQ(Line.back(), '0');
    }
}

// The fixed patterns of a version-2 symbol sit exactly where a 25 × 25
// symbol filling the inner block puts them.
TEST(BuiltInLayout, InnerBlockHasTheFixedPatternsOfAVersionTwoSymbol) {
    ASSERT_EQ(Layout().size(), size_t{LayoutSize});
    // The corners (0, 0), (0, 18) and (18, 0); the lower right one has no finder.
    const std::pair<int, int> Finders[] = {{0, 0}, {0, SymbolSize - 7}, {SymbolSize - 7, 0}};
    for (auto [Top, Left] : Finders)
        for (int Row = -1; Row <= 7; ++Row)
            for (int Column = -1; Column <= 7; ++Column) {
                // The -1 to 7 window takes in the separator, which on the outer sides would lie
                // beyond the symbol.
                if (Top + Row < 0 || Top + Row >= SymbolSize || Left + Column < 0 ||
                    Left + Column >= SymbolSize)
                    continue;
                // Rings around the centre module: dark, light, dark, dark, then
                // the light separator.
                const int Ring = std::max(std::abs(Row - 3), std::abs(Column - 3));
                // Ring is the larger of the two distances from the centre (3, 3): module (0, 0)
                // has 3 and is dark, (1, 4) has 2 and is light.
                EXPECT_EQ(Dark(Top + Row, Left + Column), Ring != 2 && Ring != 4)
                    << "finder at " << Top << "," << Left << " module " << Row << "," << Column;
            }
    // Between the finders the timing patterns alternate from 8 to 16, dark on even positions.
    for (int I = 8; I < SymbolSize - 8; ++I) {
        EXPECT_EQ(Dark(6, I), I % 2 == 0) << "timing row, column " << I;
        EXPECT_EQ(Dark(I, 6), I % 2 == 0) << "timing column, row " << I;
    }
    // The alignment pattern is 5 × 5 around (18, 18), with only the ring at distance 1 light.
    for (int Row = -2; Row <= 2; ++Row)
        for (int Column = -2; Column <= 2; ++Column)
            EXPECT_EQ(Dark(18 + Row, 18 + Column), std::max(std::abs(Row), std::abs(Column)) != 1)
                << "alignment module " << Row << "," << Column;
    EXPECT_TRUE(Dark(4 * 2 + 9, 8)) << "the dark module beside the lower finder";
}

TEST(BuiltInLayout, FormatInformationIsValidAndGivesLevelM) {
    ASSERT_EQ(Layout().size(), size_t{LayoutSize});
    const int Format = TopLeftFormatBits() ^ FormatMask;
    EXPECT_EQ(SplitFormatBits() ^ FormatMask, Format) << "the two copies differ";
    // Encoding the upper 5 bits again must give the same 10 check bits, so a single wrong module
    // is noticed.
    EXPECT_EQ(FormatCodeword(Format >> 10), Format) << "not a format codeword";
    EXPECT_EQ(Format >> 13, 0b00) << "error correction level bits (00 is M)";
    // The lower three data bits name the mask pattern. Any of the eight is valid, so the number is
    // recorded and not checked.
    RecordProperty("mask", Format >> 10 & 0b111);
}

TEST(BuiltInLayout, ScansAsTheWonMessage) {
    ASSERT_EQ(Layout().size(), size_t{LayoutSize});
    const TTempFolder Folder;
    const String File = Folder.File("layout.ppm");
    WritePpm(Render(Layout(), 8, 4), File);
    // Equality also means that exactly one symbol was found, as each one adds its own line.
    EXPECT_EQ(ScanCodes(File), WonMessage + "\n");
}

TEST(BuiltInLayout, EqualsWhatMakeLayoutPrintsForTheWonMessage) {
    const TCommandResult Result = RunCommand(MakeLayout(ShellWord(WonMessage)));
    ASSERT_EQ(Result.ExitStatus, 0);
    EXPECT_EQ(SplitLines(Result.Output), Layout());
}

TEST(MakeLayout, FailsWithoutOutputWhenItCannotMakeAVersionTwoSymbol) {
    // Serves as the whole PATH in the last case, so that qrencode cannot be found; the interpreter
    // is therefore named through MINY_PYTHON3.
    const TTempFolder EmptyPath;
    const struct {
        const char* Why;
        String Command;
    } Cases[] = {
        // 27 bytes: one more than version 2 holds at level M.
        {"text too long", MakeLayout(ShellWord(String(27, 'x')))},
        {"no text", MakeLayout("''")},
        {"qrencode missing", "env PATH=" + ShellWord(EmptyPath.Path().string()) + " " +
                                 ShellWord(MINY_PYTHON3) + " " + MakeLayout("MINY")},
    };
    for (const auto& Case : Cases) {
        const TCommandResult Result = RunCommand(Case.Command + " 2>/dev/null");
        EXPECT_NE(Result.ExitStatus, 0) << Case.Why;
        EXPECT_EQ(Result.Output, "") << Case.Why;
    }
}

TEST(MakeLayout, FillsTheInnerBlockForTheLongestTextThatFits) {
    // The other side of the limit tested above: 26 bytes fit, 27 do not.
    const TCommandResult Result = RunCommand(MakeLayout(ShellWord(String(26, 'x'))));
    ASSERT_EQ(Result.ExitStatus, 0);
    const std::vector<String> Printed = SplitLines(Result.Output);
    // Checked before Render, which reads 27 lines and throws if one is missing.
    ASSERT_EQ(Printed.size(), size_t{LayoutSize});
    const TTempFolder Folder;
    const String File = Folder.File("longest.ppm");
    WritePpm(Render(Printed, 8, 4), File);
    EXPECT_EQ(ScanCodes(File), String(26, 'x') + "\n");
}
