#pragma once

// The back end over Qt 6 Widgets, for Linux: what its files share.
//
// It implements all of Native.h and NativeTesting.h. A form is a widget
// that is all client area, painted through a QPainter; a push button is a
// QPushButton in Qt's classic "Windows" style, which answers Return and
// Enter too; the error box is an application-modal QMessageBox with the
// same buttons, its text shown as plain text. Files are read by POSIX
// calls, the system's error texts converted to UTF-8; letters are lowered
// by Qt; decode threads run beside the message loop, and malloc_trim hands
// the memory they free back to the system.
//
// Where it departs:
// - It draws at any device-pixel ratio itself, the presses found through
//   TPixelGrid. On X11 it makes the application again at the ratio at
//   which the design is seen whole, when the desktop's is too large for it
//   (FitScaleToScreen); under Wayland, or with QT_SCALE_FACTOR set, the
//   ratio stays as it is.
// - Fonts are Qt's, their character cell sized by the face's Windows
//   metrics (FontCell.h) where its file has them, else by Qt's ascent and
//   descent. A family the system lacks is drawn in DejaVu Sans, but for
//   Tahoma, read from Wine's font file where that is installed.
// - Without a window manager, a maximized form takes the screen's
//   available area itself.
// - The application is never destroyed, and it is given the program's name
//   but none of its arguments. The tests run on Qt's offscreen platform
//   unless the environment names another.

#include "toolkit/Native.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace toolkit_detail {

// The widget of a windowed control; deletes it unless Qt already has, with
// its parent.
struct QtWidgetHolder {
    explicit QtWidgetHolder(QWidget* Widget) : Widget(Widget) {}
    ~QtWidgetHolder() { delete Widget.data(); }
    QtWidgetHolder(const QtWidgetHolder&) = delete;
    QtWidgetHolder& operator=(const QtWidgetHolder&) = delete;

    QPointer<QWidget> Widget;
};

QWidget* WidgetOf(const NativeControl* Native);
// The native window whose widget this is, or null.
NativeControl* NativeOf(const QWidget* Widget);
void Bind(QWidget* Widget, NativeControl* Native);

// The parts every windowed control's native window does alike, over the
// widget it holds.
template <class Base> class QtWindow : public Base, public QtWidgetHolder {
  public:
    explicit QtWindow(QWidget* Widget) : QtWidgetHolder(Widget) { Bind(Widget, this); }

    void SetBounds(const TBox& Box) override {
        if (Widget)
            Widget->setGeometry(Box.Left, Box.Top, Box.Width, Box.Height);
    }
    void SetParent(NativeControl* Parent) override {
        if (Widget)
            Widget->setParent(Parent ? WidgetOf(Parent) : nullptr);
    }
    void SetVisible(bool Visible) override {
        if (Widget)
            Widget->setVisible(Visible);
    }
    void SetTabStop(bool TabStop) override {
        if (Widget)
            Widget->setFocusPolicy(TabStop ? Qt::StrongFocus : Qt::NoFocus);
    }
    bool Focused() const override { return Widget && Widget->window()->focusWidget() == Widget; }
    void SetFocus() override {
        if (Widget)
            Widget->setFocus(Qt::OtherFocusReason);
    }
    int ClientWidth() const override { return Widget ? Widget->width() : 0; }
    int ClientHeight() const override { return Widget ? Widget->height() : 0; }
};

// Makes the application again at the ratio that fits the design on the
// screen, when the desktop's own is too large for it.
void FitScaleToScreen(int& ArgumentCount, char** Arguments);

// For the test hooks: the form's client area painted whole into Target at
// Target's device pixel ratio, as the form's window paints it on a screen of
// that ratio; a press of Which at Scene, in the client area's units on a
// screen of Ratio, handed on as the window hands on the system's.
void PaintForm(NativeForm& Form, QImage& Target);
void PressForm(NativeForm& Form, Qt::MouseButton Which, QPointF Scene, double Ratio);

// Gives the box's buttons the look of the toolkit's push buttons.
void MakeClassicButtons(QMessageBox& Box);

QColor ToQColor(TColor Color);

// A font with the metrics Qt gives it.
class QtFont : public NativeFont {
  public:
    explicit QtFont(const QFont& Font) : Font(Font), Metrics(Font) {}
    int TextWidth(const String& Text) const override {
        return Metrics.horizontalAdvance(QString::fromStdString(Text));
    }
    bool GlyphInk(char32_t Character, TGlyphInk& Ink) const override;

    QFont Font;
    QFontMetrics Metrics;
};

} // namespace toolkit_detail
