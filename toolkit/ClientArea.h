#pragma once

#include "toolkit/Control.h"
#include "toolkit/LeftOut.h"
#include "toolkit/Native.h"

#include <chrono>
#include <memory>
#include <vector>

class TForm;

namespace toolkit_detail {

// The client area of a form: paints the form's background and its graphic
// controls, waiting for the decodes they need until the paint's deadline and
// painting those it left out again once theirs end, and hands each press to
// the graphic control under the pointer.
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

    // A button went down over pixel (X, Y); Double for the second press of
    // a double click.
    void Press(TMouseButton Button, bool Double, int X, int Y) override;

    // How long a paint waits for the decodes it needs before it draws what
    // is ready; the rest is drawn as it becomes ready. Message loop thread.
    static void SetPaintWait(std::chrono::milliseconds Limit);

    // The wait of a control's Paint for the decode Job that its drawing
    // needs: true once Job is done, waited for until Deadline, or to its end
    // when the message loop cannot be told of it. Otherwise the control is
    // left out, Slot holding its place, and painted again when Job is done;
    // a control already left out is not waited for again.
    static bool AwaitDecode(const std::shared_ptr<TDecodeJob>& Job,
                            std::chrono::steady_clock::time_point Deadline,
                            TGraphicControl& Control, TLeftOut& Slot);

  private:
    // Asks for the repaint of every control left out whose decode is done.
    static void RepaintDecoded();

    TForm* Form;
    std::vector<TBox> Pending;             // the boxes marked since the last paint
    std::vector<TGraphicControl*> Painted; // the controls in the area of the paint under way
};

} // namespace toolkit_detail
