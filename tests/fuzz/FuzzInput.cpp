#include "tests/fuzz/FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

void WriteInput(const std::string& File, const std::uint8_t* Data, std::size_t Size) {
    // A new file each time: ext4 writes a file out to the disk when it is
    // truncated and written again, which would cost more than the input.
    std::remove(File.c_str());
    std::ofstream Out(File, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    if (!Out)
        std::abort();
}
