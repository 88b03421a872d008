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
