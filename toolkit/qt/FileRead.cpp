#include "toolkit/FileRead.h"

#include "toolkit/Errors.h"

#include "toolkit/qt/SystemText.h"

#include <algorithm>
#include <cerrno>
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

[[noreturn]] void RaiseForErrno(const String& FileName, int Error) {
    RaiseOpenError(FullPath(FileName), toolkit_detail::SystemText(Error));
}

// Reads into Buffer from Done on until the end of the file or of Buffer;
// returns the new count.
std::size_t ReadInto(int File, const String& FileName, unsigned char* Buffer, std::size_t Done,
                     std::size_t Size) {
    while (Done < Size) {
        const ssize_t Got = read(File, Buffer + Done, Size - Done);
        if (Got < 0) {
            if (errno == EINTR)
                continue;
            // A directory opens for reading; reading it fails with EISDIR.
            RaiseForErrno(FileName, errno);
        }
        if (Got == 0)
            break;
        Done += static_cast<std::size_t>(Got);
        // A regular file reads short only at its end: no read more to see it.
        if (Done < Size)
            break;
    }
    return Done;
}

} // namespace

TFileBytes ReadWholeFile(const String& FileName) {
    // Not blocking: a pipe with that name reads as empty instead of waiting
    // for a writer.
    const FileDescriptor File(open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (File.Get() < 0)
        RaiseForErrno(FileName, errno);
    // A picture file fits the first read, so that a load costs one open, one
    // read and one close; a larger one is sized by fstat and read on.
    constexpr std::size_t FirstRead = 64 * 1024;
    thread_local std::vector<unsigned char> First(FirstRead);
    TFileBytes Result;
    const std::size_t Got = ReadInto(File.Get(), FileName, First.data(), 0, FirstRead);
    if (Got < FirstRead) {
        Result.Start = First.data();
        Result.StartSize = Got;
        return Result;
    }
    struct stat Status {};
    if (fstat(File.Get(), &Status) != 0)
        RaiseForErrno(FileName, errno);
    if (static_cast<std::uint64_t>(Status.st_size) > MaxFileBytes)
        RaiseForErrno(FileName, EFBIG);
    std::vector<unsigned char>& Bytes = Result.Whole;
    Bytes.resize(std::max<std::size_t>(FirstRead, static_cast<std::size_t>(Status.st_size)));
    std::copy(First.begin(), First.end(), Bytes.begin());
    // A file that grows while it is read keeps what fstat saw; one that
    // shrank keeps what was there.
    Bytes.resize(ReadInto(File.Get(), FileName, Bytes.data(), FirstRead, Bytes.size()));
    return Result;
}
