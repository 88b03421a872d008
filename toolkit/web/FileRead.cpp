#include "toolkit/FileRead.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

String FullPath(const String& FileName) {
    if (!FileName.empty() && FileName.front() == '/')
        return FileName;
    return GetCurrentDir() + PathDelim + FileName;
}

[[noreturn]] void Fail(const String& FileName, int Error) {
    RaiseOpenError(FullPath(FileName), std::strerror(Error));
}

struct CloseFile {
    void operator()(std::FILE* File) const { std::fclose(File); }
};

} // namespace

// The page's files are in memory: each is read whole, by its size.
TFileBytes ReadWholeFile(const String& FileName) {
    const std::unique_ptr<std::FILE, CloseFile> File(std::fopen(FileName.c_str(), "rb"));
    if (!File)
        Fail(FileName, errno);
    struct stat Status {};
    if (fstat(fileno(File.get()), &Status) != 0)
        Fail(FileName, errno);
    if (S_ISDIR(Status.st_mode))
        Fail(FileName, EISDIR);
    if (static_cast<std::uint64_t>(Status.st_size) > MaxFileBytes)
        Fail(FileName, EFBIG);
    TFileBytes Result;
    Result.Whole.resize(static_cast<std::size_t>(Status.st_size));
    const std::size_t Got = std::fread(Result.Whole.data(), 1, Result.Whole.size(), File.get());
    if (std::ferror(File.get()))
        Fail(FileName, errno);
    Result.Whole.resize(Got);
    return Result;
}
