#pragma once

namespace toolkit_detail {

// A rectangle on a window's client area: a control's bounds, a paint's
// area.
struct TBox {
    int Left = 0, Top = 0, Width = 0, Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool Intersects(const TBox& Other) const {
        return !Empty() && !Other.Empty() && Left < Other.Right() && Other.Left < Right() &&
               Top < Other.Bottom() && Other.Top < Bottom();
    }
    bool Contains(const TBox& Other) const {
        return Other.Left >= Left && Other.Top >= Top && Other.Right() <= Right() &&
               Other.Bottom() <= Bottom();
    }
};

} // namespace toolkit_detail
