#include "toolkit/qt/QtNative.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <new>

namespace toolkit_detail {

namespace {

// To is set only when the result is true; other buttons, such as Back, leave it untouched.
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
        // Of no size until the new image exists: a failed allocation
        // leaves a bitmap that the next decode's end sizes anew.
        Image = QImage();
        Columns = Rows = 0;
        Image = QImage(Width, Height, QImage::Format_RGB32);
        if (Image.isNull())
            throw std::bad_alloc();
        Columns = Width;
        Rows = Height;
    }
    // Rows of RGB32 are whole 32-bit words, so the lines follow on without
    // a gap.
    std::uint32_t* Pixels() override { return reinterpret_cast<std::uint32_t*>(Image.bits()); }
    int Width() const override { return Columns; }
    int Height() const override { return Rows; }

    QImage Image;
    // Its size, asked at every paint of it: kept here, not asked of Qt.
    int Columns = 0, Rows = 0;
};

class QtCanvas final : public Canvas {
  public:
    // Scratch holds the device pixels of a bitmap drawn at a ratio.
    QtCanvas(QPainter& Painter, const TPixelGrid& Grid, QImage& Scratch)
        : Painter(Painter), Grid(Grid), Scratch(Scratch),
          Scale(Grid.Identity() ? 1 : Painter.deviceTransform().m11()) {
        if (Grid.Identity())
            FindDirectTarget();
    }

    void Fill(const TBox& Box, TColor Color) override {
        if (Grid.Identity())
            Painter.fillRect(Box.Left, Box.Top, Box.Width, Box.Height, ToQColor(Color));
        else
            Painter.fillRect(OnDevice(Grid.DeviceBox(Box)), ToQColor(Color));
    }
    void DrawBitmap(const NativeBitmap& Bitmap, int Left, int Top) override {
        const auto& Native = static_cast<const QtBitmap&>(Bitmap);
        const QImage& Image = Native.Image;
        if (Grid.Identity()) {
            if (Rows)
                CopyRows(Native, Left, Top);
            else
                Painter.drawImage(QPoint(Left, Top), Image);
            return;
        }
        // Qt would scale the bitmap to its own whole pixels, which need not
        // meet the next control's: each device pixel of the grid's box shows
        // the bitmap's pixel the grid puts it in.
        const TBox Device = Grid.DeviceBox({Left, Top, Image.width(), Image.height()});
        if (Device.Empty() || !Reserve(Device.Width, Device.Height))
            return;
        Columns.resize(static_cast<std::size_t>(Device.Width));
        for (int X = 0; X < Device.Width; ++X)
            Columns[X] = Grid.PixelOf(Device.Left + X) - Left;
        for (int Y = 0; Y < Device.Height; ++Y) {
            const auto* From = reinterpret_cast<const std::uint32_t*>(
                Image.constScanLine(Grid.PixelOf(Device.Top + Y) - Top));
            auto* To = reinterpret_cast<std::uint32_t*>(Scratch.scanLine(Y));
            for (int X = 0; X < Device.Width; ++X)
                To[X] = From[Columns[X]];
        }
        Painter.drawImage(OnDevice(Device), Scratch, QRectF(0, 0, Device.Width, Device.Height));
    }
    void DrawString(const NativeFont& Font, TColor Color, int Left, int Top,
                    const String& Text) override {
        const auto& Face = static_cast<const QtFont&>(Font);
        Painter.setFont(Face.Font);
        Painter.setPen(ToQColor(Color));
        Painter.drawText(Left, Top + Face.Ascent, QString::fromStdString(Text));
    }

