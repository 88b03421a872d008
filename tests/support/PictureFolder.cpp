/*
 * Fills a temporary folder with the cell pictures, either real or told apart by their width, so
 * that the size of a loaded picture can reveal its file.
 */
#include "tests/support/PictureFolder.h"

#include "tests/support/JpegEncoder.h"
#include "tests/support/PictureNames.h"

#include <algorithm>

TPictureFolder::TPictureFolder(TPictureSet Set, const std::vector<std::string>& Except) {
    for (std::size_t I = 0; I < PictureNames.size(); ++I) {
        const std::string& Name = PictureNames[I];
        if (std::find(Except.begin(), Except.end(), Name) != Except.end())
            continue;
        // The width goes by the position in PictureNames, so s.jpg is 1 pixel wide and 8.jpg 12,
        // and names left out through Except do not shift the others.
        if (Set == TPictureSet::Real)
            std::filesystem::copy_file(std::string(MINY_PICTURES) + "/" + Name, Folder.File(Name));
        else
            WriteFlatJpeg(Folder.File(Name), static_cast<int>(I) + 1, 4, 0x808080);
    }
}

std::string TPictureFolder::MarkedName(int Width) {
    if (Width < 1 || Width > static_cast<int>(PictureNames.size()))
        return "";
    return PictureNames[static_cast<std::size_t>(Width) - 1];
}
