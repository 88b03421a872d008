#pragma once

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

// Whether the red, green and blue of Actual each lie within Tolerance of
// Expected's; the top byte of either is not looked at.
testing::AssertionResult Near(std::uint32_t Actual, std::uint32_t Expected, int Tolerance = 12);

// Whether red, green and blue are each below 0x90, as the default button's
// frame and the dots of a focus rectangle are drawn on a grey face.
bool Dark(std::uint32_t Colour);

// Whether the pixels Colour(X) of a row, for X from First to before End,
// run along a dotted focus rectangle: they go from dark to light and back
// 16 times or more.
bool Dotted(const std::function<std::uint32_t(int X)>& Colour, int First, int End);
