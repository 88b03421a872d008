#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The buffer a read of the floor starts with: it holds every shipped
// picture, so that one of them costs one read of its bytes and one that
// finds the end.
inline constexpr std::size_t FloorBuffer = 64 * 1024;

// Reads the whole file, opened by its name in the current directory, into
// Buffer: open, read until a read returns nothing, close, nothing more. The bytes read,
// 0 when the file cannot be read.
std::size_t ReadWhole(const std::string& Name, std::vector<unsigned char>& Buffer);

// The yardstick: read one picture file and decode it at 12 × 12 with
// libjpeg, nothing else. Returns a checksum so that no work is skipped.
std::uint32_t ReadAndDecode(const std::string& Name, std::vector<unsigned char>& Buffer);
