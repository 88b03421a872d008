#include "toolkit/Label.h"

#include "toolkit/Native.h"

#include <algorithm>

using namespace toolkit_detail;

TLabel::TLabel(TComponent* Owner) : TGraphicControl(Owner) {}

void TLabel::SetCaption(const String& Value) {
    if (Value == CaptionText)
        return;
    // The text is measured at the next paint; until then the new text may
    // be wider than the old one, so the whole strip to the right repaints.
    // A run of changes before that paint (a region opened, one count each)
    // marks the same strip: the first one marks it for all.
    if (!StripMarked) {
        const int Right = Parent() ? Parent()->Native()->ClientWidth() : Left() + ShownWidth();
        const int Strip = std::max(ShownHeight(), FontFor(LabelFont).LineHeight);
        InvalidateRect(Left(), Top(), std::max(Right - Left(), ShownWidth()), Strip);
        StripMarked = Parent() && Visible();
    }
    CaptionText = Value;
    SizeStale = true;
}

void TLabel::SetFont(const TFont& Value) {
    Invalidate();
    LabelFont = Value;
    SizeStale = true;
    Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
    Invalidate();
    if (AutoSizeOn && !Value) {
        FitToText();
        Bounds.Width = TextWidth;
        Bounds.Height = TextHeight;
    }
    AutoSizeOn = Value;
    SizeStale = true;
    Invalidate();
}

void TLabel::FitToText() const {
    StripMarked = false;
    if (!SizeStale)
        return;
    SizeStale = false;
    if (!AutoSizeOn)
        return;
    const NativeFont& Font = FontFor(LabelFont);
    TextWidth = Font.TextWidth(CaptionText);
    TextHeight = Font.LineHeight;
}

int TLabel::Width() const {
    FitToText();
    return ShownWidth();
}

int TLabel::Height() const {
    FitToText();
    return ShownHeight();
}

TGraphicControl::TMargins TLabel::InkMargins() const {
    const TInkMargins& Ink = FontFor(LabelFont).Ink;
    return {Ink.Left, Ink.Top, Ink.Right, Ink.Bottom};
}

void TLabel::Paint(Canvas& Surface, std::chrono::steady_clock::time_point) {
    // Not clipped to the label: an accent may stand above its cell.
    Surface.DrawString(FontFor(LabelFont), LabelFont.Color, Surface.Area.Left, Surface.Area.Top,
                       CaptionText);
}
