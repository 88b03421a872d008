#pragma once

#include <cstdint>

#include <gtest/gtest.h>

// Whether the red, green and blue of Actual each lie within Tolerance of
// Expected's; the top byte of either is not looked at.
testing::AssertionResult Near(std::uint32_t Actual, std::uint32_t Expected, int Tolerance = 12);
