#pragma once

// How the program's windows are scaled on a dense screen: as a whole, by
// the largest device-pixel ratio, not above the desktop's own, at which
// the design is seen whole. A ratio the user sets for the toolkit's
// platform is kept as it is.

// The area from the top-left corner of the main form's client area that
// its design needs to be seen whole; before Application->Initialize.
void SetDesignExtent(int Width, int Height);

// On a page too narrow for the design, the part of the main form's client
// area from (SideLeft, SideTop), SideWidth × SideHeight, is shown at
// (Left, Top) instead, beneath what is left of it, which needs RestWidth;
// the desktop keeps the design. Before Application->Initialize.
void SetNarrowPlacement(int SideLeft, int SideTop, int SideWidth, int SideHeight, int Left, int Top,
                        int RestWidth);
