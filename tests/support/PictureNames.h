#pragma once

#include <array>
#include <string>

// The twelve cell pictures: covered, flag, mine, then the counts 0 to 8.
inline const std::array<std::string, 12> PictureNames = {"s.jpg", "v.jpg", "m.jpg", "0.jpg",
                                                         "1.jpg", "2.jpg", "3.jpg", "4.jpg",
                                                         "5.jpg", "6.jpg", "7.jpg", "8.jpg"};
