#include "toolkit/ScaleChoice.h"
#include "toolkit/qt/QtNative.h"

#include <QApplication>
#include <QScreen>

#include <cmath>

namespace toolkit_detail {

// Qt fixes its scale when the application is made, from the screen it then
// finds: where the design does not fit at the desktop's own ratio, the
// application is made again with the global factor that brings the ratio
// down to the fitting one. Only on X11, whose application Qt can end
// cleanly.
void FitScaleToScreen(int& ArgumentCount, char** Arguments) {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || QGuiApplication::platformName() != "xcb")
        return;
    const QScreen* Screen = QGuiApplication::primaryScreen();
    if (!Screen)
        return;
    const double Desktop = Screen->devicePixelRatio();
    const QRect Area = Screen->availableGeometry();
    const double Ratio =
        FittingRatio(Desktop, static_cast<int>(std::lround(Area.width() * Desktop)),
                     static_cast<int>(std::lround(Area.height() * Desktop)), DesignExtent());
    if (Ratio >= Desktop)
        return;
    delete qApp;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Ratio / Desktop, 'g', 17));
    new QApplication(ArgumentCount, Arguments);
}

} // namespace toolkit_detail
