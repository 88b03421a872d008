#include "tests/support/Design.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/TempFolder.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using Design::Cells;
using Design::CellSize;
constexpr int Board = Design::Board.Width;

constexpr std::uint32_t Teal = 0x008080;
// A cell's colour by the evenness of its row and column, so that each of
// its eight neighbours shows another one.
constexpr std::array<std::uint32_t, 4> CellColours{0xE01010, 0x10E010, 0x1010E0, 0xE0E010};

// The index of the colour in CellColours, -1 for teal, -2 for none of them.
int ColourIndex(std::uint32_t Pixel) {
    const auto Close = [Pixel](std::uint32_t Colour) {
        for (int Shift = 0; Shift <= 16; Shift += 8)
            if (std::abs(static_cast<int>((Pixel >> Shift) & 0xFF) -
                         static_cast<int>((Colour >> Shift) & 0xFF)) > 40)
                return false;
        return true;
    };
    if (Close(Teal))
        return -1;
    for (std::size_t I = 0; I < CellColours.size(); ++I)
        if (Close(CellColours[I]))
            return static_cast<int>(I);
    return -2;
}

int ColourOfCell(int Row, int Column) {
    return Row % 2 * 2 + Column % 2;
}

// The board of 27 × 27 pictures of 12 × 12 pixels edge to edge from the
// form's corner, each press on one noted by the cell it reached.
class ScaledBoard : public ::testing::TestWithParam<double> {
  protected:
    static void SetUpTestSuite() {
        Pictures = std::make_unique<TTempFolder>();
        for (std::size_t I = 0; I < CellColours.size(); ++I)
            WriteFlatJpeg(Pictures->File(std::to_string(I) + ".jpg"), CellSize, CellSize,
                          CellColours[I]);
        Form = new TForm(Application);
        Form->SetColor(clTeal);
        Form->SetClientSize(Board + 40, Board + 40);
        Form->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
            Reached = Outside;
        };
        for (int Row = 0; Row < Cells; ++Row)
            for (int Column = 0; Column < Cells; ++Column) {
                auto* Cell = new TImage(Form);
                Cell->SetAutoSize(false);
                Cell->SetProportional(true);
                Cell->SetBounds(Column * CellSize, Row * CellSize, CellSize, CellSize);
                Cell->SetParent(Form);
                Cell->OnMouseDown = [](TObject* Sender, TMouseButton, TShiftState, int, int) {
                    Reached = CellOf.at(Sender);
                };
                Cell->Picture()->LoadFromFile(
                    Pictures->File(std::to_string(ColourOfCell(Row, Column)) + ".jpg"));
                CellOf[Cell] = Row * Cells + Column;
            }
    }
    static void TearDownTestSuite() {
        delete Form;
        CellOf.clear();
        Pictures.reset();
    }

    static constexpr int Outside = -1; // the form's own handler ran
    static constexpr int None = -2;    // no handler ran

    // The cell a left press on device pixel (X, Y) reached, Outside or None.
    static int PressAt(double Ratio, int X, int Y) {
        Reached = None;
        Testing::PressDevicePixel(Form, Ratio, X, Y, Testing::TPressButton::Left);
        return Reached;
    }

    static std::unique_ptr<TTempFolder> Pictures;
    static TForm* Form;
    static std::unordered_map<const TObject*, int> CellOf;
    static int Reached;
};

std::unique_ptr<TTempFolder> ScaledBoard::Pictures;
TForm* ScaledBoard::Form = nullptr;
std::unordered_map<const TObject*, int> ScaledBoard::CellOf;
int ScaledBoard::Reached = ScaledBoard::None;

