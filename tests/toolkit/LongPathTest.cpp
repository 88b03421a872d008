// Paths of MAX_PATH characters and more, which Windows opens only in the
// form "\\?\" before a full path (the program's manifest declares it aware
// of long paths, but the system follows that only where its policy lets it).
#include "tests/support/CurrentDir.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileFaults.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/TempFolder.h"
#include "toolkit/Errors.h"
#include "toolkit/JpegImage.h"
#include "toolkit/win32/Win32Native.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using toolkit_detail::OpenablePath;
using toolkit_detail::Utf16;
using toolkit_detail::Utf8;

// A folder name of Length characters.
std::string Name(std::size_t Length, char Letter) {
    return std::string(Length, Letter);
}

TEST(LongPath, APathBelowMaxPathIsOpenedAsItIs) {
    const std::string Paths[] = {
        "C:\\Games\\Miny\\s.jpg",
        "C:/Games/Miny/s.jpg",
        "\\\\server\\share\\Miny\\s.jpg",
        "C:\\" + Name(MAX_PATH - 4 - 6, 'a') + "\\s.jpg", // MAX_PATH - 1 characters
        "\\\\?\\C:\\" + Name(300, 'a') + "\\s.jpg",       // in the long form already
    };
    for (const std::string& Path : Paths)
        EXPECT_EQ(Utf8(OpenablePath(Path)), Path) << Path;
}

TEST(LongPath, AFullPathOfMaxPathCharactersOrMoreGetsTheLongForm) {
    const std::string A = Name(100, 'a'), B = Name(100, 'b'), C = Name(100, 'c');
    const struct {
        std::string Path, Opened;
    } Cases[] = {
        // MAX_PATH characters exactly.
        {"C:\\" + Name(MAX_PATH - 3 - 6, 'a') + "\\s.jpg",
         "\\\\?\\C:\\" + Name(MAX_PATH - 3 - 6, 'a') + "\\s.jpg"},
        {"C:\\" + A + "\\" + B + "\\" + C + "\\s.jpg",
         "\\\\?\\C:\\" + A + "\\" + B + "\\" + C + "\\s.jpg"},
        // The system's reading of the path, which the prefix turns off,
        // comes first.
        {"C:/" + A + "/" + B + "/./../" + C + "/" + B + "/s.jpg",
         "\\\\?\\C:\\" + A + "\\" + C + "\\" + B + "\\s.jpg"},
        // A server's share.
        {"\\\\server\\share\\" + A + "\\" + B + "\\" + C + "\\s.jpg",
         "\\\\?\\UNC\\server\\share\\" + A + "\\" + B + "\\" + C + "\\s.jpg"},
        // Counted in the system's UTF-16 characters, not in bytes.
        {"C:\\" + Name(120, 'z') + "\\Žába čísla ИГРА\\" + Name(120, 'y') + "\\s.jpg",
         "\\\\?\\C:\\" + Name(120, 'z') + "\\Žába čísla ИГРА\\" + Name(120, 'y') + "\\s.jpg"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Utf8(OpenablePath(Case.Path)), Case.Opened) << Case.Path;
    // Two UTF-16 units short of MAX_PATH, in many more bytes of UTF-8.
    const std::string Czech =
        "C:\\" + std::string("ž") + Name(MAX_PATH - 4 - 6 - 1, 'a') + "\\s.jpg";
    EXPECT_EQ(Utf16(Czech).size(), std::size_t{MAX_PATH - 1});
    EXPECT_EQ(Utf8(OpenablePath(Czech)), Czech);
}

// A current directory that long is Wine's, and Windows' where its policy
// lets programs aware of long paths have one.
TEST(LongPath, ARelativeNameIsLongWhereTheCurrentDirectoryMakesIt) {
    const TTempFolder Folder;
    const fs::path Short = Folder.Path();
    fs::path Long = Short;
    while (Long.wstring().size() < 300)
        Long /= Name(60, 'd');
    fs::create_directories(Long);
    {
        const TCurrentDirScope Inside(Short);
        EXPECT_EQ(Utf8(OpenablePath("s.jpg")), "s.jpg");
    }
    const TCurrentDirScope Inside(Long);
    EXPECT_EQ(OpenablePath("s.jpg"), L"\\\\?\\" + Long.wstring() + L"\\s.jpg");
}

// A picture folder of 300 characters: its pictures load, and a missing one
// is reported by the path the program built.
TEST(LongPath, PicturesOfAFolderOf300CharactersLoadAndFailByThePathAsBuilt) {
    const TTempFolder Folder;
    // Folders of at most 100 characters, as a file system takes them.
    std::wstring Long = Folder.Path().wstring();
    while (Long.size() < 300) {
        // A name never leaves one character over, which no further folder
        // could take beside its backslash.
        const std::size_t Left = 300 - Long.size() - 1;
        std::size_t Length = std::min<std::size_t>(100, Left);
        if (Left - Length == 1)
            --Length;
        Long += L"\\" + std::wstring(Length, L'p');
        // Made through the long form: Windows makes no folder of that length
        // otherwise.
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + Long).c_str(), nullptr))
            << Utf8(Long) << ": error " << GetLastError();
    }
    ASSERT_EQ(Long.size(), 300u);
    const std::string Path = Utf8(Long);
    WriteBytes(fs::path(L"\\\\?\\" + Long + L"\\s.jpg"),
               EncodeJpeg(16, 8, [](int, int) { return 0xFF0000u; }));

    TJPEGImage Image;
    Image.LoadFromFile(Path + "\\s.jpg");
    EXPECT_EQ(Image.Width(), 16);
    try {
        Image.LoadFromFile(Path + "\\v.jpg");
        FAIL() << "a missing picture loaded";
    } catch (const EFOpenError& E) {
        EXPECT_EQ(E.Message, "Cannot open file \"" + Path + "\\v.jpg\". " + MissingFileReason());
    }
    EXPECT_EQ(Image.Width(), 16);
    DeleteFileW((L"\\\\?\\" + Long + L"\\s.jpg").c_str());
    for (; Long.size() > Folder.Path().wstring().size(); Long.resize(Long.rfind(L'\\')))
        RemoveDirectoryW((L"\\\\?\\" + Long).c_str());
}

} // namespace
