#pragma once

#include <memory>
#include <vector>

class TGraphicControl;

namespace toolkit_detail {

class ClientArea;
class TDecodeJob;

// A control's place among those that a paint left out until the decode its
// drawing needs is done; the client area paints it again once the decode
// ends. While any is held the errors to report wait (HoldReports), so that
// those of one paint come together when its last picture is drawn. Empty
// when made by default; let go with the decode.
class TLeftOut {
  public:
    TLeftOut() = default;
    TLeftOut(TLeftOut&& Other) noexcept;
    TLeftOut& operator=(TLeftOut&& Other) noexcept;
    ~TLeftOut();
    explicit operator bool() const { return Control != nullptr; }

  private:
    friend class ClientArea;
    TLeftOut(TGraphicControl* Control, std::shared_ptr<TDecodeJob> Job);
    void LetGo();

    TGraphicControl* Control = nullptr; // the control left out, or null
};

// The controls that a paint left out until their decode ends, of every form.
int PicturesAwaited();
// Those of them whose decode is done, to be painted again.
std::vector<TGraphicControl*> DecodedLeftOut();

} // namespace toolkit_detail
