/*
 * Converts text between the toolkit's UTF-8 and the system's UTF-16, and builds error messages,
 * lower-cased text and the program's own path on those conversions. Each conversion first asks the
 * system for the length, then fills a string of exactly that size.
 */
#include "toolkit/win32/Win32Native.h"

const char PathDelim = '\\';

namespace toolkit_detail {

std::wstring Utf16(const String& Text) {
    if (Text.empty())
        return {};
    const int Size = static_cast<int>(Text.size());
    // The byte count is passed, so no terminator is counted or written: the two bytes of "é" give
    // a Length of 1. A count of zero would make the call fail, hence the early return.
    const int Length = MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, nullptr, 0);
    std::wstring Result(static_cast<std::size_t>(Length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, Result.data(), Length);
    return Result;
}

String Utf8(const wchar_t* Text, std::size_t Length) {
    if (Length == 0)
        return {};
    const int Size = static_cast<int>(Length);
    const int Bytes = WideCharToMultiByte(CP_UTF8, 0, Text, Size, nullptr, 0, nullptr, nullptr);
    String Result(static_cast<std::size_t>(Bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text, Size, Result.data(), Bytes, nullptr, nullptr);
    return Result;
}

String Utf8(const std::wstring& Text) {
    return Utf8(Text.data(), Text.size());
}

String SystemErrorText(DWORD Code) {
    wchar_t* Buffer = nullptr;
    // The system allocates the buffer, which LocalFree releases once the text is copied. Inserts
    // stay unexpanded, as no arguments are passed for them.
    const DWORD Length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
    if (Length == 0)
        return "System error " + std::to_string(Code);
    std::wstring Text(Buffer, Length);
    LocalFree(Buffer);
    while (!Text.empty() && (Text.back() == L'\r' || Text.back() == L'\n' || Text.back() == L' '))
        Text.pop_back();
    return Utf8(Text);
}

// CharLowerBuffW, as Windows programs lower their titles.
String LowerCase(const String& Text) {
    std::wstring Wide = Utf16(Text);
    if (!Wide.empty())
        CharLowerBuffW(Wide.data(), static_cast<DWORD>(Wide.size()));
    return Utf8(Wide);
}

String ExecutablePath() {
    std::wstring Buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Length =
            GetModuleFileNameW(nullptr, Buffer.data(), static_cast<DWORD>(Buffer.size()));
        if (Length == 0)
            return "";
        // A path cut short returns the whole buffer size, so only a smaller length proves it
        // complete. Otherwise the buffer doubles, from 260 characters to 520 and so on.
        if (Length < Buffer.size())
            return Utf8(Buffer.data(), Length);
        Buffer.resize(Buffer.size() * 2);
    }
}

bool ThreadsAvailable() {
    return true;
}

// The heap gives a block of more than about half a megabyte, as a
// decode's coefficients are, straight back to the system when it is freed.
void ReturnFreedMemory() {}

} // namespace toolkit_detail
