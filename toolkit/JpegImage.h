#pragma once

#include "toolkit/Graphics.h"

#include <memory>

// A JPEG picture. Loading keeps the file's bytes and reads only the header;
// the pixels are decoded by Render.
class TJPEGImage : public TGraphic {
  public:
    void LoadFromFile(const String& FileName) override;
    int Width() const override { return PictureWidth; }
    int Height() const override { return PictureHeight; }
    TRenderTask RenderPartTask(int Width, int Height, int Columns, int Rows) const override;
    std::size_t DataSize() const override { return Data ? Data->size() : 0; }
    const void* SharedData() const override { return DataShared ? Data.get() : nullptr; }
    std::size_t RenderMemory() const override { return CoefficientBytes; }
    void ReleaseData() override;

  private:
    // The whole file; also held by the render tasks made from it.
    std::shared_ptr<const std::vector<unsigned char>> Data;
    bool DataShared = false; // Data is a big file's, shared with loads of equal bytes
    int PictureWidth = 0;
    int PictureHeight = 0;
    std::size_t CoefficientBytes = 0; // from the header, see TJpegSize
    bool Released = false;            // Data was freed after its picture was rendered
};
