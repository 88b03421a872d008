#pragma once

#include "toolkit/Errors.h"

#include <functional>
#include <memory>

namespace toolkit_detail {
struct Anchor;
}

class TObject {
  public:
    virtual ~TObject() = default;
};

// Converts an event's sender to the class the handler expects; any other
// object raises EInvalidCast.
template <class T> T* As(TObject* Object) {
    if (auto* Result = dynamic_cast<T*>(Object))
        return Result;
    throw EInvalidCast("Invalid class typecast");
}

// A component is freed together with its owner. Deleting a component
// frees every component it owns first.
class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return OwnerPtr; }
    int ComponentCount() const;

  protected:
    // Frees the owned components now, before a subclass tears down what
    // they rely on.
    void DestroyComponents();

  private:
    friend struct toolkit_detail::Anchor;
    TComponent* OwnerPtr;
    toolkit_detail::Anchor* AnchorPtr; // the component's node in the owner's tree
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
