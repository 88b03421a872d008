#include "toolkit/Form.h"
#include "toolkit/qt/QtNative.h"

#include <QGuiApplication>
#include <QScreen>

using namespace toolkit_detail;

bool ShowWindowAsync(TNativeWindow* Window, int Command) {
    auto* Form = static_cast<TForm*>(reinterpret_cast<TWinControl*>(Window));
    if (!Form)
        return false;
    QWidget* Client = WidgetOf(Form);
    if (Command == SW_SHOWMAXIMIZED) {
        // A window manager maximizes on its own; without one the window
        // takes the available area itself and looks the same.
        if (QScreen* Screen = QGuiApplication::primaryScreen())
            Client->setGeometry(Screen->availableGeometry());
        Client->setWindowState(Client->windowState() | Qt::WindowMaximized);
    }
    Form->Show();
    return true;
}
