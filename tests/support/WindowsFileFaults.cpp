#include "tests/support/FileBytes.h"
#include "tests/support/FileFaults.h"

#include <windows.h>

namespace fs = std::filesystem;

namespace {

// FormatMessageW's words for a system error code as they come, line breaks
// and all, and the reason the file error carries for them: without the
// line breaks and the final full stop. The rows are Wine's words, then
// Windows' in English.
struct TSystemWords {
    DWORD Code;
    const wchar_t* Words;
    const char* Reason;
};

constexpr TSystemWords KnownWords[] = {
    {ERROR_FILE_NOT_FOUND, L"File not found.\r\n", "File not found"},
    {ERROR_ACCESS_DENIED, L"Access denied.\r\n", "Access denied"},
    {ERROR_SHARING_VIOLATION, L"Sharing violation.\r\n", "Sharing violation"},
    {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified.\r\n",
     "The system cannot find the file specified"},
    {ERROR_ACCESS_DENIED, L"Access is denied.\r\n", "Access is denied"},
    {ERROR_SHARING_VIOLATION,
     L"The process cannot access the file because it is being used by another process.\r\n",
     "The process cannot access the file because it is being used by another process"},
};

std::wstring SystemWords(DWORD Code) {
    wchar_t* Buffer = nullptr;
    const DWORD Length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
    if (Length == 0)
        return L"";
    std::wstring Words(Buffer, Length);
    LocalFree(Buffer);
    return Words;
}

// The reason for the system's present words for Code. Words of no row give
// a reason that no error carries, so that the comparison fails and shows
// the words.
std::string Reason(DWORD Code) {
    const std::wstring Words = SystemWords(Code);
    for (const TSystemWords& Known : KnownWords)
        if (Known.Code == Code && Words == Known.Words)
            return Known.Reason;
    return "words of no row for system error " + std::to_string(Code);
}

} // namespace

std::string MissingFileReason() {
    return Reason(ERROR_FILE_NOT_FOUND);
}

// A folder does not open as a file.
std::string FolderReason() {
    return Reason(ERROR_ACCESS_DENIED);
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
            Directly, Reason(ERROR_SHARING_VIOLATION)};
}
