#include "RunningGame.h"
#include "Wine.h"
#include "tests/support/PictureNames.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The Windows build's zip (line 0) or installer (line 1), as its build
// names them.
std::string Package(int Line) {
    std::ifstream List(WindowsBuild + "/windows-packages.txt");
    std::string Path;
    for (int I = 0; I <= Line; ++I)
        if (!std::getline(List, Path))
            throw std::runtime_error(WindowsBuild + "/windows-packages.txt names no package " +
                                     std::to_string(Line));
    return Path;
}

std::set<std::string> Entries(const fs::path& Folder) {
    std::set<std::string> Names;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
        Names.insert(Entry.path().filename().string());
    return Names;
}

std::set<std::string> ProgramAndPictures() {
    std::set<std::string> Names(PictureNames.begin(), PictureNames.end());
    Names.insert("miny.exe");
    return Names;
}

// Every file below Folder, by its path from there.
std::set<std::string> FilesBelow(const fs::path& Folder) {
    std::set<std::string> Files;
    for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(Folder))
        if (!Entry.is_directory())
            Files.insert(fs::relative(Entry.path(), Folder).string());
    return Files;
}

// The folder of the name the probe knows, as Windows names it.
std::string KnownFolder(const TDesktop& Desktop, const std::string& Name) {
    const std::string Answer = RunWindows(Desktop, {WineProbe, "folder", Name});
    return Answer.substr(0, Answer.find('\n'));
}

// The images of the window's icon that Wine gives the X server
// (_NET_WM_ICON), as a taskbar shows them: each its width and height, then
// its pixels 0xAARRGGBB row by row.
std::vector<std::vector<std::uint32_t>> WindowIcons(const TDesktop& Desktop, TWindow Window) {
    std::string Values = Desktop.Tool({Xprop(), "-id", std::to_string(Window), "-notype", "-f",
                                       "_NET_WM_ICON", "32c", "_NET_WM_ICON"});
    std::replace(Values.begin(), Values.end(), ',', ' ');
    std::istringstream Numbers(Values.substr(Values.find('=') + 1));
    std::vector<std::vector<std::uint32_t>> Icons;
    std::uint32_t Width = 0, Height = 0;
    while (Numbers >> Width >> Height) {
        std::vector<std::uint32_t> Icon{Width, Height};
        for (std::uint32_t I = 0, Pixel = 0; I < Width * Height && Numbers >> Pixel; ++I)
            Icon.push_back(Pixel);
        Icons.push_back(Icon);
    }
    return Icons;
}

// The share of an icon's pixels that are the teal of the launcher's icon.
double TealShare(const std::vector<std::uint32_t>& Icon) {
    const auto Teal = std::count_if(Icon.begin() + 2, Icon.end(), [](std::uint32_t Pixel) {
        return (Pixel >> 24) == 0xFF && Close(Pixel & 0xFFFFFF, 0x008080, 12);
    });
    return static_cast<double>(Teal) / static_cast<double>(Icon.size() - 2);
}

TEST(WinePackageTest, TheZipHoldsOneFolderWithTheProgramAndItsPicturesAndStartsThere) {
    const std::string Zip = Package(0);
    TTempFolder Unpacked;
    TDesktop Desktop(true);
    Desktop.Tool({Unzip(), "-q", Zip, "-d", Unpacked.Path()});
    const std::set<std::string> Top = Entries(Unpacked.Path());
    ASSERT_EQ(Top.size(), 1u);
    const fs::path Folder = Unpacked.Path() / *Top.begin();
    EXPECT_EQ(*Top.begin() + ".zip", fs::path(Zip).filename());
    ASSERT_EQ(Entries(Folder), ProgramAndPictures());

    // Windows starts a program in its own folder.
    TRunningGame Game(Desktop, Folder.string(), (Folder / "miny.exe").string());
    TRgbImage Screen;
    EXPECT_EQ(WaitForBoard(Desktop, Everywhere("s.jpg"), Screen), "");
    // The window, and with it the taskbar, shows the program's icon: the
    // launcher's, its ring teal, not the system's application icon.
    const auto Icons = WindowIcons(Desktop, Game.Window());
    ASSERT_FALSE(Icons.empty()) << "the window has no icon";
    for (const auto& Icon : Icons)
        EXPECT_GT(TealShare(Icon), 0.3) << Icon[0] << " x " << Icon[1] << " pixels";
    EXPECT_EQ(Game.QuitFromTheKeyboard(), "exit 0");
}

TEST(WinePackageTest, TheInstallerSetsUpAShortcutThatStartsTheGameAndTheUninstallerLeavesNoFile) {
    TDesktop Desktop(true);
    const std::string Link = KnownFolder(Desktop, "programs") + "\\Miny.lnk";
    const fs::path Drive = UnixPath(Desktop, "C:\\");
    const std::set<std::string> Before = FilesBelow(Drive);

    RunWindows(Desktop, {Package(1), "/S"});
    const std::string Installed = KnownFolder(Desktop, "program-files") + "\\Miny";
    EXPECT_EQ(RunWindows(Desktop, {WineProbe, "shortcut", Link}),
              "Target: " + Installed + "\\miny.exe\nWorking folder: " + Installed + "\n");
    const fs::path Unix = UnixPath(Desktop, Installed);
    std::set<std::string> Expected = ProgramAndPictures();
    Expected.insert("uninstall.exe");
    EXPECT_EQ(Entries(Unix), Expected);

    {
        TRunningGame Game(Desktop, Unix.string(), (Unix / "miny.exe").string());
        TRgbImage Screen;
        EXPECT_EQ(WaitForBoard(Desktop, Everywhere("s.jpg"), Screen), "");
        EXPECT_EQ(Game.QuitFromTheKeyboard(), "exit 0");
    }

    // The uninstaller runs from a copy of itself, which ends after the
    // call, and leaves that copy for the system to delete at its next start.
    RunWindows(Desktop, {Installed + "\\uninstall.exe", "/S"});
    EXPECT_TRUE(Eventually([&] { return !fs::exists(Unix); }, 30s)) << "the install folder stayed";
    RunWindows(Desktop, {"wineboot", "-r"});
    EXPECT_EQ(FilesBelow(Drive), Before);
    const TRunResult Key =
        ::Run({MinyRunner, "reg", "query",
               "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Miny"},
              Desktop.Environment());
    EXPECT_NE(Key.Status, 0) << "the uninstaller left its registry key";
}

} // namespace
