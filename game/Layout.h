#pragma once

#include "game/Board.h"

#include <string_view>

// A mine layout: line r describes row r, its character c column c; "1"
// marks a mine, anything else a free cell.
using TLayout = std::array<std::string_view, BoardSize>;

// The built-in layout, as printed by tools/make-layout.
extern const TLayout MineLayout;

// Whether character Column of line Row (both from 1) is "1"; a character
// past the end of its line is a free cell.
bool LayoutHasMine(const TLayout& Layout, int Row, int Column);
