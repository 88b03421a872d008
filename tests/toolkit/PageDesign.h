#pragma once

// The main window's design as the page lays it out: the part of the client
// area that has to show, and its controls moved beneath the board on a
// viewport too narrow for it.

#include "tests/support/Design.h"
#include "toolkit/ScaleChoice.h"

inline constexpr toolkit_detail::TDesignExtent DesignExtent{Design::Width, Design::Height};

inline constexpr toolkit_detail::TNarrowPlacement Beneath{
    Design::Controls.Left,
    Design::Controls.Top,
    Design::Controls.Width,
    Design::Controls.Height,
    Design::ControlsBeneath.Left,
    Design::ControlsBeneath.Top,
    {Design::Board.Width, Design::ControlsBeneath.Top + Design::Controls.Height}};
