#include "toolkit/FontCell.h"
#include "toolkit/qt/QtNative.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace toolkit_detail {

namespace {

// Debian's Tahoma with Czech glyphs, outside the folders fontconfig reads.
constexpr const char* TahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                       "/usr/share/fonts/truetype/wine/tahoma.ttf"};
constexpr const char* Replacement = "DejaVu Sans";

// The family to ask Qt for: the font itself where it is installed, else
// the closest sans-serif face there is.
QString Family(const String& Name) {
    static QHash<QString, QString> Known;
    const QString Wanted = QString::fromStdString(Name);
    if (auto It = Known.constFind(Wanted); It != Known.constEnd())
        return *It;
    QString Found;
    if (QFontDatabase::hasFamily(Wanted)) {
        Found = Wanted;
    } else if (Wanted.compare("Tahoma", Qt::CaseInsensitive) == 0) {
        for (const char* File : TahomaFiles) {
            const int Id = QFontDatabase::addApplicationFont(File);
            if (Id >= 0 && !QFontDatabase::applicationFontFamilies(Id).isEmpty()) {
                Found = QFontDatabase::applicationFontFamilies(Id).first();
                break;
            }
        }
    }
    if (Found.isEmpty())
        Found = Replacement;
    Known.insert(Wanted, Found);
    return Found;
}

// The face's own metrics, read from the tables of the font file Qt picked
// for Font.
std::optional<TFaceMetrics> FaceOf(const QFont& Font) {
    const QRawFont Raw = QRawFont::fromFont(Font);
    if (!Raw.isValid())
        return std::nullopt;
    const QByteArray Head = Raw.fontTable("head");
    const QByteArray Os2 = Raw.fontTable("OS/2");
    return ReadFaceMetrics({Head.constData(), static_cast<std::size_t>(Head.size())},
                           {Os2.constData(), static_cast<std::size_t>(Os2.size())});
}

// A font and its character cell, in the Windows convention where the face
// has the tables for it, else in Qt's metrics.
struct QtFace {
    QFont Font;
    TFontCell Cell;
};

QtFace FaceFor(const TFont& Font) {
    QtFace Made{QFont(Family(Font.Name)), {}};
    Made.Font.setStyleHint(QFont::SansSerif);
    if (Font.Height != 0) {
        Made.Font.setPixelSize(std::abs(Font.Height));
        if (const std::optional<TFaceMetrics> Face = FaceOf(Made.Font)) {
            Made.Cell = CellFor(*Face, Font.Height);
            Made.Font.setPixelSize(Made.Cell.Em);
            return Made;
        }
        if (Font.Height > 0) {
            // No tables: Qt's ascent plus descent stands for the cell.
            constexpr int Probe = 100;
            Made.Font.setPixelSize(Probe);
            const QFontMetricsF Metrics(Made.Font);
            const double Cell = Metrics.ascent() + Metrics.descent();
            Made.Font.setPixelSize(
                std::max(1, static_cast<int>(std::lround(Font.Height * Probe / Cell))));
        }
    }
    const QFontMetrics Metrics(Made.Font);
    Made.Cell = {Made.Font.pixelSize(), Metrics.height(), Metrics.ascent()};
    return Made;
}

} // namespace

QColor ToQColor(TColor Color) {
    return QColor(ColorRed(Color), ColorGreen(Color), ColorBlue(Color));
}

bool QtFont::GlyphInk(char32_t Character, TGlyphInk& Ink) const {
    if (Character > 0xFFFF)
        return false;
    const QChar Glyph(static_cast<char16_t>(Character));
    // Qt's rectangle is from the origin, its top above the baseline
    // negative.
    const QRect Box = Metrics.boundingRect(Glyph);
    Ink = {Box.left(), Box.right() + 1, -Box.top(), Box.bottom() + 1,
           Metrics.horizontalAdvance(Glyph)};
    return true;
}

std::unique_ptr<NativeFont> MakeNativeFont(const TFont& Font) {
    const QtFace Face = FaceFor(Font);
    auto Made = std::make_unique<QtFont>(Face.Font);
    Made->LineHeight = Face.Cell.Height;
    Made->Ascent = Face.Cell.Ascent;
    return Made;
}

} // namespace toolkit_detail
