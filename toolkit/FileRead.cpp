#include "toolkit/FileRead.h"

#include "toolkit/Errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor it holds when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int Fd) : Fd(Fd) {}
    ~FileDescriptor() {
        if (Fd >= 0)
            close(Fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return Fd; }

  private:
    int Fd;
};

String FullPath(const String& FileName) {
    if (!FileName.empty() && FileName.front() == '/')
        return FileName;
    return GetCurrentDir() + PathDelim + FileName;
}

[[noreturn]] void RaiseOpenError(const String& FileName, int Error) {
    String Reason = std::strerror(Error);
    if (!Reason.empty() && Reason.back() == '.')
        Reason.pop_back();
    throw EFOpenError("Cannot open file \"" + FullPath(FileName) + "\". " + Reason);
}

} // namespace

std::vector<unsigned char> ReadWholeFile(const String& FileName) {
    const FileDescriptor File(open(FileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (File.Get() < 0)
        RaiseOpenError(FileName, errno);
    struct stat Status {};
    if (fstat(File.Get(), &Status) != 0)
        RaiseOpenError(FileName, errno);
    // Linux opens a directory for reading; only reading it fails.
    if (S_ISDIR(Status.st_mode))
        RaiseOpenError(FileName, EISDIR);

    std::vector<unsigned char> Bytes(static_cast<std::size_t>(Status.st_size));
    std::size_t Done = 0;
    while (Done < Bytes.size()) {
        const ssize_t Got = read(File.Get(), Bytes.data() + Done, Bytes.size() - Done);
        if (Got < 0) {
            if (errno == EINTR)
                continue;
            RaiseOpenError(FileName, errno);
        }
        if (Got == 0)
            break;
        Done += static_cast<std::size_t>(Got);
    }
    // A file that shrank since fstat keeps what was there.
    Bytes.resize(Done);
    return Bytes;
}
