#include "toolkit/qt/QtNative.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>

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

TGraphicControl::TMargins InkOf(const QFontMetrics& Metrics) {
    TGraphicControl::TMargins Ink;
    for (const QChar Glyph : QString::fromUtf8(InkProbe)) {
        const QRect Box = Metrics.boundingRect(Glyph);
        Ink.Left = std::max(Ink.Left, -Box.left());
        Ink.Top = std::max(Ink.Top, -Box.top() - Metrics.ascent());
        Ink.Right = std::max(Ink.Right, Box.right() + 1 - Metrics.horizontalAdvance(Glyph));
        Ink.Bottom = std::max(Ink.Bottom, Box.bottom() + 1 - Metrics.descent());
    }
    // A pixel more all round for antialiasing.
    return {Ink.Left + 1, Ink.Top + 1, Ink.Right + 1, Ink.Bottom + 1};
}

} // namespace

QFont ToQFont(const TFont& Font) {
    QFont Result(Family(Font.Name));
    Result.setStyleHint(QFont::SansSerif);
    if (Font.Height < 0) {
        Result.setPixelSize(-Font.Height);
    } else if (Font.Height > 0) {
        // A cell height counts the internal leading too: scale the em
        // height by the face's own ratio of em to ascent plus descent.
        constexpr int Probe = 100;
        Result.setPixelSize(Probe);
        const QFontMetricsF Metrics(Result);
        const double Cell = Metrics.ascent() + Metrics.descent();
        Result.setPixelSize(std::max(1, static_cast<int>(std::lround(Font.Height * Probe / Cell))));
    }
    return Result;
}

QColor ToQColor(TColor Color) {
    return QColor(ColorRed(Color), ColorGreen(Color), ColorBlue(Color));
}

std::unique_ptr<NativeFont> MakeNativeFont(const TFont& Font) {
    auto Made = std::make_unique<QtFont>(ToQFont(Font));
    Made->LineHeight = Made->Metrics.height();
    Made->Ascent = Made->Metrics.ascent();
    Made->Ink = InkOf(Made->Metrics);
    return Made;
}

} // namespace toolkit_detail
