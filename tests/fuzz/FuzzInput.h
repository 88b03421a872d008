#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes one input of the fuzzer as the whole of File, as a player's
// picture file; a failed write ends the run, since no input could be tried.
void WriteInput(const std::string& File, const std::uint8_t* Data, std::size_t Size);
