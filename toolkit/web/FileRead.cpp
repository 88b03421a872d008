#include "toolkit/Native.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace toolkit_detail {

namespace {

std::FILE* Stream(std::intptr_t Handle) {
    return reinterpret_cast<std::FILE*>(Handle);
}

[[noreturn]] void Fail(int Error) {
    throw TSystemFailure{std::strerror(Error)};
}

} // namespace

// The page's files are in memory, through the C library's streams.
TNativeFile::TNativeFile(const String& FileName)
    : Handle(reinterpret_cast<std::intptr_t>(std::fopen(FileName.c_str(), "rb"))) {
    if (!Handle)
        Fail(errno);
}

TNativeFile::~TNativeFile() {
    std::fclose(Stream(Handle));
}

// A folder opens as a stream too; reading it is refused as on the desktop.
std::size_t TNativeFile::Read(unsigned char* Buffer, std::size_t Size) {
    struct stat Status {};
    if (fstat(fileno(Stream(Handle)), &Status) == 0 && S_ISDIR(Status.st_mode))
        Fail(EISDIR);
    const std::size_t Got = std::fread(Buffer, 1, Size, Stream(Handle));
    if (Got < Size && std::ferror(Stream(Handle)))
        Fail(errno);
    return Got;
}

std::uint64_t TNativeFile::Size() {
    struct stat Status {};
    if (fstat(fileno(Stream(Handle)), &Status) != 0)
        Fail(errno);
    return static_cast<std::uint64_t>(Status.st_size);
}

} // namespace toolkit_detail
