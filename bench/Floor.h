#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the whole file into Buffer (open, size, read, close); the bytes
// read, 0 when the file cannot be read.
std::size_t ReadWhole(const std::string& Path, std::vector<unsigned char>& Buffer);

// The yardstick: read one picture file and decode it at 12 × 12 with
// libjpeg, nothing else. Returns a checksum so that no work is skipped.
std::uint32_t ReadAndDecode(const std::string& Path, std::vector<unsigned char>& Buffer);
