#include "toolkit/win32/Win32Native.h"

#include <algorithm>

namespace toolkit_detail {

namespace {

[[noreturn]] void RaiseLastError() {
    throw TSystemFailure{SystemErrorText(GetLastError())};
}

HANDLE HandleOf(std::intptr_t Handle) {
    return reinterpret_cast<HANDLE>(Handle);
}

} // namespace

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

TNativeFile::TNativeFile(const String& FileName)
    : Handle(reinterpret_cast<std::intptr_t>(
          CreateFileW(OpenablePath(FileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))) {
    if (HandleOf(Handle) == INVALID_HANDLE_VALUE)
        RaiseLastError();
}

TNativeFile::~TNativeFile() {
    CloseHandle(HandleOf(Handle));
}

std::size_t TNativeFile::Read(unsigned char* Buffer, std::size_t Size) {
    // ReadFile reads at most a DWORD's worth at once, and may read less
    // before the end (a network or FUSE file system); a read of nothing is
    // the end.
    std::size_t Done = 0;
    while (Done < Size) {
        const DWORD Chunk = static_cast<DWORD>(std::min<std::size_t>(Size - Done, 1u << 30));
        DWORD Got = 0;
        if (!ReadFile(HandleOf(Handle), Buffer + Done, Chunk, &Got, nullptr))
            RaiseLastError();
        if (Got == 0)
            break;
        Done += Got;
    }
    return Done;
}

std::uint64_t TNativeFile::Size() {
    LARGE_INTEGER Length{};
    if (!GetFileSizeEx(HandleOf(Handle), &Length))
        RaiseLastError();
    return static_cast<std::uint64_t>(Length.QuadPart);
}

bool IsAbsolutePath(const String& Path) {
    return (Path.size() >= 2 && Path[1] == ':') ||
           (!Path.empty() && (Path[0] == '\\' || Path[0] == '/'));
}

String CurrentDirectory() {
    for (;;) {
        const DWORD Size = GetCurrentDirectoryW(0, nullptr);
        if (Size == 0)
            break;
        std::wstring Buffer(Size, L'\0');
        const DWORD Length = GetCurrentDirectoryW(Size, Buffer.data());
        if (Length == 0)
            break;
        // The folder changed to a longer one between the two calls.
        if (Length < Size)
            return Utf8(Buffer.data(), Length);
    }
    RaiseLastError();
}

} // namespace toolkit_detail