  private:
    // Draws through the target's own rows where the painter only copies
    // the pixels of a bitmap: Qt's state and checks for each drawImage
    // cost more than the copy of a cell's picture. Its bitmaps are opaque
    // 0xFFRRGGBB, stored alike in either format taken here.
    void FindDirectTarget() {
        QPaintEngine* Engine = Painter.paintEngine();
        if (!Engine || Engine->type() != QPaintEngine::Raster || Painter.hasClipping())
            return;
        QPaintDevice* Device = Engine->paintDevice();
        if (!Device || Device->devType() != QInternal::Image)
            return;
        auto* Image = static_cast<QImage*>(Device);
        if (Image->format() != QImage::Format_RGB32 &&
            Image->format() != QImage::Format_ARGB32_Premultiplied)
            return;
        const QTransform& Transform = Painter.deviceTransform();
        if (Transform.type() > QTransform::TxTranslate || Transform.dx() != int(Transform.dx()) ||
            Transform.dy() != int(Transform.dy()))
            return;
        Offset = QPoint(int(Transform.dx()), int(Transform.dy()));
        // The system clip, in device pixels, is the part of the device the
        // paint may change: the area to paint, without the child windows'.
        // Taken as it is, so that the paint allocates nothing for it.
        Clip = Engine->systemClip();
        if (Clip.isEmpty())
            Clip = Image->rect();
        ClipBegin = Clip.begin();
        ClipEnd = Clip.end();
        Size = Image->size();
        Stride = Image->bytesPerLine();
        Rows = const_cast<uchar*>(Image->constBits());
    }
    // A row of a cell's picture is a few dozen bytes: copied in place, in
    // blocks of 16 and then by pixel, it costs a fraction of a call to
    // memcpy, which chooses its way at every call.
    static void CopyPixels(uchar* To, const uchar* From, std::size_t Bytes) {
        for (; Bytes >= 16; Bytes -= 16, To += 16, From += 16)
            std::memcpy(To, From, 16);
        for (; Bytes >= 4; Bytes -= 4, To += 4, From += 4)
            std::memcpy(To, From, 4);
    }
    // The bitmap's rows at (Left, Top), within the clip and the image,
    // straight into the image's. The painter draws into these same bytes,
    // so they are written as it writes them, without detaching the image
    // from it.
    void CopyRows(const QtBitmap& Bitmap, int Left, int Top) {
        Left += Offset.x();
        Top += Offset.y();
        const int Right = std::min(Left + Bitmap.Columns, Size.width());
        const int Bottom = std::min(Top + Bitmap.Rows, Size.height());
        const int ShownLeft = std::max(Left, 0), ShownTop = std::max(Top, 0);
        const uchar* From = Bitmap.Image.constBits();
        const qsizetype FromStride = static_cast<qsizetype>(Bitmap.Columns) * 4;
        // Locals, since the copies may write any byte as far as the
        // compiler knows, the members' too.
        uchar* const To = Rows;
        const qsizetype ToStride = Stride;
        for (const QRect* Part = ClipBegin; Part != ClipEnd; ++Part) {
            const int X0 = std::max(ShownLeft, Part->x()),
                      X1 = std::min(Right, Part->x() + Part->width());
            const int Y0 = std::max(ShownTop, Part->y()),
                      Y1 = std::min(Bottom, Part->y() + Part->height());
            if (X0 >= X1 || Y0 >= Y1)
                continue;
            const std::size_t Bytes = static_cast<std::size_t>(X1 - X0) * 4;
            uchar* Row = To + Y0 * ToStride + X0 * 4;
            const uchar* Source = From + (Y0 - Top) * FromStride + (X0 - Left) * 4;
            for (int Y = Y0; Y < Y1; ++Y, Row += ToStride, Source += FromStride)
                CopyPixels(Row, Source, Bytes);
        }
    }
    // The box of device pixels in the painter's units, which Qt maps to
    // the device again, rounding its corners to those pixels.
    QRectF OnDevice(const TBox& Device) const {
        return {Device.Left / Scale, Device.Top / Scale, Device.Width / Scale,
                Device.Height / Scale};
    }
    // Scratch at least Width × Height; false without the memory for it.
    bool Reserve(int Width, int Height) {
        if (Scratch.width() >= Width && Scratch.height() >= Height)
            return true;
        const QSize Size(std::max(Width, Scratch.width()), std::max(Height, Scratch.height()));
        Scratch = QImage();
        Scratch = QImage(Size, QImage::Format_RGB32);
        return !Scratch.isNull();
    }

