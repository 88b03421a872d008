#include "toolkit/Label.h"

#include "toolkit/Native.h"

#include <QFontMetrics>

using namespace toolkit_detail;

namespace {

// Font conversions and metrics are cached per font: a label's caption
// changes far more often than its font.
struct FontInfo {
    QFont Font;
    QFontMetrics Metrics;
    TGraphicControl::TMargins Ink; // how far glyphs reach beyond the character cell
    int LineHeight;                // the character cell's height
    int Ascent;                    // from the cell's top to the baseline
};

// The reach of the glyphs a Czech text uses beyond their cells: accents
// over capitals above the ascent, tails below the descent, bearings to the
// sides.
TGraphicControl::TMargins InkOf(const QFontMetrics& Metrics) {
    TGraphicControl::TMargins Ink;
    for (const QChar Glyph : QStringLiteral(u"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýžAjgpqy|WMf")) {
        const QRect Box = Metrics.boundingRect(Glyph);
        Ink.Left = std::max(Ink.Left, -Box.left());
        Ink.Top = std::max(Ink.Top, -Box.top() - Metrics.ascent());
        Ink.Right = std::max(Ink.Right, Box.right() + 1 - Metrics.horizontalAdvance(Glyph));
        Ink.Bottom = std::max(Ink.Bottom, Box.bottom() + 1 - Metrics.descent());
    }
    // A pixel more all round for antialiasing.
    return {Ink.Left + 1, Ink.Top + 1, Ink.Right + 1, Ink.Bottom + 1};
}

const FontInfo& InfoFor(const TFont& Font) {
    static std::vector<std::pair<TFont, std::unique_ptr<FontInfo>>> Cache;
    for (const auto& [Key, Info] : Cache)
        if (Key == Font)
            return *Info;
    QFont Converted = ToQFont(Font);
    const QFontMetrics Metrics(Converted);
    Cache.emplace_back(Font,
                       std::make_unique<FontInfo>(FontInfo{Converted, Metrics, InkOf(Metrics),
                                                           Metrics.height(), Metrics.ascent()}));
    return *Cache.back().second;
}

} // namespace

TLabel::TLabel(TComponent* Owner) : TGraphicControl(Owner) {}

void TLabel::SetCaption(const String& Value) {
    if (Value == CaptionText)
        return;
    // The text is measured at the next paint; until then the new text may
    // be wider than the old one, so the whole strip to the right repaints.
    const int Right = Parent() ? WidgetOf(Parent())->width() : Left() + ShownWidth();
    const int Strip = std::max(ShownHeight(), InfoFor(LabelFont).LineHeight);
    InvalidateRect(Left(), Top(), std::max(Right - Left(), ShownWidth()), Strip);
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
    if (!SizeStale)
        return;
    SizeStale = false;
    if (!AutoSizeOn)
        return;
    const FontInfo& Info = InfoFor(LabelFont);
    TextWidth = Info.Metrics.horizontalAdvance(QString::fromStdString(CaptionText));
    TextHeight = Info.LineHeight;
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
    return InfoFor(LabelFont).Ink;
}

void TLabel::Paint(Canvas& Surface) {
    // Not clipped to the label: an accent may stand above its cell.
    const FontInfo& Info = InfoFor(LabelFont);
    Surface.Painter.setFont(Info.Font);
    Surface.Painter.setPen(ToQColor(LabelFont.Color));
    Surface.Painter.drawText(Surface.Area.left(), Surface.Area.top() + Info.Ascent,
                             QString::fromStdString(CaptionText));
}
