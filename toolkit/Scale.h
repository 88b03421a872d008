#pragma once

// How the program's windows are scaled on a dense screen: as a whole, by
// the largest device-pixel ratio, not above the desktop's own, at which
// the design is seen whole. A ratio the user sets for the toolkit's
// platform is kept as it is.

// The area from the top-left corner of the main form's client area that
// its design needs to be seen whole; before Application->Initialize.
void SetDesignExtent(int Width, int Height);
