#pragma once

#include "toolkit/Box.h"
#include "toolkit/Component.h"
#include "toolkit/Mouse.h"
#include "toolkit/Values.h"

#include <chrono>

namespace toolkit_detail {
class NativeControl;
class Canvas;
class ClientArea;
} // namespace toolkit_detail

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

class TWinControl;

// A rectangle on its parent's client area.
class TControl : public TComponent {
  public:
    using TComponent::TComponent;
    ~TControl() override;

    int Left() const { return Bounds.Left; }
    int Top() const { return Bounds.Top; }
    virtual int Width() const { return Bounds.Width; }
    virtual int Height() const { return Bounds.Height; }
    void SetBounds(int Left, int Top, int Width, int Height);

    TWinControl* Parent() const { return ParentPtr; }
    void SetParent(TWinControl* Value);

    bool Visible() const { return IsVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }

    // Runs when the left, right or middle button goes down over the control.
    TMouseEvent OnMouseDown;

  protected:
    virtual void BoundsChanged() {}
    virtual void ParentChanged() {}
    virtual void VisibleChanged() {}
    // A graphic control is painted by its parent; a windowed one has its own
    // native window.
    virtual bool IsGraphic() const { return false; }
    // Asks the parent to repaint the control's rectangle.
    void Invalidate() const;
    void InvalidateRect(int Left, int Top, int Width, int Height) const;

    toolkit_detail::TBox Bounds;

  private:
    friend class TWinControl;
    TWinControl* ParentPtr = nullptr;
    bool IsVisible = true;
};

// A control without a native window of its own: its parent paints it and
// hands it the presses over its rectangle.
class TGraphicControl : public TControl {
  public:
    using TControl::TControl;
    ~TGraphicControl() override;

    // How far the control's drawing may reach beyond its rectangle, in
    // pixels on each side; repaints take it in.
    struct TMargins {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
    };
    virtual TMargins InkMargins() const { return {}; }

  protected:
    friend class toolkit_detail::ClientArea;
    bool IsGraphic() const override { return true; }
    // Called for every control in a paint's area before any of them is
    // painted: a control starts its slow work here, so that the work of all
    // of them runs side by side.
    virtual void PreparePaint() {}
    // Draws the control into the canvas's area. Deadline is when the paint
    // should be drawn by: a control whose work is not done by then is left
    // out, with the client area's AwaitDecode, and painted again once it is.
    virtual void Paint(toolkit_detail::Canvas& Canvas,
                       std::chrono::steady_clock::time_point Deadline) = 0;
};

// A control with a native window.
class TWinControl : public TControl {
  public:
    ~TWinControl() override;

    int TabOrder() const { return TabPosition; }
    void SetTabOrder(int Value);
    bool Focused() const;
    void SetFocus();

    // The graphic controls on the client area, bottom first.
    const std::vector<TGraphicControl*>& GraphicChildren() const { return GraphicControls; }

    toolkit_detail::NativeControl* Native() const { return NativePtr.get(); }

  protected:
    // Native is the control's native window, made by the subclass.
    TWinControl(TComponent* Owner, std::unique_ptr<toolkit_detail::NativeControl> Native);
    void BoundsChanged() override;
    void ParentChanged() override;
    void VisibleChanged() override;
    // The surface that paints the graphic controls on the client area, if the
    // control has one.
    virtual toolkit_detail::ClientArea* GraphicSurface() const { return nullptr; }
    // A window of its own on the screen, with no parent.
    virtual bool IsTopLevel() const { return false; }
    // The windowed controls on the client area.
    const std::vector<TWinControl*>& WindowedChildren() const { return WinChildren; }

  private:
    friend class TControl;
    std::unique_ptr<toolkit_detail::NativeControl> NativePtr;
    std::vector<TGraphicControl*> GraphicControls;
    std::vector<TWinControl*> WinChildren;
    int TabPosition = -1;
};
