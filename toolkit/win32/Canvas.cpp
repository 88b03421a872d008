/*
 * Paints through GDI into a device context that the canvas borrows and never frees. A bitmap here
 * is plain memory, written through Pixels() and handed to GDI by DrawBitmap without a GDI bitmap
 * between. The off-screen context stands apart: Reserve reuses or regrows it, and Free undoes it
 * before each regrowth and at the end.
 */
#include "toolkit/win32/Canvas.h"

#include <algorithm>

namespace toolkit_detail {

namespace {

// Pixels kept for SetDIBitsToDevice.
class Win32Bitmap : public NativeBitmap {
  public:
    void Resize(int NewWidth, int NewHeight) override {
        Data.clear();
        Data.shrink_to_fit();
        // A resize that runs out of memory leaves a bitmap of no pixels.
        Columns = Rows = 0;
        // Widened before multiplying: 50000 × 50000 would overflow an int. Every pixel starts at
        // zero, as nothing is carried over.
        Data.resize(static_cast<std::size_t>(NewWidth) * static_cast<std::size_t>(NewHeight));
        Columns = NewWidth;
        Rows = NewHeight;
    }
    std::uint32_t* Pixels() override { return Data.data(); }
    int Width() const override { return Columns; }
    int Height() const override { return Rows; }

    std::vector<std::uint32_t> Data; // 0xFFRRGGBB: the bytes B, G, R, unused of a 32-bit DIB
    int Columns = 0;
    int Rows = 0;
};

} // namespace

Win32Canvas::Win32Canvas(HDC Context) : Context(Context) {
    SetBkMode(Context, TRANSPARENT);
    SetTextAlign(Context, TA_TOP | TA_LEFT | TA_NOUPDATECP);
}

void Win32Canvas::Fill(const TBox& Box, TColor Color) {
    // FillRect leaves out the right and bottom edges: from 10 to 15 it fills columns 10 to 14.
    const RECT Area{Box.Left, Box.Top, Box.Right(), Box.Bottom()};
    SetDCBrushColor(Context, RGB(ColorRed(Color), ColorGreen(Color), ColorBlue(Color)));
    FillRect(Context, &Area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Win32Canvas::DrawBitmap(const NativeBitmap& Bitmap, int Left, int Top) {
    const auto& Pixels = static_cast<const Win32Bitmap&>(Bitmap);
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof Info.bmiHeader;
    Info.bmiHeader.biWidth = Pixels.Columns;
    Info.bmiHeader.biHeight = -Pixels.Rows; // rows from the top
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so Data goes as it lies.
    SetDIBitsToDevice(Context, Left, Top, static_cast<DWORD>(Pixels.Columns),
                      static_cast<DWORD>(Pixels.Rows), 0, 0, 0, static_cast<UINT>(Pixels.Rows),
                      Pixels.Data.data(), &Info, DIB_RGB_COLORS);
}

void Win32Canvas::DrawString(const NativeFont& Font, TColor Color, int Left, int Top,
                             const String& Text) {
    const std::wstring Wide = Utf16(Text);
    const HGDIOBJ Previous = SelectObject(Context, static_cast<const Win32Font&>(Font).Font);
    SetTextColor(Context, RGB(ColorRed(Color), ColorGreen(Color), ColorBlue(Color)));
    ExtTextOutW(Context, Left, Top, 0, nullptr, Wide.c_str(), static_cast<UINT>(Wide.size()),
                nullptr);
    SelectObject(Context, Previous);
}

HDC OffScreen::Reserve(int Width, int Height) {
    if (Context && Width <= Columns && Height <= Rows)
        return Context;
    // Neither side shrinks: 800 × 600 asked for 400 × 900 becomes 800 × 900. Taken before Free,
    // which zeroes both.
    const int NewColumns = std::max(Width, Columns);
    const int NewRows = std::max(Height, Rows);
    Free();
    const HDC Screen = GetDC(nullptr);
    Context = CreateCompatibleDC(Screen);
    // Made compatible with the screen, since a new memory context holds a monochrome bitmap.
    Bitmap = CreateCompatibleBitmap(Screen, NewColumns, NewRows);
    ReleaseDC(nullptr, Screen);
    // Either may have failed alone; Free copes with both, and the next call tries again.
    if (!Context || !Bitmap) {
        Free();
        return nullptr;
    }
    Previous = SelectObject(Context, Bitmap);
    Columns = NewColumns;
    Rows = NewRows;
    return Context;
}

void OffScreen::Free() {
    // A bitmap still selected into a context cannot be deleted, so the first one goes back before.
    if (Context && Previous)
        SelectObject(Context, Previous);
    if (Bitmap)
        DeleteObject(Bitmap);
    if (Context)
        DeleteDC(Context);
    Context = nullptr;
    Bitmap = nullptr;
    Previous = nullptr;
    Columns = Rows = 0;
}

std::unique_ptr<NativeBitmap> MakeNativeBitmap() {
    return std::make_unique<Win32Bitmap>();
}

} // namespace toolkit_detail
