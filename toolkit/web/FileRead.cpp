#include "toolkit/Native.h"

#include <cstring>

// The in-memory file system's calls (toolkit/web/Files.js): each gives a
// negative error number where it fails.
extern "C" {
int miny_file_open(const char* Path);
int miny_file_read(int File, unsigned char* Buffer, std::size_t Size);
double miny_file_size(int File);
void miny_file_close(int File);
}

namespace toolkit_detail {

namespace {

int Checked(int Result) {
    if (Result < 0)
        throw TSystemFailure{std::strerror(-Result)};
    return Result;
}

} // namespace

// A folder opens too; reading it is refused as on the desktop.
TNativeFile::TNativeFile(const String& FileName)
    : Handle(Checked(miny_file_open(FileName.c_str()))) {}

TNativeFile::~TNativeFile() {
    miny_file_close(static_cast<int>(Handle));
}

std::size_t TNativeFile::Read(unsigned char* Buffer, std::size_t Size) {
    return static_cast<std::size_t>(
        Checked(miny_file_read(static_cast<int>(Handle), Buffer, Size)));
}

std::uint64_t TNativeFile::Size() {
    const double Bytes = miny_file_size(static_cast<int>(Handle));
    if (Bytes < 0)
        Checked(static_cast<int>(Bytes));
    return static_cast<std::uint64_t>(Bytes);
}

} // namespace toolkit_detail
