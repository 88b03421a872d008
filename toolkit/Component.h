#pragma once

#include "toolkit/Errors.h"

#include <functional>
#include <memory>
#include <vector>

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
    TComponent* OwnerPtr;
    std::vector<TComponent*> Owned; // the components this one frees, oldest first
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
