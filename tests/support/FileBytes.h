#pragma once

#include <filesystem>
#include <vector>

// Both raise std::runtime_error when the file cannot be written or read.
void WriteBytes(const std::filesystem::path& File, const std::vector<unsigned char>& Bytes);
std::vector<unsigned char> ReadBytes(const std::filesystem::path& File);
