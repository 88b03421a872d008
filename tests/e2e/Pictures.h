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

    // The same pictures but the one named Name, which looks like Picture: a
    // replaced file's look in a cell, 12 × 12 with what shows around it.
    TPictures With(const std::string& Name, const TRgbImage& Picture) const;

    // The name of the picture the cell shows, "teal" for a cell showing
    // none, "?" for anything else.
    std::string Recognise(const TRgbImage& Screen, TCell Cell) const;

  private:
    TPictures();
    std::vector<std::pair<std::string, TRgbImage>> Pictures;
};
