#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The yardstick: read one picture file and decode it at 12 × 12 with
// libjpeg, nothing else. Returns a checksum so that no work is skipped.
std::uint32_t ReadAndDecode(const std::string& Path, std::vector<unsigned char>& Buffer);
