#include "toolkit/Native.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

const String PathDelim = "/";

String GetCurrentDir() {
    String Buffer(256, '\0');
    while (getcwd(Buffer.data(), Buffer.size()) == nullptr) {
        if (errno != ERANGE)
            throw Exception(String("Cannot read the current directory. ") + std::strerror(errno));
        Buffer.resize(Buffer.size() * 2);
    }
    Buffer.resize(std::strlen(Buffer.c_str()));
    return Buffer;
}

namespace toolkit_detail {

const char* const PathSeparators = "/";

String ExecutablePath() {
    std::vector<char> Buffer(256);
    for (;;) {
        const ssize_t Length = readlink("/proc/self/exe", Buffer.data(), Buffer.size());
        if (Length < 0)
            return "";
        if (static_cast<std::size_t>(Length) < Buffer.size())
            return String(Buffer.data(), static_cast<std::size_t>(Length));
        Buffer.resize(Buffer.size() * 2);
    }
}

} // namespace toolkit_detail
