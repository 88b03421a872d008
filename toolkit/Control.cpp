/*
 * Keeps the control tree, its repaints and its native windows in step. A setter invalidates before
 * and after it stores the new state, so the old place and the new one are both repainted, and
 * calls a hook in between through which a windowed control updates its native window. A graphic
 * control has no window, so its repaints go to its parent's client area. Constructor and
 * destructor of a windowed control keep the map that leads from a native window back to its
 * control.
 */
#include "toolkit/Control.h"

#include "toolkit/ClientArea.h"
#include "toolkit/NativeOwners.h"

#include <algorithm>
#include <unordered_map>

using namespace toolkit_detail;

namespace {

// Never destroyed, so that a control that outlives the statics still
// leaves it.
std::unordered_map<const NativeControl*, TWinControl*>& Owners() {
    static auto* Map = new std::unordered_map<const NativeControl*, TWinControl*>;
    return *Map;
}

template <class T> void Remove(std::vector<T*>& List, T* Item) {
    List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

// Puts the windowed children of one parent into the focus chain by their
// tab order.
void ChainTabOrder(const std::vector<TWinControl*>& Children) {
    // Negative tab orders stay out of the chain. Equal ones keep the parent's order: children with
    // 1, 0, 0 are chained second, third, first.
    std::vector<TWinControl*> Ordered;
    for (TWinControl* Child : Children)
        if (Child->TabOrder() >= 0)
            Ordered.push_back(Child);
    std::stable_sort(Ordered.begin(), Ordered.end(),
                     [](TWinControl* A, TWinControl* B) { return A->TabOrder() < B->TabOrder(); });
    std::vector<NativeControl*> Windows;
    for (TWinControl* Child : Ordered)
        Windows.push_back(Child->Native());
    ChainTabOrder(Windows);
}

} // namespace

TControl::~TControl() {
    // IsGraphic answers false by now, whatever the control was, so subclasses leave the parent in
    // their own destructors and this call then returns at once.
    SetParent(nullptr);
}

// Leaves the parent while the control is still known to be a graphic one.
TGraphicControl::~TGraphicControl() {
    SetParent(nullptr);
}

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
    if (Left == Bounds.Left && Top == Bounds.Top && Width == Bounds.Width &&
        Height == Bounds.Height)
        return;
    Invalidate();
    Bounds = {Left, Top, std::max(Width, 0), std::max(Height, 0)};
    BoundsChanged();
    Invalidate();
}

void TControl::SetParent(TWinControl* Value) {
    if (Value == ParentPtr)
        return;
    Invalidate();
    if (ParentPtr) {
        if (IsGraphic())
            Remove(ParentPtr->GraphicControls, static_cast<TGraphicControl*>(this));
        else
            Remove(ParentPtr->WinChildren, static_cast<TWinControl*>(this));
    }
    ParentPtr = Value;
    if (ParentPtr) {
        if (IsGraphic())
            ParentPtr->GraphicControls.push_back(static_cast<TGraphicControl*>(this));
        else
            ParentPtr->WinChildren.push_back(static_cast<TWinControl*>(this));
    }
    ParentChanged();
    Invalidate();
}

void TControl::SetVisible(bool Value) {
    if (Value == IsVisible)
        return;
    Invalidate();
    IsVisible = Value;
    VisibleChanged();
    Invalidate();
}

void TControl::Invalidate() const {
    InvalidateRect(Bounds.Left, Bounds.Top, Width(), Height());
}

void TControl::InvalidateRect(int Left, int Top, int Width, int Height) const {
    if (!ParentPtr || !IsVisible || !IsGraphic())
        return;
    // The ink margins widen the area: a control at 20, 10 wide, with margins of 2 left and 3
    // right, marks 15 pixels from 18.
    const TGraphicControl::TMargins Ink = static_cast<const TGraphicControl*>(this)->InkMargins();
    if (ClientArea* Surface = ParentPtr->GraphicSurface())
        Surface->Invalidate({Left - Ink.Left, Top - Ink.Top, Width + Ink.Left + Ink.Right,
                             Height + Ink.Top + Ink.Bottom});
}

TWinControl* toolkit_detail::ControlOf(const NativeControl* Native) {
    const auto Found = Owners().find(Native);
    return Found == Owners().end() ? nullptr : Found->second;
}

TWinControl::TWinControl(TComponent* Owner, std::unique_ptr<NativeControl> Native)
    : TControl(Owner), NativePtr(std::move(Native)) {
    Owners().emplace(NativePtr.get(), this);
}

TWinControl::~TWinControl() {
    Owners().erase(NativePtr.get());
    // The owned controls go first, while the windows they sit on still exist.
    DestroyComponents();
    // Children with another owner outlive this control. Their ParentPtr is cleared directly,
    // because SetParent would erase from the list being walked.
    for (TGraphicControl* Graphic : GraphicControls)
        Graphic->ParentPtr = nullptr;
    for (TWinControl* Child : WinChildren) {
        Child->ParentPtr = nullptr;
        Child->NativePtr->SetParent(nullptr);
    }
    GraphicControls.clear();
    WinChildren.clear();
    // Still runs this class's ParentChanged, which detaches the native window before NativePtr
    // frees it.
    SetParent(nullptr);
}

void TWinControl::SetTabOrder(int Value) {
    TabPosition = Value;
    NativePtr->SetTabStop(Value >= 0);
    if (Parent())
        ChainTabOrder(Parent()->WinChildren);
}

bool TWinControl::Focused() const {
    return NativePtr->Focused();
}

void TWinControl::SetFocus() {
    NativePtr->SetFocus();
}

void TWinControl::BoundsChanged() {
    NativePtr->SetBounds({Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height});
}

void TWinControl::ParentChanged() {
    NativePtr->SetParent(Parent() ? Parent()->NativePtr.get() : nullptr);
    NativePtr->SetBounds({Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height});
    // Without a parent the window is hidden but Visible() keeps its value, so a later parent shows
    // it again.
    NativePtr->SetVisible(Visible() && Parent());
    if (Parent())
        ChainTabOrder(Parent()->WinChildren);
}

void TWinControl::VisibleChanged() {
    NativePtr->SetVisible(Visible() && (Parent() || IsTopLevel()));
}
