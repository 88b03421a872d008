#pragma once

#include "toolkit/Text.h"

// The text that the built-in layout's QR code symbol holds: what a player
// reads by scanning the won board.
inline const String WonMessage = "Gratuluji, vyhral jsi!";
