#pragma once

#include "BoardModel.h"
#include "RgbImage.h"

#include <string>
#include <utility>
#include <vector>

// The real cell pictures of the repository's pictures/ folder, decoded by
// ImageMagick, which tell what a cell on the screen shows.
class TPictures {
  public:
    static const TPictures& Real();

    static const std::vector<std::string>& Names();

    // The name of the picture the cell shows, "teal" for a cell showing
    // none, "?" for anything else.
    std::string Recognise(const TRgbImage& Screen, TCell Cell) const;

  private:
    TPictures();
    std::vector<std::pair<std::string, TRgbImage>> Pictures;
};
