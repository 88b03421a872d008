#include "toolkit/Native.h"
#include "toolkit/qt/SystemText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

const char PathDelim = '/';

namespace toolkit_detail {

namespace {

[[noreturn]] void RaiseErrno() {
    throw TSystemFailure{SystemText(errno)};
}

// The file's system calls are made directly, not through glibc's functions
// of the same names: those are points where a thread may be cancelled, and
// in a process with threads (the decode pool's, Qt's) each marks itself
// so with two atomic operations, some 5 % of a cell picture's load. The
// toolkit cancels no thread. O_LARGEFILE, which glibc's open adds where it
// is not the system's default, opens a file of more than 2 GiB on a 32-bit
// system as before.
long OpenCall(const char* Name, int Flags) {
    return syscall(SYS_openat, AT_FDCWD, Name, Flags | O_LARGEFILE);
}

long ReadCall(int File, void* Buffer, std::size_t Size) {
    return syscall(SYS_read, File, Buffer, Size);
}

void CloseCall(int File) {
    syscall(SYS_close, File);
}

} // namespace

// Not blocking: a pipe with that name reads as empty instead of waiting
// for a writer.
TNativeFile::TNativeFile(const String& FileName)
    : Handle(OpenCall(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    if (Handle < 0)
        RaiseErrno();
}

TNativeFile::~TNativeFile() {
    CloseCall(static_cast<int>(Handle));
}

std::size_t TNativeFile::Read(unsigned char* Buffer, std::size_t Size) {
    // A read may return less than asked before the end (a FUSE file system's
    // reads of 4 KiB, a pipe): only a read of nothing is the end.
    std::size_t Done = 0;
    while (Done < Size) {
        const long Got = ReadCall(static_cast<int>(Handle), Buffer + Done, Size - Done);
        if (Got > 0)
            Done += static_cast<std::size_t>(Got);
        else if (Got == 0)
            break;
        // A directory opens for reading; reading it fails with EISDIR.
        else if (errno != EINTR)
            RaiseErrno();
    }
    return Done;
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
