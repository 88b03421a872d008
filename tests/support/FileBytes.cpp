/*
 * Moves whole files to and from memory in binary mode, so that no byte is translated, and turns
 * stream failures into exceptions.
 */
#include "tests/support/FileBytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

void WriteBytes(const std::filesystem::path& File, const std::vector<unsigned char>& Bytes) {
    std::ofstream Out(File, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Bytes.data()),
              static_cast<std::streamsize>(Bytes.size()));
    // Flushed here because the stream's destructor would swallow a failure to write the last
    // buffered bytes.
    if (!Out.flush())
        throw std::runtime_error("cannot write " + File.string());
}

std::vector<unsigned char> ReadBytes(const std::filesystem::path& File) {
    std::ifstream In(File, std::ios::binary);
    if (!In)
        throw std::runtime_error("cannot open " + File.string());
    std::vector<unsigned char> Bytes{std::istreambuf_iterator<char>(In),
                                     std::istreambuf_iterator<char>()};
    if (In.bad())
        throw std::runtime_error("cannot read " + File.string());
    return Bytes;
}
