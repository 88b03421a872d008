#include "toolkit/Component.h"

#include "toolkit/Native.h"

namespace toolkit_detail {

Anchor::~Anchor() {
    if (TComponent* Owned = Component) {
        Component = nullptr;
        Owned->AnchorPtr = nullptr;
        delete Owned;
    }
}

} // namespace toolkit_detail

TComponent::TComponent(TComponent* Owner)
    : OwnerPtr(Owner),
      AnchorPtr(new toolkit_detail::Anchor(this, Owner ? Owner->AnchorPtr : nullptr)) {}

TComponent::~TComponent() {
    if (toolkit_detail::Anchor* Node = AnchorPtr) {
        AnchorPtr = nullptr;
        Node->Component = nullptr;
        delete Node;
    }
}

int TComponent::ComponentCount() const {
    return AnchorPtr ? static_cast<int>(AnchorPtr->children().size()) : 0;
}

void TComponent::DestroyComponents() {
    if (!AnchorPtr)
        return;
    // Each deletion removes its node from the list.
    while (!AnchorPtr->children().isEmpty())
        delete AnchorPtr->children().last();
}
