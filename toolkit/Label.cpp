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
};

const FontInfo& InfoFor(const TFont& Font) {
    static std::vector<std::pair<TFont, std::unique_ptr<FontInfo>>> Cache;
    for (const auto& [Key, Info] : Cache)
        if (Key == Font)
            return *Info;
    QFont Converted = ToQFont(Font);
    Cache.emplace_back(Font,
                       std::make_unique<FontInfo>(FontInfo{Converted, QFontMetrics(Converted)}));
    return *Cache.back().second;
}

} // namespace

TLabel::TLabel(TComponent* Owner) : TGraphicControl(Owner) {}

void TLabel::SetCaption(const String& Value) {
    if (Value == CaptionText)
        return;
    // The text is measured at the next paint; until then the new text may
    // be wider than the old one, so the whole strip to the right repaints.
    // Bounds still hold the size last painted.
    const int Right = Parent() ? WidgetOf(Parent())->width() : Left() + Bounds.Width;
    const int Strip = std::max(Bounds.Height, InfoFor(LabelFont).Metrics.height());
    InvalidateRect(Left(), Top(), std::max(Right - Left(), Bounds.Width), Strip);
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
    auto& Self = const_cast<TLabel&>(*this);
    Self.Bounds.Width = Info.Metrics.horizontalAdvance(QString::fromStdString(CaptionText));
    Self.Bounds.Height = Info.Metrics.height();
}

int TLabel::Width() const {
    FitToText();
    return Bounds.Width;
}

int TLabel::Height() const {
    FitToText();
    return Bounds.Height;
}

void TLabel::Paint(Canvas& Surface) {
    const FontInfo& Info = InfoFor(LabelFont);
    Surface.Painter.save();
    Surface.Painter.setClipRect(Surface.Area, Qt::IntersectClip);
    Surface.Painter.setFont(Info.Font);
    Surface.Painter.setPen(ToQColor(LabelFont.Color));
    Surface.Painter.drawText(Surface.Area.left(), Surface.Area.top() + Info.Metrics.ascent(),
                             QString::fromStdString(CaptionText));
    Surface.Painter.restore();
}
