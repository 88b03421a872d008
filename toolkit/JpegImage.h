#pragma once

#include "toolkit/Graphics.h"

#include <memory>

namespace toolkit_detail {
struct TKnownPicture;
// How many JPEG decodes were begun in the process, for the test hooks.
long DecodesBegun();
} // namespace toolkit_detail

// A JPEG picture. Loading reads the file and its header, or takes the
// header of a picture read lately with the same bytes; the pixels are
// decoded by RenderPart on the calling thread, or by StartRenderPart through
// the decode pool, one decode of equal bytes at each size.
class TJPEGImage : public TGraphic {
  public:
    void LoadFromFile(const String& FileName) override;
    int Width() const override;
    int Height() const override;
    TRenderTask RenderPartTask(int Width, int Height, int Columns, int Rows) const override;
    std::shared_ptr<toolkit_detail::TDecodeJob> StartRenderPart(int Width, int Height, int Columns,
                                                                int Rows) const override;
    std::size_t DataSize() const override;
    // The memory a decode keeps beside the pixels it writes: all the
    // picture's coefficients when it has several scans (progressive), else 0.
    std::size_t RenderMemory() const;

  private:
    // The file's contents, shared with the images that read equal bytes and
    // with the render tasks made from it; null before the first load.
    std::shared_ptr<const toolkit_detail::TKnownPicture> Picture;
};
