#pragma once

// The canvas a form's window paints on, and the off-screen bitmap it paints
// through.

#include "toolkit/win32/Win32Native.h"

namespace toolkit_detail {

// Draws with GDI into a device context.
class Win32Canvas final : public Canvas {
  public:
    explicit Win32Canvas(HDC Context);

    void Fill(const TBox& Box, TColor Color) override;
    void DrawBitmap(const NativeBitmap& Bitmap, int Left, int Top) override;
    void DrawString(const NativeFont& Font, TColor Color, int Left, int Top,
                    const String& Text) override;

  private:
    HDC Context;
};

// A memory device context with a bitmap selected that is compatible with
// the screen, kept from paint to paint and made again only to grow; both
// are freed with it.
class OffScreen {
  public:
    OffScreen() = default;
    ~OffScreen() { Free(); }
    OffScreen(const OffScreen&) = delete;
    OffScreen& operator=(const OffScreen&) = delete;

    // The context, its bitmap at least Width × Height; null where the
    // system has no memory for them.
    HDC Reserve(int Width, int Height);

  private:
    void Free();

    HDC Context = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ Previous = nullptr;
    int Columns = 0, Rows = 0;
};

} // namespace toolkit_detail
