// The least a Qt Widgets program shows: one borderless, maximized teal
// window and nothing in it. Its start-up is the floor under Miny's, timed
// beside it by tools/bench --startup --peers.

#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication Application(argc, argv);
    QWidget Window;
    QPalette Teal = Window.palette();
    Teal.setColor(QPalette::Window, QColor(0, 128, 128));
    Window.setPalette(Teal);
    Window.setAutoFillBackground(true);
    Window.setWindowFlags(Qt::FramelessWindowHint);
    Window.showMaximized();
    return Application.exec();
}
