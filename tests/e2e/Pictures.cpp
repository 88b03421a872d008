/*
 * Names what a board cell of a screenshot shows by comparing its pixels with the real pictures.
 * Real decodes the pictures once, on its first call; With derives altered copies of a set, and
 * Recognise searches whichever set it is called on.
 */
#include "Pictures.h"

#include "Process.h"
#include "Tools.h"
#include "tests/support/PictureNames.h"

namespace {

// Wide enough for JPEG rounding, far below the gap between two pictures.
constexpr int Tolerance = 12;

} // namespace

const TPictures& TPictures::Real() {
    static const TPictures Decoded;
    return Decoded;
}

TPictures::TPictures() {
    for (const std::string& Name : PictureNames)
        Pictures.emplace_back(Name, ParsePpm(RunChecked({Convert(), PicturesFolder + "/" + Name,
                                                         "-depth", "8", "ppm:-"},
                                                        {"PATH=/usr/bin:/bin"})));
}

TPictures TPictures::With(const std::string& Name, const TRgbImage& Picture) const {
    TPictures Changed = *this;
    for (auto& [Known, Look] : Changed.Pictures)
        if (Known == Name)
            Look = Picture;
    return Changed;
}

std::string TPictures::Recognise(const TRgbImage& Screen, TCell Cell) const {
    // Cells count from 1, row first: cell {2, 3} starts at x = 2 * CellSize and y = CellSize.
    const int Left = (Cell.second - 1) * CellSize;
    const int Top = (Cell.first - 1) * CellSize;
    for (const auto& [Name, Picture] : Pictures)
        if (Shows(Screen, Left, Top, Picture, Tolerance))
            return Name;
    // Plain teal needs all pixels within the tolerance; a single other one gives "?".
    for (int Y = 0; Y < CellSize; ++Y)
        for (int X = 0; X < CellSize; ++X)
            if (!Close(Screen.At(Left + X, Top + Y), Teal, Tolerance))
                return "?";
    return "teal";
}
