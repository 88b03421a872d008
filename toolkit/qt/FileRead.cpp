#include "toolkit/Native.h"
#include "toolkit/qt/SystemText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char PathDelim = '/';

namespace toolkit_detail {

namespace {

[[noreturn]] void RaiseErrno() {
    throw TSystemFailure{SystemText(errno)};
}

} // namespace

// Not blocking: a pipe with that name reads as empty instead of waiting
// for a writer.
TNativeFile::TNativeFile(const String& FileName)
    : Handle(open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    if (Handle < 0)
        RaiseErrno();
}

TNativeFile::~TNativeFile() {
    close(static_cast<int>(Handle));
}

std::size_t TNativeFile::Read(unsigned char* Buffer, std::size_t Size) {
    for (;;) {
        const ssize_t Got = read(static_cast<int>(Handle), Buffer, Size);
        if (Got >= 0)
            // A regular file reads short only at its end: no read more to
            // see it.
            return static_cast<std::size_t>(Got);
        // A directory opens for reading; reading it fails with EISDIR.
        if (errno != EINTR)
            RaiseErrno();
    }
}

std::uint64_t TNativeFile::Size() {
    struct stat Status {};
    if (fstat(static_cast<int>(Handle), &Status) != 0)
        RaiseErrno();
    return static_cast<std::uint64_t>(Status.st_size);
}

bool IsAbsolutePath(const String& Path) {
    return !Path.empty() && Path.front() == '/';
}

String CurrentDirectory() {
    String Buffer(256, '\0');
    while (getcwd(Buffer.data(), Buffer.size()) == nullptr) {
        if (errno != ERANGE)
            RaiseErrno();
        Buffer.resize(Buffer.size() * 2);
    }
    Buffer.resize(std::strlen(Buffer.c_str()));
    return Buffer;
}

} // namespace toolkit_detail
