#pragma once

// Where the page shows a form's client area: as it is, or on a viewport
// too narrow for the design in three bands of rows, the middle one showing
// the rows of the controls beside the board moved beneath it.

#include "toolkit/Box.h"
#include "toolkit/ScaleChoice.h"

#include <array>
#include <vector>

namespace toolkit_detail {

// Page rows [PageTop, PageBottom) show the client area's rows from
// ClientTop on, each page column x its client column x + Shift, those from
// ClientLeft to ClientRight alone; in client-area pixels.
struct TPageBand {
    int PageTop, PageBottom, ClientTop, Shift, ClientLeft, ClientRight;
};

class TPageView {
  public:
    // The client area as it is.
    TPageView();
    // The side part of Placement beneath the rest.
    explicit TPageView(const TNarrowPlacement& Placement);

    // The parts of a client-area box as the page shows them: each band's
    // page box, with the band.
    struct TShown {
        TBox Page;
        const TPageBand* Band;
    };
    // Held in place, as every paint asks for each cell's.
    struct TParts {
        std::array<TShown, 3> Held;
        std::size_t Count = 0;
        const TShown* begin() const { return Held.data(); }
        const TShown* end() const { return Held.data() + Count; }
        bool empty() const { return Count == 0; }
        const TShown& front() const { return Held.front(); }
    };
    TParts Shown(const TBox& Client) const;
    // The client-area pixel the page's pixel shows; false for none.
    bool ClientAt(int PageX, int PageY, int& X, int& Y) const;
    // Where a control whose box lies in one band stands on the page.
    TBox PagePlace(const TBox& Client) const;
    // The client area's width that the page's width shows.
    int ClientWidth(int PageWidth) const;

  private:
    std::vector<TPageBand> Bands; // top to bottom, covering every page row; 3 at most
};

} // namespace toolkit_detail
