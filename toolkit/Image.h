#pragma once

#include "toolkit/Control.h"
#include "toolkit/Graphics.h"
#include "toolkit/LeftOut.h"

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

namespace toolkit_detail {
class NativeBitmap;
class TDecodeJob;
} // namespace toolkit_detail

// Shows a picture, never enlarged, from the control's top-left corner. A
// picture no larger than the control is drawn at its own size; a larger one
// is scaled down keeping its proportions when Proportional is on. The rest
// shows the parent's background. The pixels are decoded through the decode
// pool, from the load on where the image is shown and else from its first
// paint: a small picture on the paint's own thread, a big one on the pool's
// workers, drawn by a later paint if it is not done by the paint's
// deadline. They are kept, at the size drawn, until the next load or resize.
class TImage : public TGraphicControl {
  public:
    explicit TImage(TComponent* Owner);
    ~TImage() override;

    TPicture* Picture() { return &PictureObject; }
    const TPicture* Picture() const { return &PictureObject; }

    void SetAutoSize(bool Value);
    void SetProportional(bool Value);

    // The rectangle, relative to the control, that the picture is drawn in.
    struct TDestRect {
        int Width = 0, Height = 0;
    };
    TDestRect DestRect() const;

  protected:
    void PreparePaint() override;
    void Paint(toolkit_detail::Canvas& Canvas,
               std::chrono::steady_clock::time_point Deadline) override;
    void BoundsChanged() override;

  private:
    // Where the picture's decode stands. A load or resize makes it TLoaded;
    // a paint starts the decode and then takes its outcome, at once or at a
    // later paint: TDecoded, TEmpty or TFailed.
    struct TNoPicture {};
    struct TLoaded {}; // loaded, or resized since: the next paint decodes it
    struct TDecoding {
        // Shared with the images that show equal bytes at the same size. Let
        // go when the state moves on, and not waited for: a decode still
        // running ends on its own, its pixels kept for those images or
        // thrown away.
        std::shared_ptr<toolkit_detail::TDecodeJob> Job;
        int Columns = 0, Rows = 0;        // the part of the picture that the control shows
        toolkit_detail::TLeftOut LeftOut; // held while a paint left the picture out for Job
    };
    struct TDecoded {}; // Bitmap holds the part of the picture that the control shows
    struct TEmpty {};   // decoded, with no pixel inside the control
    struct TFailed {
        std::optional<String> Unreported; // the error, until a paint reports it
    };
    using TDecodeState = std::variant<TNoPicture, TLoaded, TDecoding, TDecoded, TEmpty, TFailed>;

    void PictureChanged();
    void StartDecode();
    void EndDecode();

    TPicture PictureObject;
    bool AutoSizeOn = false;
    bool ProportionalOn = false;

    TDecodeState State;
    // The pixels drawn, kept from one load to the next so that their memory
    // is reused.
    std::unique_ptr<toolkit_detail::NativeBitmap> Bitmap;
};
