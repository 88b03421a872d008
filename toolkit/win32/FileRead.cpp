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

[[noreturn]] void RaiseFor(const String& FileName, const String& Reason) {
    RaiseOpenError(IsAbsolute(FileName) ? FileName : GetCurrentDir() + PathDelim + FileName,
                   Reason);
}

[[noreturn]] void RaiseForLastError(const String& FileName) {
    RaiseFor(FileName, SystemErrorText(GetLastError()));
}

// The reason for a file larger than the toolkit reads, in its own words, as
// the Linux build's system gives it: no system code fits. Wine has no text
// for ERROR_FILE_TOO_LARGE, and Windows' speaks of a file that cannot be
// saved.
const char* const TooLarge = "File too large";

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

namespace toolkit_detail {

std::wstring OpenablePath(const String& FileName) {
    const std::wstring Path = Utf16(FileName);
    // A drive's or a share's full path below MAX_PATH, or one the system
    // takes as it is already.
    const bool Full = Path.size() >= 3 && Path[1] == L':' && (Path[2] == L'\\' || Path[2] == L'/');
    const bool Share = Path.starts_with(L"\\\\") || Path.starts_with(L"//");
    if (Path.starts_with(L"\\\\?\\") || Path.starts_with(L"\\\\.\\") ||
        ((Full || Share) && Path.size() < MAX_PATH))
        return Path;
    // The prefix turns off the system's own reading of the path: its "."
    // and ".." and its "/" are resolved first.
    const DWORD Size = GetFullPathNameW(Path.c_str(), 0, nullptr, nullptr);
    if (Size == 0)
        return Path;
    std::wstring Resolved(Size, L'\0');
    const DWORD Length = GetFullPathNameW(Path.c_str(), Size, Resolved.data(), nullptr);
    if (Length == 0 || Length >= Size)
        return Path;
    Resolved.resize(Length);
    if (Resolved.size() < MAX_PATH)
        return Path;
    if (Resolved.starts_with(L"\\\\?\\") || Resolved.starts_with(L"\\\\.\\"))
        return Resolved;
    if (Resolved.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + Resolved.substr(2);
    return L"\\\\?\\" + Resolved;
}

} // namespace toolkit_detail

TFileBytes ReadWholeFile(const String& FileName) {
    const FileHandle File(CreateFileW(OpenablePath(FileName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (File.Get() == INVALID_HANDLE_VALUE)
        RaiseForLastError(FileName);
    LARGE_INTEGER Length{};
    if (!GetFileSizeEx(File.Get(), &Length))
        RaiseForLastError(FileName);
    if (static_cast<std::uint64_t>(Length.QuadPart) > MaxFileBytes)
        RaiseFor(FileName, TooLarge);
    // A file that grows while it is read keeps the size it had; one that
    // shrank keeps what was there.
    const auto Size = static_cast<std::size_t>(Length.QuadPart);
    // Every file goes into the thread's buffer, grown to the largest file
    // read, so that a load costs one open, one read of its size and one
    // close. Memory of its own for each read would cost far more: the heap
    // hands a block of more than about half a megabyte back to the system
    // when it is freed, so that a photo shown in every cell would be mapped
    // and zeroed afresh at each of its loads (under Wine, 729 loads of a
    // 3.7 MB photo took some 1.6 s more than its reads).
    thread_local std::vector<unsigned char> Buffer(64 * 1024);
    if (Buffer.size() < Size) {
        // The old buffer goes first, so that both never take memory at once.
        Buffer = {};
        Buffer.resize(Size);
    }
    TFileBytes Result;
    Result.Start = Buffer.data();
    Result.StartSize = ReadInto(File.Get(), FileName, Buffer.data(), Size);
    return Result;
}
