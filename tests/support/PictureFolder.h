#pragma once

#include "tests/support/TempFolder.h"

#include <string>
#include <vector>

// Which pictures a picture folder holds.
enum class TPictureSet {
    Real,   // copies of the game's own pictures
    Marked, // flat grey pictures 4 pixels high, the k-th of PictureNames k pixels wide
};

// A temporary folder holding the twelve cell pictures but those named in
// Except.
class TPictureFolder {
  public:
    explicit TPictureFolder(TPictureSet Set, const std::vector<std::string>& Except = {});

    std::string Path() const { return Folder.Path().string(); }
    std::string File(const std::string& Name) const { return Folder.File(Name); }

    // The picture of the Marked set that is Width pixels wide, "" for none.
    static std::string MarkedName(int Width);

  private:
    TTempFolder Folder;
};
