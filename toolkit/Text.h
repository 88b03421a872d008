#pragma once

#include <string>

// Texts are UTF-8 throughout; a String counts bytes, not characters.
using String = std::string;

String IntToStr(int Value);

// Reads a decimal 32-bit integer, with an optional sign; anything else, and a
// value out of range, raises EConvertError.
int StrToInt(const String& Text);
