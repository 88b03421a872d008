#pragma once

#include "toolkit/Native.h"

#include <QColor>
#include <QWidget>

class TForm;

namespace toolkit_detail {

// The client area of a form: paints the form's background and its light
// controls, and hands each press to the light control under the pointer.
class WindowWidget : public QWidget {
  public:
    explicit WindowWidget(TForm* Form);

    QColor Background;

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

  private:
    void Route(QMouseEvent* Event, bool Double);

    TForm* Form;
};

} // namespace toolkit_detail