TEST_P(ScaledBoard, EveryDevicePixelShowsOneCellAndAPressOnItReachesThatCell) {
    const double Ratio = GetParam();
    if (!Testing::DrawsAtRatio(Ratio))
        GTEST_SKIP() << "the system scales the window as a whole";
    const TPixels Shot = Testing::GrabAtRatio(Form, Ratio);
    const auto Colour = [&Shot](int X, int Y) {
        return ColourIndex(Shot.Data[static_cast<std::size_t>(Y) * Shot.Width + X] & 0xFFFFFF);
    };
    // The board's device pixels: those drawn from the corner on.
    int Extent = 0;
    while (Extent < Shot.Width && Colour(Extent, 0) >= 0)
        ++Extent;
    ASSERT_LT(std::abs(Extent - Board * Ratio), 1) << "the board is " << Extent << " wide";
    ASSERT_LT(Extent, Shot.Height);

    // The cell's row and column of each device row and column, found by
    // presses along the middle of the first cells, then along the board's
    // last device row and column.
    const int Middle = static_cast<int>(CellSize / 2 * Ratio);
    std::vector<int> RowOf(Extent), ColumnOf(Extent);
    for (int At = 0; At < Extent; ++At) {
        const int Across = PressAt(Ratio, At, Middle);
        const int Down = PressAt(Ratio, Middle, At);
        ASSERT_GE(Across, 0) << "device column " << At;
        ASSERT_GE(Down, 0) << "device row " << At;
        ASSERT_EQ(Across / Cells, 0) << "device column " << At;
        ASSERT_EQ(Down % Cells, 0) << "device row " << At;
        ColumnOf[At] = Across % Cells;
        RowOf[At] = Down / Cells;
        ASSERT_EQ(PressAt(Ratio, At, Extent - 1), (Cells - 1) * Cells + ColumnOf[At])
            << "device column " << At << " of the last row";
        ASSERT_EQ(PressAt(Ratio, Extent - 1, At), RowOf[At] * Cells + Cells - 1)
            << "device row " << At << " of the last column";
    }
    // Each cell takes one run of device pixels, as long as its design's
    // pixels are to within one.
    for (const std::vector<int>* Axis : {&ColumnOf, &RowOf}) {
        int Start = 0;
        for (int Cell = 0; Cell < Cells; ++Cell) {
            int End = Start;
            while (End < Extent && (*Axis)[End] == Cell)
                ++End;
            EXPECT_LT(std::abs(End - Start - CellSize * Ratio), 1)
                << "cell " << Cell << " covers device pixels " << Start << " to " << End;
            Start = End;
        }
        ASSERT_EQ(Start, Extent) << "the cells do not follow on in order";
    }
    // Every device pixel shows the cell that a press on it reaches.
    for (int Y = 0; Y < Extent; ++Y)
        for (int X = 0; X < Extent; ++X)
            ASSERT_EQ(Colour(X, Y), ColourOfCell(RowOf[Y], ColumnOf[X]))
                << "device pixel " << X << "," << Y << " of cell " << RowOf[Y] << ","
                << ColumnOf[X];
    // Just beyond the board: the background, and a press reaches no cell.
    for (int At = 0; At <= Extent; At += Extent / 8) {
        EXPECT_EQ(Colour(Extent, At), -1) << "device pixel " << Extent << "," << At;
        EXPECT_EQ(Colour(At, Extent), -1) << "device pixel " << At << "," << Extent;
        EXPECT_EQ(PressAt(Ratio, Extent, At), Outside) << "device pixel " << Extent << "," << At;
        EXPECT_EQ(PressAt(Ratio, At, Extent), Outside) << "device pixel " << At << "," << Extent;
    }
}

std::vector<double> Ratios() {
    std::vector<double> All;
    for (int Hundredths = 100; Hundredths <= 300; Hundredths += 5)
        All.push_back(Hundredths / 100.0);
    return All;
}

INSTANTIATE_TEST_SUITE_P(DeviceRatios, ScaledBoard, ::testing::ValuesIn(Ratios()),
                         [](const ::testing::TestParamInfo<double>& Info) {
                             return "Ratio" + std::to_string(std::lround(Info.param * 100));
                         });

} // namespace
