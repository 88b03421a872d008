#pragma once

#include "toolkit/Strings.h"

// Whether the layout puts a mine on the cell: character Column of line Row
// (both from 1) is "1". A line or character the layout lacks is a free cell.
bool LayoutHasMine(const TStrings& Layout, int Row, int Column);
