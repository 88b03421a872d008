#pragma once

// What the Qt back end's files share.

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
