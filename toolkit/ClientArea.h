#pragma once

#include "toolkit/Control.h"
#include "toolkit/Native.h"

#include <vector>

class TForm;

namespace toolkit_detail {

// The client area of a form: paints the form's background and its light
// controls, and hands each press to the light control under the pointer.
class ClientArea final : public NativeFormClient {
  public:
    explicit ClientArea(TForm* Form) : Form(Form) {}

    // The window whose client area this is; set once it is made.
    NativeForm* Window = nullptr;
    TColor Background = 0;

    // Marks an area for the next paint. Areas that touch are gathered into
    // one box, so that a run of neighbouring cells costs the native window
    // one rectangle instead of one each.
    void Invalidate(const TBox& Area);

    // Paints the parts of the client area in Dirty, Count of them.
    void Paint(Canvas& Surface, const TBox* Dirty, std::size_t Count) override;

    // A button went down at (X, Y); Double for the second press of a double
    // click. On a scaled screen a device pixel is a fraction of a client-area
    // pixel: the press belongs to the pixel the device pixel lies in.
    void Press(TMouseButton Button, bool Double, double X, double Y) override;

  private:
    TForm* Form;
    std::vector<TBox> Pending;             // the boxes marked since the last paint
    std::vector<TGraphicControl*> Painted; // the controls in the area of the paint under way
};

} // namespace toolkit_detail
