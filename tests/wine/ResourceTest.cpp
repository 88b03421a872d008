// The resources of the built miny.exe, read back through the Win32 API as
// Windows reads them: its manifest, with long paths declared, and the
// launcher's icon.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<unsigned char>;

std::wstring Wide(const char* Path) {
    std::wstring Result(Path, Path + std::strlen(Path));
    std::replace(Result.begin(), Result.end(), L'/', L'\\');
    return Result;
}

TBytes FileBytes(const char* Path) {
    std::ifstream In(Wide(Path).c_str(), std::ios::binary);
    if (!In)
        throw std::runtime_error(std::string("cannot read ") + Path);
    return TBytes(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// miny.exe as data: its resources can be read, none of its code runs.
class ProgramResources : public ::testing::Test {
  protected:
    void SetUp() override {
        Program = LoadLibraryExW(Wide(MINY_PROGRAM).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(Program, nullptr) << MINY_PROGRAM << ": error " << GetLastError();
    }
    void TearDown() override {
        if (Program)
            FreeLibrary(Program);
    }

    // The bytes of the resource, empty where the program has none.
    TBytes Resource(LPCWSTR Type, LPCWSTR Name) const {
        const HRSRC Found = FindResourceW(Program, Name, Type);
        if (!Found)
            return {};
        const HGLOBAL Loaded = LoadResource(Program, Found);
        const auto* Data = static_cast<const unsigned char*>(LockResource(Loaded));
        return Data ? TBytes(Data, Data + SizeofResource(Program, Found)) : TBytes{};
    }

    HMODULE Program = nullptr;
};

TEST_F(ProgramResources,
       TheManifestAsksForTheInvokersRightsOnVistaTo10WithLongPathsAndNothingElse) {
    const TBytes Bytes = Resource(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
    ASSERT_FALSE(Bytes.empty()) << "miny.exe has no manifest";
    EXPECT_EQ(Bytes, FileBytes(MINY_MANIFEST));
    const std::string Text(Bytes.begin(), Bytes.end());

    EXPECT_NE(Text.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
              std::string::npos);
    // Windows Vista, 7, 8, 8.1 and 10, each once, and no other.
    std::multiset<std::string> Systems;
    const std::string Tag = "<supportedOS Id=\"";
    for (std::size_t At = Text.find(Tag); At != std::string::npos; At = Text.find(Tag, At + 1))
        Systems.insert(Text.substr(At + Tag.size(), 38));
    EXPECT_EQ(Systems, (std::multiset<std::string>{"{e2011457-1546-43c5-a5fe-008deee3d3f0}",
                                                   "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                                                   "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                                                   "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                                                   "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}));
    EXPECT_NE(Text.find("<windowsSettings "
                        "xmlns:ws2=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"),
              std::string::npos);
    EXPECT_NE(Text.find("<ws2:longPathAware>true</ws2:longPathAware>"), std::string::npos);
    // No screen-density awareness and no themed common controls: neither
    // is declared, nor any other assembly depended on.
    for (const char* Absent : {"dpiAware", "dpiAwareness", "Common-Controls", "<dependency"})
        EXPECT_EQ(Text.find(Absent), std::string::npos) << Absent;

    // The system reads it as the manifest of a program it starts.
    const std::wstring Path = Wide(MINY_PROGRAM);
    ACTCTXW Context{};
    Context.cbSize = sizeof Context;
    Context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    Context.lpSource = Path.c_str();
    Context.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    const HANDLE Made = CreateActCtxW(&Context);
    EXPECT_NE(Made, INVALID_HANDLE_VALUE)
        << "the system refused the manifest: error " << GetLastError();
    if (Made != INVALID_HANDLE_VALUE)
        ReleaseActCtx(Made);
}

#pragma pack(push, 2)
// An ICO file's entry, and an icon group resource's, for one image.
struct TIconFileEntry {
    BYTE Width, Height, Colours, Reserved;
    WORD Planes, BitCount;
    DWORD Bytes, Offset;
};
struct TIconGroupEntry {
    BYTE Width, Height, Colours, Reserved;
    WORD Planes, BitCount;
    DWORD Bytes;
    WORD Id;
};
#pragma pack(pop)

// The image of Width pixels (0 for 256) of an ICO file.
TBytes FileImage(const TBytes& Ico, int Width) {
    const WORD Count = *reinterpret_cast<const WORD*>(&Ico[4]);
    for (WORD I = 0; I < Count; ++I) {
        TIconFileEntry Entry;
        std::memcpy(&Entry, &Ico[6 + I * sizeof Entry], sizeof Entry);
        if (Entry.Width == Width)
            return TBytes(Ico.begin() + Entry.Offset, Ico.begin() + Entry.Offset + Entry.Bytes);
    }
    return {};
}

TEST_F(ProgramResources, TheIconIsTheLaunchersInEverySizeOfItsIconFile) {
    const TBytes Group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
    ASSERT_GE(Group.size(), 6u) << "miny.exe has no icon 1";
    const TBytes Ico = FileBytes(MINY_ICON);
    const WORD Count = *reinterpret_cast<const WORD*>(&Group[4]);
    EXPECT_EQ(Count, *reinterpret_cast<const WORD*>(&Ico[4]));
    ASSERT_EQ(Group.size(), 6 + Count * sizeof(TIconGroupEntry));
    std::set<int> Sizes;
    for (WORD I = 0; I < Count; ++I) {
        TIconGroupEntry Entry;
        std::memcpy(&Entry, &Group[6 + I * sizeof Entry], sizeof Entry);
        const int Size = Entry.Width == 0 ? 256 : Entry.Width;
        Sizes.insert(Size);
        EXPECT_EQ(Entry.Height, Entry.Width);
        EXPECT_EQ(Entry.BitCount, 32);
        EXPECT_EQ(Resource(RT_ICON, MAKEINTRESOURCEW(Entry.Id)), FileImage(Ico, Entry.Width))
            << Size << " pixels";
    }
    EXPECT_EQ(Sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 96, 128, 256}));
    // The launcher's own picture: the Linux install's 128-pixel icon.
    EXPECT_EQ(FileImage(Ico, 128), FileBytes(MINY_LAUNCHER_ICON_128));

    // The system makes an icon of it at the sizes it shows.
    for (const int Size : {16, 32, 48, 256}) {
        const auto Icon = static_cast<HICON>(
            LoadImageW(Program, MAKEINTRESOURCEW(1), IMAGE_ICON, Size, Size, LR_DEFAULTCOLOR));
        ASSERT_NE(Icon, nullptr) << Size << " pixels: error " << GetLastError();
        ICONINFO Info{};
        ASSERT_TRUE(GetIconInfo(Icon, &Info));
        BITMAP Colour{};
        GetObjectW(Info.hbmColor, sizeof Colour, &Colour);
        EXPECT_EQ(Colour.bmWidth, Size);
        EXPECT_EQ(Colour.bmHeight, Size);
        DeleteObject(Info.hbmColor);
        DeleteObject(Info.hbmMask);
        DestroyIcon(Icon);
    }
}

} // namespace
