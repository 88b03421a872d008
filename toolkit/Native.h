#pragma once

// The toolkit's own view of its native side; never included by the game.

#include "toolkit/Application.h"
#include "toolkit/Control.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace toolkit_detail {

// The node of a component in its owner's tree: Qt frees the node with its
// parent node, and the node frees the component.
struct Anchor : QObject {
    Anchor(TComponent* Component, QObject* Parent) : QObject(Parent), Component(Component) {}
    ~Anchor() override;

    TComponent* Component; // null once the component is being deleted by itself
};

struct Canvas {
    QPainter& Painter;
    QRect Area; // the control's rectangle in the painter's coordinates
};

// The native window of a windowed control; deletes it unless Qt already has.
struct WinControlNative {
    explicit WinControlNative(QWidget* Widget) : Widget(Widget) {}
    ~WinControlNative() { delete Widget.data(); }

    QPointer<QWidget> Widget;
};

QWidget* WidgetOf(const TWinControl* Control);
TWinControl* ControlOf(const QWidget* Widget);
void Bind(QWidget* Widget, TWinControl* Control);

QColor ToQColor(TColor Color);
QFont ToQFont(const TFont& Font);

// Runs an event handler; an error it raises goes to the application's
// report and no further.
template <class F> void Guarded(F&& Handler) noexcept {
    try {
        Handler();
    } catch (const Exception& E) {
        Application->ShowException(E);
    } catch (const std::exception& E) {
        Application->ShowException(Exception(E.what()));
    }
}

// Reports an error once the current paint and the messages already waiting
// are done, so that no box opens inside a paint; the same text waiting
// twice is reported once.
void ReportLater(const Exception& E);
// While a hold is on, the reports waiting are kept back: a paint that left
// pictures out for their decodes reports its errors and theirs together,
// each text once, when the last of them is drawn.
void HoldReports();
void ReleaseReports();

// The images that a paint left out until their decode ends.
int PicturesAwaited();

} // namespace toolkit_detail
