#pragma once

// Pictures: a graphic read from a file and the picture that holds it.

#include "toolkit/Component.h"
#include "toolkit/Values.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace toolkit_detail {
class TDecodeJob;
}

// A picture read from a file.
class TGraphic : public TObject {
  public:
    // Reads the file; on failure raises and keeps the picture it held before.
    virtual void LoadFromFile(const String& FileName) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Produces the picture scaled to Width × Height by dropping pixels
    // (nearest neighbour, never smoothed); raises when the data cannot be
    // decoded.
    TPixels Render(int Width, int Height) const {
        TPixels Result;
        Result.Data.resize(static_cast<std::size_t>(std::max(Width, 0)) *
                           static_cast<std::size_t>(std::max(Height, 0)));
        RenderPart(Width, Height, Width, Height, Result.Data.data());
        Result.Width = Result.Data.empty() ? 0 : Width;
        Result.Height = Result.Data.empty() ? 0 : Height;
        return Result;
    }
    // Writes only the top-left Columns × Rows (at most Width × Height) of
    // the picture scaled to Width × Height into Pixels, 0xFFRRGGBB, Columns
    // to a row, for a control that shows no more of it.
    void RenderPart(int Width, int Height, int Columns, int Rows, std::uint32_t* Pixels) const {
        RenderPartTask(Width, Height, Columns, Rows)(Pixels);
    }
    // RenderPart to be run later, on any thread: the task holds what it
    // reads, so that the graphic may load another file or go meanwhile. It
    // raises where RenderPart would.
    using TRenderTask = std::function<void(std::uint32_t* Pixels)>;
    virtual TRenderTask RenderPartTask(int Width, int Height, int Columns, int Rows) const = 0;
    // RenderPart on the decode pool, writing the job's own pixels: graphics
    // that read equal data share one such decode at each size.
    virtual std::shared_ptr<toolkit_detail::TDecodeJob>
    StartRenderPart(int Width, int Height, int Columns, int Rows) const = 0;
    // The size of the data the graphic renders from, as loaded (a JPEG's
    // bytes).
    virtual std::size_t DataSize() const = 0;
};

// Holds the graphic that a control shows; picks the reader by extension.
class TPicture : public TObject {
  public:
    // Raises EInvalidGraphic for an extension without a reader, and the
    // reader's error when the file cannot be read; the previous graphic
    // stays in both cases.
    void LoadFromFile(const String& FileName);

    TGraphic* Graphic() const { return GraphicPtr.get(); }
    int Width() const { return GraphicPtr ? GraphicPtr->Width() : 0; }
    int Height() const { return GraphicPtr ? GraphicPtr->Height() : 0; }

    // Runs after every successful load.
    TNotifyEvent OnChange;

  private:
    std::unique_ptr<TGraphic> GraphicPtr;
    // The reader that made GraphicPtr; a file for the same reader is read
    // into the graphic already there.
    std::unique_ptr<TGraphic> (*GraphicMaker)() = nullptr;
};
