#include "toolkit/web/Canvas.h"

#include <algorithm>

namespace toolkit_detail {

void WebBitmap::Resize(int Width, int Height) {
    Data.clear();
    Data.shrink_to_fit();
    // A resize that runs out of memory leaves a bitmap of no pixels.
    Columns = Rows = 0;
    Data.resize(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
    Columns = Width;
    Rows = Height;
}

std::unique_ptr<NativeBitmap> MakeNativeBitmap() {
    return std::make_unique<WebBitmap>();
}

void FrameBuffer::Resize(int NewWidth, int NewHeight) {
    Width = NewWidth;
    Height = NewHeight;
    Pixels.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), 0);
}

TBox FrameBuffer::DeviceBox(const TBox& Box) const {
    const TBox Device = Grid.DeviceBox(Box);
    const int Left = std::clamp(Device.Left, 0, Width);
    const int Top = std::clamp(Device.Top, 0, Height);
    return {Left, Top, std::clamp(Device.Right(), 0, Width) - Left,
            std::clamp(Device.Bottom(), 0, Height) - Top};
}

void WebCanvas::Fill(const TBox& Box, TColor Color) {
    // 0x00BBGGRR is R, G, B in the page's byte order already.
    const std::uint32_t Pixel = 0xFF000000u | Color;
    for (const TPageView::TShown& Part : View.Shown(Box)) {
        const TBox Device = Frame.DeviceBox(Part.Page);
        for (int Y = Device.Top; Y < Device.Bottom(); ++Y) {
            std::uint32_t* Row = Frame.Row(Y);
            std::fill(Row + Device.Left, Row + Device.Right(), Pixel);
        }
    }
}

void WebCanvas::DrawBitmap(const NativeBitmap& Bitmap, int Left, int Top) {
    const auto& Source = static_cast<const WebBitmap&>(Bitmap);
    for (const TPageView::TShown& Part : View.Shown({Left, Top, Source.Columns, Source.Rows}))
        DrawPart(Source, Left - Part.Band->Shift, Top - Part.Band->ClientTop + Part.Band->PageTop,
                 Frame.DeviceBox(Part.Page));
}

void WebCanvas::DrawString(const NativeFont& Font, TColor Color, int Left, int Top,
                           const String& Text) {
    const auto& Face = static_cast<const WebFont&>(Font);
    for (const TPageView::TShown& Part : View.Shown({Left, Top, 1, Face.LineHeight})) {
        const TPageBand& Band = *Part.Band;
        const int PageTop = Top - Band.ClientTop + Band.PageTop;
        const int First = std::clamp(Frame.Grid.Edge(std::max(Band.PageTop, 0)), 0, Frame.Height);
        // Frame.Height, in device pixels, lies past the page's last row.
        const int Last =
            std::clamp(Frame.Grid.Edge(std::min(Band.PageBottom, Frame.Height)), 0, Frame.Height);
        if (First >= Last)
            continue;
        miny_draw_text(Frame.Row(First), Frame.Width, Last - First,
                       Face.Css(Frame.Grid.Ratio()).c_str(), Color,
                       Frame.Grid.Edge(Left - Band.Shift),
                       Frame.Grid.Edge(PageTop + Face.Ascent) - First, Text.c_str());
    }
}

// The bitmap with its top-left corner at page pixel (Left, Top), cut to the
// device box Clip. Each of its pixels covers the device pixels from its
// edge to the next one's: it is converted once, and a row of them is copied
// to the further device rows it covers.
void WebCanvas::DrawPart(const WebBitmap& Source, int Left, int Top, const TBox& Clip) {
    const TPixelGrid& Grid = Frame.Grid;
    ColumnEdges.resize(static_cast<std::size_t>(Source.Columns) + 1);
    for (int X = 0; X <= Source.Columns; ++X)
        ColumnEdges[X] = std::clamp(Grid.Edge(Left + X), Clip.Left, Clip.Right());
    const int Start = ColumnEdges.front(), Stop = ColumnEdges.back();
    for (int Y = 0; Y < Source.Rows; ++Y) {
        const int First = std::clamp(Grid.Edge(Top + Y), Clip.Top, Clip.Bottom());
        const int End = std::clamp(Grid.Edge(Top + Y + 1), Clip.Top, Clip.Bottom());
        if (First == End || Start == Stop)
            continue;
        const std::uint32_t* From =
            Source.Data.data() + static_cast<std::size_t>(Y) * Source.Columns;
        std::uint32_t* Row = Frame.Row(First);
        for (int X = 0; X < Source.Columns; ++X)
            std::fill(Row + ColumnEdges[X], Row + ColumnEdges[X + 1], ToPage(From[X]));
        for (int Copy = First + 1; Copy < End; ++Copy)
            std::copy(Row + Start, Row + Stop, Frame.Row(Copy) + Start);
    }
}

} // namespace toolkit_detail
