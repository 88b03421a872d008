#pragma once

// Resets the cell size and both counters and writes both labels; leaves the
// flags, tags and pictures as they are.
void NewGame();