    QPainter& Painter;
    const TPixelGrid Grid;
    QImage& Scratch;
    // The painter's own scale to the device. Qt keeps a widget's ratio for
    // its painters to 16 bits of fraction while it places presses and the
    // area of a paint by the window's exact one, which the grid has.
    const double Scale;
    std::vector<int> Columns; // per device column of a bitmap drawn, the bitmap's column
    // The pixels of the image the painter draws into, where bitmaps are
    // copied, or null where they are drawn through the painter.
    uchar* Rows = nullptr;
    qsizetype Stride = 0; // bytes from one of its rows to the next
    QSize Size;           // its size
    QPoint Offset;        // where the client area's origin lies in it
    QRegion Clip;         // its pixels the paint may change, some maybe beyond it
    // Its rectangles, gone through for every bitmap.
    const QRect* ClipBegin = nullptr;
    const QRect* ClipEnd = nullptr;
};

// The form's top-level widget, all client area.
class FormWidget : public QWidget {
  public:
    explicit FormWidget(NativeFormClient& Client) : Client(Client) {
        // The whole client area is painted here, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    // Paints the boxes of the client area, Count of them, on a device of
    // Ratio device pixels to a client-area pixel.
    void PaintBoxes(QPainter& Painter, const TBox* Boxes, std::size_t Count, double Ratio) {
        QtCanvas Surface(Painter, TPixelGrid(Ratio), Scratch);
        Client.Paint(Surface, Boxes, Count);
    }
    // Hands on a press of Which at Scene, in the client area's units, on a
    // screen of Ratio device pixels to one of them; false for a button the
    // toolkit does not take.
    bool Press(Qt::MouseButton Which, bool Double, QPointF Scene, double Ratio) {
        TMouseButton Button;
        if (!ToButton(Which, Button))
            return false;
        const TPixelGrid Grid(Ratio);
        Client.Press(Button, Double, Grid.PixelAt(Scene.x() * Ratio),
                     Grid.PixelAt(Scene.y() * Ratio));
        return true;
    }

  protected:
    void paintEvent(QPaintEvent* Event) override {
        QPainter Painter(this);
        // Kept from paint to paint, so that a paint allocates nothing.
        static std::vector<TBox> Dirty;
        Dirty.clear();
        for (const QRect& Part : Event->region())
            Dirty.push_back({Part.x(), Part.y(), Part.width(), Part.height()});
        PaintBoxes(Painter, Dirty.data(), Dirty.size(), Ratio());
    }
    void mousePressEvent(QMouseEvent* Event) override { Route(Event, false); }
    void mouseDoubleClickEvent(QMouseEvent* Event) override { Route(Event, true); }

  private:
    void Route(QMouseEvent* Event, bool Double) {
        // The form is its window, so the window's position is the client
        // area's; Qt rounds the widget's own to whole pixels.
        Event->setAccepted(Press(Event->button(), Double, Event->scenePosition(), Ratio()));
    }
    // The window's exact ratio, by which Qt places its presses and paints.
    double Ratio() const {
        const QWindow* Window = windowHandle();
        return Window ? Window->devicePixelRatio() : devicePixelRatioF();
    }

    NativeFormClient& Client;
    QImage Scratch; // the device pixels of a bitmap drawn at a ratio, kept from paint to paint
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

void PaintForm(NativeForm& Form, QImage& Target) {
    QPainter Painter(&Target);
    const TBox Whole{0, 0, Form.ClientWidth(), Form.ClientHeight()};
    static_cast<FormWidget*>(WidgetOf(&Form))
        ->PaintBoxes(Painter, &Whole, 1, Target.devicePixelRatio());
}

void PressForm(NativeForm& Form, Qt::MouseButton Which, QPointF Scene, double Ratio) {
    static_cast<FormWidget*>(WidgetOf(&Form))->Press(Which, false, Scene, Ratio);
}

std::unique_ptr<NativeBitmap> MakeNativeBitmap() {
    return std::make_unique<QtBitmap>();
}

std::unique_ptr<NativeForm> MakeNativeForm(NativeFormClient& Client, const String& Title) {
    return std::make_unique<QtForm>(Client, Title);
}

} // namespace toolkit_detail
