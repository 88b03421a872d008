#pragma once

#include "toolkit/Control.h"

// A push button: a click, Space or Return/Enter while it has the focus
// runs OnClick.
class TButton : public TWinControl {
  public:
    explicit TButton(TComponent* Owner);

    String Caption() const;
    void SetCaption(const String& Value);
    void SetFont(const TFont& Value);

    TNotifyEvent OnClick;

    // Presses the button as a click would.
    void Click();
};
