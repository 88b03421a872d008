#include "toolkit/Errors.h"
#include "toolkit/win32/Win32Native.h"

#include <algorithm>

namespace toolkit_detail {

namespace {

// The device context that measures text: the screen's, kept for the
// program's life.
HDC MeasuringContext() {
    static const HDC Context = CreateCompatibleDC(nullptr);
    return Context;
}

// Selects Font into the measuring context for the scope.
class Selected {
  public:
    explicit Selected(HFONT Font) : Previous(SelectObject(MeasuringContext(), Font)) {}
    ~Selected() { SelectObject(MeasuringContext(), Previous); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HGDIOBJ Previous;
};

} // namespace

int Win32Font::TextWidth(const String& Text) const {
    const std::wstring Wide = Utf16(Text);
    const Selected Using(Font);
    SIZE Size{};
    GetTextExtentPoint32W(MeasuringContext(), Wide.c_str(), static_cast<int>(Wide.size()), &Size);
    return Size.cx;
}

bool Win32Font::GlyphInk(char32_t Character, TGlyphInk& Ink) const {
    if (Character > 0xFFFF)
        return false;
    const Selected Using(Font);
    const MAT2 Identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS Box{};
    if (GetGlyphOutlineW(MeasuringContext(), static_cast<UINT>(Character), GGO_METRICS, &Box, 0,
                         nullptr, &Identity) == GDI_ERROR)
        return false;
    const int Left = Box.gmptGlyphOrigin.x;
    const int Above = Box.gmptGlyphOrigin.y; // from the baseline up to the glyph's top
    Ink = {Left, Left + static_cast<int>(Box.gmBlackBoxX), Above,
           static_cast<int>(Box.gmBlackBoxY) - Above, Box.gmCellIncX};
    return true;
}

std::unique_ptr<NativeFont> MakeNativeFont(const TFont& Font) {
    // A negative height is the characters' height, a positive one the
    // character cell's, as GDI itself reads it.
    const HFONT Made =
        CreateFontW(Font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, Utf16(Font.Name).c_str());
    if (!Made)
        throw Exception("Cannot make the font " + Font.Name + ". " +
                        SystemErrorText(GetLastError()));
    auto Result = std::make_unique<Win32Font>(Made);
    const Selected Using(Made);
    TEXTMETRICW Metrics{};
    GetTextMetricsW(MeasuringContext(), &Metrics);
    Result->LineHeight = Metrics.tmHeight;
    Result->Ascent = Metrics.tmAscent;
    return Result;
}

} // namespace toolkit_detail
