#include "toolkit/web/PageView.h"

#include <algorithm>

namespace toolkit_detail {

namespace {

// Beyond any client area or page, either way.
constexpr int Far = 1 << 28;

} // namespace

TPageView::TPageView() : Bands{{-Far, Far, -Far, 0, -Far, Far}} {}

// Above and below the side's rows the client area as it is, left of the
// side; in them the side's rows, moved left onto the page.
TPageView::TPageView(const TNarrowPlacement& Placement) {
    const int Bottom = Placement.Top + Placement.SideHeight;
    const int Shift = Placement.SideLeft - Placement.Left;
    Bands = {{-Far, Placement.Top, -Far, 0, -Far, Placement.SideLeft},
             {Placement.Top, Bottom, Placement.SideTop, Shift, -Far, Far},
             {Bottom, Far, Bottom, 0, -Far, Placement.SideLeft}};
}

TPageView::TParts TPageView::Shown(const TBox& Client) const {
    TParts Parts;
    for (const TPageBand& Band : Bands) {
        // The band's client rows, as far as the box reaches.
        const int RowShift = Band.ClientTop - Band.PageTop;
        const int Top = std::max(Client.Top, Band.PageTop + RowShift);
        const int Bottom = std::min(Client.Bottom(), Band.PageBottom + RowShift);
        const int Left = std::max(Client.Left, Band.ClientLeft);
        const int Right = std::min(Client.Right(), Band.ClientRight);
        if (Top >= Bottom || Left >= Right)
            continue;
        Parts.Held[Parts.Count++] = {
            {Left - Band.Shift, Top - RowShift, Right - Left, Bottom - Top}, &Band};
    }
    return Parts;
}

bool TPageView::ClientAt(int PageX, int PageY, int& X, int& Y) const {
    for (const TPageBand& Band : Bands)
        if (PageY >= Band.PageTop && PageY < Band.PageBottom) {
            X = PageX + Band.Shift;
            Y = PageY - Band.PageTop + Band.ClientTop;
            return X >= Band.ClientLeft && X < Band.ClientRight;
        }
    return false;
}

TBox TPageView::PagePlace(const TBox& Client) const {
    const TParts Parts = Shown(Client);
    if (Parts.empty())
        return Client;
    const TPageBand& Band = *Parts.front().Band;
    return {Client.Left - Band.Shift, Client.Top - Band.ClientTop + Band.PageTop, Client.Width,
            Client.Height};
}

int TPageView::ClientWidth(int PageWidth) const {
    int Width = PageWidth;
    for (const TPageBand& Band : Bands)
        Width = std::max(Width, PageWidth + Band.Shift);
    return Width;
}

} // namespace toolkit_detail
