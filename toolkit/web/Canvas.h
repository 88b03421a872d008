#pragma once

// The pixels of the page's back end: the bitmaps pictures are drawn from,
// the frame buffer of device pixels behind a form's canvas, and the canvas
// that paints the client area into that buffer as the page's view shows it.

#include "toolkit/web/PageView.h"
#include "toolkit/web/WebNative.h"

#include <vector>

namespace toolkit_detail {

// 0xFFRRGGBB to the page's byte order R, G, B, A, and back.
inline std::uint32_t ToPage(std::uint32_t Pixel) {
    return 0xFF000000u | ((Pixel & 0xFFu) << 16) | (Pixel & 0xFF00u) | ((Pixel >> 16) & 0xFFu);
}

class WebBitmap : public NativeBitmap {
  public:
    void Resize(int Width, int Height) override;
    std::uint32_t* Pixels() override { return Data.data(); }
    int Width() const override { return Columns; }
    int Height() const override { return Rows; }

    std::vector<std::uint32_t> Data; // 0xFFRRGGBB, Columns to a row
    int Columns = 0, Rows = 0;
};

// The frame buffer of a form's canvas, in device pixels in the page's byte
// order; each client-area pixel covers the whole device pixels Grid gives it.
class FrameBuffer {
  public:
    explicit FrameBuffer(double Ratio) : Grid(Ratio) {}

    void Resize(int NewWidth, int NewHeight);
    // The device rectangle of a client-area box, within the buffer.
    TBox DeviceBox(const TBox& Box) const;
    std::uint32_t* Row(int Y) { return Pixels.data() + static_cast<std::size_t>(Y) * Width; }

    TPixelGrid Grid;
    std::vector<std::uint32_t> Pixels;
    int Width = 0, Height = 0;
};

// Draws the client area as the view shows it on the page.
class WebCanvas final : public Canvas {
  public:
    WebCanvas(FrameBuffer& Frame, const TPageView& View) : Frame(Frame), View(View) {}

    void Fill(const TBox& Box, TColor Color) override;
    void DrawBitmap(const NativeBitmap& Bitmap, int Left, int Top) override;
    // The text in each band its origin lies across, within the band's rows.
    void DrawString(const NativeFont& Font, TColor Color, int Left, int Top,
                    const String& Text) override;

  private:
    void DrawPart(const WebBitmap& Source, int Left, int Top, const TBox& Clip);

    FrameBuffer& Frame;
    const TPageView& View;
    std::vector<int> ColumnEdges; // per column of a bitmap drawn and its end, its device column
};

} // namespace toolkit_detail
