#pragma once

#include "toolkit/Control.h"

namespace toolkit_detail {
class NativeForm;
}

struct TNativeWindow;

enum TBorderStyle { bsNone, bsSizeable };

// A top-level window. Its client area paints and routes the presses of the
// graphic controls placed on it.
class TForm : public TWinControl {
  public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    TBorderStyle BorderStyle() const { return Border; }
    void SetBorderStyle(TBorderStyle Value);

    TColor Color() const { return BackColor; }
    void SetColor(TColor Value);

    const TFont& Font() const { return FormFont; }
    void SetFont(const TFont& Value) { FormFont = Value; }

    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int Width, int Height);

    // The form's window as ShowWindowAsync takes it; valid for the form's
    // whole life.
    TNativeWindow* Handle() const;

    TNotifyEvent OnCreate;

    // Runs OnCreate; the application calls it once the form is constructed.
    void DoCreate();

  protected:
    // A form that comes up gives the focus to its first control in tab order.
    void VisibleChanged() override;
    toolkit_detail::ClientArea* GraphicSurface() const override { return Client.get(); }
    bool IsTopLevel() const override { return true; }

  private:
    TForm(TComponent* Owner, std::unique_ptr<toolkit_detail::ClientArea> Client);

    std::unique_ptr<toolkit_detail::ClientArea> Client;
    std::unique_ptr<TNativeWindow> HandleOf; // what Handle gives, which names this form
    toolkit_detail::NativeForm* Window;      // the form's native window, owned as its Native()
    TBorderStyle Border = bsSizeable;
    TColor BackColor = clBtnFace;
    TFont FormFont;
};

inline constexpr int SW_SHOWMAXIMIZED = 3;

// Shows the window in the given way once the message loop runs. A window
// asked to be maximized covers the screen's available area also where no
// window manager maximizes it.
bool ShowWindowAsync(TNativeWindow* Window, int Command);
