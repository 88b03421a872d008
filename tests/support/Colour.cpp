/*
 * Compares 0xRRGGBB values channel by channel, so that a test can allow for small differences in
 * shade; Dotted builds on Dark to recognise a row that keeps alternating.
 */
#include "tests/support/Colour.h"

#include <cstdlib>

testing::AssertionResult Near(std::uint32_t Actual, std::uint32_t Expected, int Tolerance) {
    for (int Shift : {0, 8, 16})
        if (std::abs(static_cast<int>(Actual >> Shift & 0xFF) -
                     static_cast<int>(Expected >> Shift & 0xFF)) > Tolerance)
            return testing::AssertionFailure() << std::hex << "got 0x" << Actual << ", expected 0x"
                                               << Expected << " within " << std::dec << Tolerance;
    return testing::AssertionSuccess();
}

bool Dark(std::uint32_t Colour) {
    return (Colour >> 16 & 0xFF) < 0x90 && (Colour >> 8 & 0xFF) < 0x90 && (Colour & 0xFF) < 0x90;
}

bool Dotted(const std::function<std::uint32_t(int X)>& Colour, int First, int End) {
    int Turns = 0;
    // Each pixel is compared with its right neighbour, so the last X asked for is End - 1, and a
    // row needs at least 17 pixels to reach 16 turns.
    for (int X = First; X + 1 < End; ++X)
        Turns += Dark(Colour(X)) != Dark(Colour(X + 1));
    return Turns >= 16;
}
