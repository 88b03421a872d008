#pragma once

#include "toolkit/Text.h"

inline const String LivesSuffix = " životů";
inline const String CellsSuffix = " políček";
inline const String LostText = "PROHRÁL JSI";
inline const String WonText = "VYHRÁL JSI";

inline const String CoveredPicture = "s.jpg";
inline const String FlagPicture = "v.jpg";
inline const String MinePicture = "m.jpg";
// The picture of an opened free cell with Count mines around it, 0 to 8.
inline String CountPicture(int Count) {
    return IntToStr(Count) + ".jpg";
}
