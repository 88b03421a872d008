#pragma once

#include "toolkit/Graphics.h"

// A JPEG picture. Loading keeps the file's bytes and reads only the header;
// the pixels are decoded by Render.
class TJPEGImage : public TGraphic {
  public:
    void LoadFromFile(const String& FileName) override;
    int Width() const override { return PictureWidth; }
    int Height() const override { return PictureHeight; }
    void RenderPart(int Width, int Height, int Columns, int Rows,
                    std::uint32_t* Pixels) const override;
    std::size_t DataSize() const override { return Data.size(); }
    void ReleaseData() override;

  private:
    std::vector<unsigned char> Data; // the whole file
    int PictureWidth = 0;
    int PictureHeight = 0;
    bool Released = false; // Data was freed after its picture was rendered
};
