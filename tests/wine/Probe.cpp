// What the end-to-end tests read through the Win32 API of the Wine prefix
// that Miny runs in, written to standard output as UTF-8:
//
//   wine-probe system-text CODE      FormatMessageW's text for the error
//                                    code, as the system words it
//   wine-probe message-box CAPTION   the shown message box of that caption:
//                                    its text and whether its owner is
//                                    disabled
//   wine-probe shortcut FILE         a shell link's target and working folder
//   wine-probe folder NAME           the folder "programs" (the common Start
//                                    menu's programs) or "program-files"
//
// Exits with 1 and a reason on standard error when it cannot tell.
#include <windows.h>

#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cwchar>
#include <string>

namespace {

void Write(DWORD Handle, const std::wstring& Text) {
    const int Size = WideCharToMultiByte(CP_UTF8, 0, Text.data(), int(Text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string Bytes(Size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), int(Text.size()), Bytes.data(), Size, nullptr,
                        nullptr);
    DWORD Written = 0;
    WriteFile(GetStdHandle(Handle), Bytes.data(), DWORD(Bytes.size()), &Written, nullptr);
}

int Fail(const std::wstring& Reason) {
    Write(STD_ERROR_HANDLE, Reason + L"\n");
    return 1;
}

int SystemText(const wchar_t* Code) {
    wchar_t* Text = nullptr;
    const DWORD Length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                            FORMAT_MESSAGE_ALLOCATE_BUFFER,
                                        nullptr, DWORD(std::wcstoul(Code, nullptr, 10)), 0,
                                        reinterpret_cast<wchar_t*>(&Text), 0, nullptr);
    if (Length == 0)
        return Fail(L"FormatMessageW knows no text for " + std::wstring(Code));
    Write(STD_OUTPUT_HANDLE, std::wstring(Text, Length));
    LocalFree(Text);
    return 0;
}

std::wstring TextOf(HWND Window) {
    std::wstring Text(size_t(GetWindowTextLengthW(Window)) + 1, L'\0');
    Text.resize(size_t(GetWindowTextW(Window, Text.data(), int(Text.size()))));
    return Text;
}

std::wstring ClassOf(HWND Window) {
    wchar_t Name[64] = L"";
    GetClassNameW(Window, Name, 64);
    return Name;
}

struct TBoxSearch {
    const wchar_t* Caption;
    HWND Box = nullptr;
};

BOOL CALLBACK FindBox(HWND Window, LPARAM Search) {
    auto& Found = *reinterpret_cast<TBoxSearch*>(Search);
    if (IsWindowVisible(Window) && ClassOf(Window) == L"#32770" &&
        TextOf(Window) == Found.Caption) {
        Found.Box = Window;
        return FALSE;
    }
    return TRUE;
}

int MessageBoxReport(const wchar_t* Caption) {
    TBoxSearch Search{Caption};
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&Search));
    if (!Search.Box)
        return Fail(L"no message box is shown with the caption " + std::wstring(Caption));
    // A message box's text is its static control 0xFFFF.
    const HWND Text = GetDlgItem(Search.Box, 0xFFFF);
    const HWND Owner = GetWindow(Search.Box, GW_OWNER);
    std::wstring Report = L"Text: " + (Text ? TextOf(Text) : L"(none)") + L"\n";
    Report += L"Owner: ";
    Report += !Owner ? L"none" : IsWindowEnabled(Owner) ? L"enabled" : L"disabled";
    Write(STD_OUTPUT_HANDLE, Report + L"\n");
    return 0;
}

// Releases a COM interface when it goes.
template <class TInterface> class TComPtr {
  public:
    ~TComPtr() {
        if (Pointer)
            Pointer->Release();
    }
    TInterface* operator->() const { return Pointer; }
    void** Out() { return reinterpret_cast<void**>(&Pointer); }

  private:
    TInterface* Pointer = nullptr;
};

int Shortcut(const wchar_t* File) {
    TComPtr<IShellLinkW> Link;
    TComPtr<IPersistFile> Stored;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                Link.Out())) ||
        FAILED(Link->QueryInterface(IID_IPersistFile, Stored.Out())) ||
        FAILED(Stored->Load(File, STGM_READ)))
        return Fail(L"cannot read the shell link " + std::wstring(File));
    wchar_t Target[MAX_PATH] = L"", Folder[MAX_PATH] = L"";
    Link->GetPath(Target, MAX_PATH, nullptr, SLGP_RAWPATH);
    Link->GetWorkingDirectory(Folder, MAX_PATH);
    Write(STD_OUTPUT_HANDLE, L"Target: " + std::wstring(Target) + L"\nWorking folder: " +
                                 std::wstring(Folder) + L"\n");
    return 0;
}

int KnownFolder(const std::wstring& Name) {
    const int Id = Name == L"programs"        ? CSIDL_COMMON_PROGRAMS
                   : Name == L"program-files" ? CSIDL_PROGRAM_FILES
                                              : -1;
    wchar_t Path[MAX_PATH] = L"";
    if (Id < 0 || FAILED(SHGetFolderPathW(nullptr, Id, nullptr, SHGFP_TYPE_CURRENT, Path)))
        return Fail(L"no folder " + Name);
    Write(STD_OUTPUT_HANDLE, std::wstring(Path) + L"\n");
    return 0;
}

} // namespace

int wmain(int Count, wchar_t** Arguments) {
    if (Count != 3)
        return Fail(L"usage: wine-probe system-text CODE | message-box CAPTION | shortcut FILE | "
                    L"folder NAME");
    const std::wstring What = Arguments[1];
    if (What == L"system-text")
        return SystemText(Arguments[2]);
    if (What == L"message-box")
        return MessageBoxReport(Arguments[2]);
    if (What == L"folder")
        return KnownFolder(Arguments[2]);
    if (What == L"shortcut") {
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            return Fail(L"COM does not start");
        const int Status = Shortcut(Arguments[2]);
        CoUninitialize();
        return Status;
    }
    return Fail(L"no such question: " + What);
}
