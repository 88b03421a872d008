#include "tests/support/FileBytes.h"
#include "tests/support/FileFaults.h"

#include <windows.h>

namespace fs = std::filesystem;

namespace {

// What FormatMessageW gives for Code, as the error carries it: without the
// final line break and full stop. The words differ between Wine and
// Windows, so they are asked for, not written here.
std::string SystemText(DWORD Code) {
    wchar_t* Buffer = nullptr;
    const DWORD Length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
    // A code the system has no words for (Wine has none for some) is told
    // by its number.
    if (Length == 0)
        return "System error " + std::to_string(Code);
    std::wstring Text(Buffer, Length);
    LocalFree(Buffer);
    while (!Text.empty() && (Text.back() == L'\r' || Text.back() == L'\n' || Text.back() == L' '))
        Text.pop_back();
    if (!Text.empty() && Text.back() == L'.')
        Text.pop_back();
    std::string Utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, Text.data(),
                                                                  static_cast<int>(Text.size()),
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Utf8.data(),
                        static_cast<int>(Utf8.size()), nullptr, nullptr);
    return Utf8;
}

} // namespace

std::string MissingFileReason() {
    return SystemText(ERROR_FILE_NOT_FOUND);
}

// A folder does not open as a file.
std::string FolderReason() {
    return SystemText(ERROR_ACCESS_DENIED);
}

// The toolkit's own words, the same under Wine and Windows: no system code
// tells of a file too large to read (ERROR_FILE_TOO_LARGE's text speaks of
// saving, and Wine has none for it).
std::string TooLargeReason() {
    return "File too large";
}

// Held open by another handle that shares nothing.
TFileFault LockedFile() {
    return {"locked.jpg",
            [](const fs::path& File,
               const std::vector<unsigned char>& Picture) -> std::shared_ptr<void> {
                WriteBytes(File, Picture);
                const HANDLE Held = CreateFileW(File.wstring().c_str(), GENERIC_READ, 0, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                if (Held == INVALID_HANDLE_VALUE)
                    return nullptr;
                return std::shared_ptr<void>(Held, CloseHandle);
            },
            Directly, SystemText(ERROR_SHARING_VIOLATION)};
}
