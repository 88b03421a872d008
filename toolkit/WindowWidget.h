#pragma once

#include "toolkit/Native.h"

#include <QColor>
#include <QWidget>

#include <vector>

class TForm;

namespace toolkit_detail {

// The client area of a form: paints the form's background and its light
// controls, and hands each press to the light control under the pointer.
class WindowWidget : public QWidget {
  public:
    explicit WindowWidget(TForm* Form);

    // Marks an area of the client area for the next paint. Areas that touch
    // are gathered into one box, so that a run of neighbouring cells costs
    // one rectangle in Qt's update region instead of one each.
    void Invalidate(const QRect& Area);

    QColor Background;

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

  private:
    void Route(QMouseEvent* Event, bool Double);

    TForm* Form;
    std::vector<QRect> Pending;            // the boxes marked since the last paint
    std::vector<TGraphicControl*> Painted; // the controls in the area of the paint under way
};

} // namespace toolkit_detail
