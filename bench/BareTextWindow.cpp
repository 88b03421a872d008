// The bare Qt window with one line of text in the game's font, Tahoma read
// from its file as the game reads it: the floor under Miny's start-up with
// the font's loading in it, timed beside it by tools/bench --startup --peers.

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

namespace {

class TextWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter Painter(this);
        Painter.fillRect(rect(), QColor(0, 128, 128));
        QFont Font(Family);
        Font.setPixelSize(20);
        Painter.setFont(Font);
        Painter.drawText(1000, 100, QString::fromUtf8("10 životů"));
    }

  public:
    QString Family = "DejaVu Sans";
};

} // namespace

int main(int argc, char** argv) {
    QApplication Application(argc, argv);
    TextWindow Window;
    for (const char* File :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/fonts/truetype/wine/tahoma.ttf"}) {
        const int Id = QFontDatabase::addApplicationFont(File);
        if (Id >= 0 && !QFontDatabase::applicationFontFamilies(Id).isEmpty()) {
            Window.Family = QFontDatabase::applicationFontFamilies(Id).first();
            break;
        }
    }
    Window.setWindowFlags(Qt::FramelessWindowHint);
    Window.showMaximized();
    return Application.exec();
}
