#include "toolkit/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : OwnerPtr(Owner) {
    if (Owner)
        Owner->Owned.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (OwnerPtr) {
        // Owners free their components newest first: look from the end.
        std::vector<TComponent*>& Siblings = OwnerPtr->Owned;
        const auto It = std::find(Siblings.rbegin(), Siblings.rend(), this);
        if (It != Siblings.rend())
            Siblings.erase(std::next(It).base());
    }
}

int TComponent::ComponentCount() const {
    return static_cast<int>(Owned.size());
}

void TComponent::DestroyComponents() {
    // Each deletion takes its component off the list.
    while (!Owned.empty())
        delete Owned.back();
}
