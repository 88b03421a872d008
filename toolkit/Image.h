#pragma once

#include "toolkit/Control.h"

#include <optional>

#include <chrono>

namespace toolkit_detail {
class NativeBitmap;
class TDecodeJob;
} // namespace toolkit_detail

// Shows a picture, never enlarged, from the control's top-left corner. A
// picture no larger than the control is drawn at its own size; a larger one
// is scaled down keeping its proportions when Proportional is on. The rest shows the parent's
// background. The pixels are decoded at the first paint after a load, on
// the decode pool's threads, and kept, at the size drawn, until the next
// load or resize.
class TImage : public TGraphicControl {
  public:
    explicit TImage(TComponent* Owner);
    ~TImage() override;

    TPicture* Picture() { return &PictureObject; }
    const TPicture* Picture() const { return &PictureObject; }

    bool AutoSize() const { return AutoSizeOn; }
    void SetAutoSize(bool Value);
    bool Proportional() const { return ProportionalOn; }
    void SetProportional(bool Value);

    // The rectangle, relative to the control, that the picture is drawn in.
    struct TDestRect {
        int Width = 0, Height = 0;
    };
    TDestRect DestRect() const;

  protected:
    void PreparePaint(std::chrono::steady_clock::time_point Deadline) override;
    void Paint(toolkit_detail::Canvas& Canvas) override;
    void BoundsChanged() override;

  private:
    void PictureChanged();
    void StartDecode();
    bool CollectDecode(std::chrono::steady_clock::time_point Deadline);
    void DropDecode();
    // Asks for the repaint of every image left out whose decode is done.
    static void RepaintDecoded();

    TPicture PictureObject;
    bool AutoSizeOn = false;
    bool ProportionalOn = false;

    // The decoded picture at the size drawn, kept from one load to the next
    // so that its memory is reused.
    std::unique_ptr<toolkit_detail::NativeBitmap> Decoded;
    bool DecodeDone = false;           // a decode was tried since the last load or resize
    bool DecodeShown = false;          // Decoded holds the picture of the last load
    std::optional<String> DecodeError; // the decode's error, until a paint reports it

    // The decode for the last load, until a paint takes its outcome; shared
    // with the images that show equal bytes at the same size.
    std::shared_ptr<toolkit_detail::TDecodeJob> Pending;
    bool PendingShows = false; // Pending's pixels are what the image shows
    bool Awaited = false;      // a paint left the picture out until Pending is done
    // When the current paint should be drawn; without one set, a paint waits
    // for the decode.
    std::chrono::steady_clock::time_point PaintDeadline =
        std::chrono::steady_clock::time_point::max();
};
