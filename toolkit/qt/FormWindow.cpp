#include "toolkit/qt/QtNative.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <new>

namespace toolkit_detail {

namespace {

bool ToButton(Qt::MouseButton From, TMouseButton& To) {
    switch (From) {
    case Qt::LeftButton:
        To = mbLeft;
        return true;
    case Qt::RightButton:
        To = mbRight;
        return true;
    case Qt::MiddleButton:
        To = mbMiddle;
        return true;
    default:
        return false;
    }
}

class QtBitmap : public NativeBitmap {
  public:
    void Resize(int Width, int Height) override {
        Image = QImage();
        Image = QImage(Width, Height, QImage::Format_RGB32);
        if (Image.isNull())
            throw std::bad_alloc();
    }
    // Rows of RGB32 are whole 32-bit words, so the lines follow on without
    // a gap.
    std::uint32_t* Pixels() override { return reinterpret_cast<std::uint32_t*>(Image.bits()); }
    int Width() const override { return Image.width(); }
    int Height() const override { return Image.height(); }

    QImage Image;
};

class QtCanvas final : public Canvas {
  public:
    explicit QtCanvas(QPainter& Painter) : Painter(Painter) {}

    void Fill(const TBox& Box, TColor Color) override {
        Painter.fillRect(Box.Left, Box.Top, Box.Width, Box.Height, ToQColor(Color));
    }
    void DrawBitmap(const NativeBitmap& Bitmap, int Left, int Top) override {
        Painter.drawImage(QPoint(Left, Top), static_cast<const QtBitmap&>(Bitmap).Image);
    }
    void DrawString(const NativeFont& Font, TColor Color, int Left, int Top,
                    const String& Text) override {
        const auto& Face = static_cast<const QtFont&>(Font);
        Painter.setFont(Face.Font);
        Painter.setPen(ToQColor(Color));
        Painter.drawText(Left, Top + Face.Ascent, QString::fromStdString(Text));
    }

  private:
    QPainter& Painter;
};

// The form's top-level widget, all client area.
class FormWidget : public QWidget {
  public:
    explicit FormWidget(NativeFormClient& Client) : Client(Client) {
        // The whole client area is painted here, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent* Event) override {
        QPainter Painter(this);
        // Kept from paint to paint, so that a paint allocates nothing.
        static std::vector<TBox> Dirty;
        Dirty.clear();
        for (const QRect& Part : Event->region())
            Dirty.push_back({Part.x(), Part.y(), Part.width(), Part.height()});
        QtCanvas Surface(Painter);
        Client.Paint(Surface, Dirty.data(), Dirty.size());
    }
    void mousePressEvent(QMouseEvent* Event) override { Route(Event, false); }
    void mouseDoubleClickEvent(QMouseEvent* Event) override { Route(Event, true); }

  private:
    void Route(QMouseEvent* Event, bool Double) {
        TMouseButton Button;
        if (!ToButton(Event->button(), Button)) {
            Event->ignore();
            return;
        }
        Event->accept();
        // The form is its window, so the window's position is the client
        // area's; Qt rounds the widget's own to whole pixels.
        const QPointF Point = Event->scenePosition();
        Client.Press(Button, Double, Point.x(), Point.y());
    }

    NativeFormClient& Client;
};

class QtForm : public QtWindow<NativeForm> {
  public:
    QtForm(NativeFormClient& Client, const String& Title) : QtWindow(new FormWidget(Client)) {
        Widget->setWindowTitle(QString::fromStdString(Title));
    }

    void SetFrameless(bool Frameless) override {
        Widget->setWindowFlag(Qt::FramelessWindowHint, Frameless);
    }
    void SetClientSize(int Width, int Height) override { Widget->resize(Width, Height); }
    void Invalidate(const TBox& Box) override {
        Widget->update(Box.Left, Box.Top, Box.Width, Box.Height);
    }
    void InvalidateAll() override { Widget->update(); }
    bool HasFocusedChild() const override { return Widget->focusWidget() != nullptr; }
    // A window manager maximizes on its own; without one the window takes
    // the available area itself and looks the same.
    void ShowMaximized() override {
        if (QScreen* Screen = QGuiApplication::primaryScreen())
            Widget->setGeometry(Screen->availableGeometry());
        Widget->setWindowState(Widget->windowState() | Qt::WindowMaximized);
    }
};

} // namespace

std::unique_ptr<NativeBitmap> MakeNativeBitmap() {
    return std::make_unique<QtBitmap>();
}

std::unique_ptr<NativeForm> MakeNativeForm(NativeFormClient& Client, const String& Title) {
    return std::make_unique<QtForm>(Client, Title);
}

} // namespace toolkit_detail
