#pragma once

#include "toolkit/Control.h"

// Opens the covered free cell and, through its sides, the whole region of
// covered free cells joined to it.
void OpenCell(int Row, int Column);

// What a press of Button on the cell image Sender does.
void CellPress(TObject* Sender, TMouseButton Button);
