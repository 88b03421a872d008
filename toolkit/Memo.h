#pragma once

#include "toolkit/Control.h"
#include "toolkit/Strings.h"

// A multi-line text box. Its lines are read from and written to the box
// itself.
class TMemo : public TWinControl {
  public:
    explicit TMemo(TComponent* Owner);
    ~TMemo() override;

    TStrings* Lines() const { return LinesPtr.get(); }

    bool WordWrap() const { return WrapOn; }
    void SetWordWrap(bool Value);
    void SetFont(const TFont& Value);

  private:
    std::unique_ptr<TStrings> LinesPtr;
    bool WrapOn = true;
};
