#include "toolkit/FileRead.h"
#include "toolkit/win32/Win32Native.h"

#include <algorithm>

using namespace toolkit_detail;

namespace {

// Closes the handle it holds when it goes out of scope.
class FileHandle {
  public:
    explicit FileHandle(HANDLE Handle) : Handle(Handle) {}
    ~FileHandle() {
        if (Handle != INVALID_HANDLE_VALUE)
            CloseHandle(Handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE Get() const { return Handle; }

  private:
    HANDLE Handle;
};

bool IsAbsolute(const String& FileName) {
    return (FileName.size() >= 2 && FileName[1] == ':') ||
           (!FileName.empty() && (FileName[0] == '\\' || FileName[0] == '/'));
}

[[noreturn]] void RaiseForError(const String& FileName, DWORD Code) {
    RaiseOpenError(IsAbsolute(FileName) ? FileName : GetCurrentDir() + PathDelim + FileName,
                   SystemErrorText(Code));
}

[[noreturn]] void RaiseForLastError(const String& FileName) {
    RaiseForError(FileName, GetLastError());
}

// Reads Size bytes into Buffer, or fewer where the file ends; returns the
// count.
std::size_t ReadInto(HANDLE File, const String& FileName, unsigned char* Buffer, std::size_t Size) {
    std::size_t Done = 0;
    while (Done < Size) {
        const DWORD Chunk = static_cast<DWORD>(std::min<std::size_t>(Size - Done, 1u << 30));
        DWORD Got = 0;
        if (!ReadFile(File, Buffer + Done, Chunk, &Got, nullptr))
            RaiseForLastError(FileName);
        if (Got == 0)
            break;
        Done += Got;
    }
    return Done;
}

} // namespace

TFileBytes ReadWholeFile(const String& FileName) {
    const FileHandle File(CreateFileW(Utf16(FileName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (File.Get() == INVALID_HANDLE_VALUE)
        RaiseForLastError(FileName);
    LARGE_INTEGER Length{};
    if (!GetFileSizeEx(File.Get(), &Length))
        RaiseForLastError(FileName);
    if (static_cast<std::uint64_t>(Length.QuadPart) > MaxFileBytes)
        RaiseForError(FileName, ERROR_FILE_TOO_LARGE);
    // A file that grows while it is read keeps the size it had; one that
    // shrank keeps what was there.
    const auto Size = static_cast<std::size_t>(Length.QuadPart);
    // A picture file fits the thread's first-read buffer, so that a load
    // costs one open, one read of its size and one close.
    constexpr std::size_t FirstRead = 64 * 1024;
    thread_local std::vector<unsigned char> First(FirstRead);
    TFileBytes Result;
    if (Size < FirstRead) {
        Result.Start = First.data();
        Result.StartSize = ReadInto(File.Get(), FileName, First.data(), Size);
        return Result;
    }
    Result.Whole.resize(Size);
    Result.Whole.resize(ReadInto(File.Get(), FileName, Result.Whole.data(), Size));
    return Result;
}
