#include "RunningGame.h"
#include "Wine.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PictureNames.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

struct TMissingCoveredPicture {
    const char* Name;
    // The program as started: the build's own, or a copy of that name in a
    // folder of its own that holds every picture.
    const char* Copy;
    const char* Caption; // the title Windows programs get from their file's name
    // The WM_CLASS of its windows: under Wine its file's name in lower case.
    const char* WindowClass = MINY_WINDOW_CLASS;
};

void PrintTo(const TMissingCoveredPicture& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class WineErrorReportTest : public ::testing::TestWithParam<TMissingCoveredPicture> {};

TEST_P(WineErrorReportTest, TheBoxOfTheProgramsTitleGivesThePathAndTheSystemsTextAndTheGameGoesOn) {
    const TMissingCoveredPicture& Case = GetParam();
    TPictureFolder Working(TPictureSet::Real, {"s.jpg"});
    TPictureFolder ProgramFolder(TPictureSet::Real);
    std::string Executable = MinyExecutable;
    if (Case.Copy) {
        Executable = ProgramFolder.File(Case.Copy);
        std::filesystem::copy_file(MinyExecutable, Executable);
    }
    TDesktop Desktop(true);
    TRunningGame Game(Desktop, Working.Path(), Executable, {}, Case.WindowClass);

    std::string Report;
    ASSERT_TRUE(Eventually([&] {
        return !(Report = MessageBoxReport(Desktop, Case.Caption)).empty();
    })) << "no message box titled "
        << Case.Caption << "; the windows:\n"
        << Desktop.Describe(Case.WindowClass);
    ASSERT_EQ(RunWindows(Desktop, {WineProbe, "system-text", "2"}), WineFileNotFoundWords);
    EXPECT_EQ(Report, "Text: " + CannotOpenText(Desktop, Working.File("s.jpg"), FileNotFoundShown) +
                          "\nOwner: disabled\n");
    // The probe sees the box before X may have mapped and painted it.
    std::vector<TWindow> Boxes;
    ASSERT_TRUE(Eventually([&] {
        Boxes = Desktop.WindowsNamed(Case.Caption);
        std::erase(Boxes, Game.Window());
        return Boxes.size() == 1;
    })) << "windows titled "
        << Case.Caption << " besides the main one: " << Boxes.size();
    int Red = 0;
    EXPECT_TRUE(Eventually([&] {
        return (Red = RedPixels(Desktop.Capture(), Desktop.Geometry(Boxes[0]))) > 100;
    })) << "no error icon: "
        << Red << " red pixels";

    Desktop.Key("Return");
    EXPECT_TRUE(Eventually([&] { return MessageBoxReport(Desktop, Case.Caption).empty(); }))
        << "the message box stayed";
    TRgbImage Screen;
    EXPECT_EQ(WaitForBoard(Desktop, Everywhere("teal"), Screen), "");
    EXPECT_EQ(ControlsDifferences(Screen), "");

    EXPECT_EQ(Game.QuitFromTheKeyboard(), "exit 0");
}

// A picture file larger than the program reads is told in the same words
// under Wine and on Windows, the Linux build's: Wine has no text for
// ERROR_FILE_TOO_LARGE, and Windows' speaks of a file that cannot be saved.
TEST(WineTooLargeTest, ACoveredPictureOver64MebibytesIsReportedAsTooLargeAndTheGameGoesOn) {
    TPictureFolder Working(TPictureSet::Real, {"s.jpg"});
    // Sparse: it takes no room on the disk, but reads as its whole size.
    WriteBytes(Working.File("s.jpg"), {});
    std::filesystem::resize_file(Working.File("s.jpg"), 64 * 1024 * 1024 + 1);
    TDesktop Desktop(true);
    TRunningGame Game(Desktop, Working.Path());

    std::string Report;
    ASSERT_TRUE(Eventually([&] { return !(Report = MessageBoxReport(Desktop, "miny")).empty(); }))
        << "no message box titled miny; the windows:\n"
        << Desktop.Describe(MinyWindowClass);
    EXPECT_EQ(Report, "Text: " + CannotOpenText(Desktop, Working.File("s.jpg"), "File too large.") +
                          "\nOwner: disabled\n");

    Desktop.Key("Return");
    EXPECT_TRUE(Eventually([&] { return MessageBoxReport(Desktop, "miny").empty(); }))
        << "the message box stayed";
    TRgbImage Screen;
    EXPECT_EQ(WaitForBoard(Desktop, Everywhere("teal"), Screen), "");
    EXPECT_EQ(Game.QuitFromTheKeyboard(), "exit 0");
}

// Below a current folder of about 250 characters every picture's path
// passes MAX_PATH characters, which Windows opens only in their long form
// (Wine opens them either way); the box names the picture by the path the
// program built. 258 characters is the longest folder that Wine, like
// Windows, starts a program in: with a longer one CreateProcessW fails
// (ERROR_INVALID_NAME), and Wine maps a longer Unix folder to C:\windows.
// Picture folders of 300 characters are LongPathTest's, in one process.
TEST(WineLongPathTest, InAPictureFolderOf258CharactersTheBoardShowsAndAMissingPictureIsReported) {
    TPictureFolder Base(TPictureSet::Real);
    TDesktop Desktop(true);
    // Folders of at most 100 characters, as a file system takes them.
    constexpr std::size_t Longest = 258;
    std::string Folder = Base.Path();
    std::string Windows = WindowsPath(Desktop, Folder);
    while (Windows.size() < Longest) {
        // What the next name may take beside its backslash; a name never
        // leaves one character over, which no further folder could take.
        const std::size_t Left = Longest - Windows.size() - 1;
        std::size_t Length = std::min<std::size_t>(100, Left);
        if (Left - Length == 1)
            --Length;
        const std::string Name(Length, 'p');
        Folder += "/" + Name;
        Windows += "\\" + Name;
    }
    std::filesystem::create_directories(Folder);
    for (const std::string& Name : PictureNames)
        if (Name != "v.jpg")
            std::filesystem::copy_file(Base.File(Name), Folder + "/" + Name);
    ASSERT_EQ(WindowsPath(Desktop, Folder), Windows);
    TRunningGame Game(Desktop, Folder);
    TRgbImage Screen;
    ASSERT_EQ(WaitForBoard(Desktop, Everywhere("s.jpg"), Screen), "")
        << MessageBoxReport(Desktop, "miny");

    // A flag shows the missing picture.
    Game.Press({{5, 5}}, 3);
    std::string Report;
    ASSERT_TRUE(Eventually([&] { return !(Report = MessageBoxReport(Desktop, "miny")).empty(); }))
        << "no message box titled miny";
    // winepath gives no path as long as the picture's.
    ASSERT_EQ(RunWindows(Desktop, {WineProbe, "system-text", "2"}), WineFileNotFoundWords);
    EXPECT_EQ(Report, "Text: Cannot open file \"" + Windows + "\\v.jpg\". " + FileNotFoundShown +
                          "\nOwner: disabled\n");
    Desktop.Key("Return");
    EXPECT_TRUE(Eventually([&] { return MessageBoxReport(Desktop, "miny").empty(); }))
        << "the message box stayed";
    EXPECT_EQ(Game.QuitFromTheKeyboard(), "exit 0");
}

// Every letter of the title after the first is in lower case.
INSTANTIATE_TEST_SUITE_P(
    Programs, WineErrorReportTest,
    ::testing::Values(TMissingCoveredPicture{"TheBuildsProgram", nullptr, "miny"},
                      TMissingCoveredPicture{"ACopyNamedInCapitals", "MINY.EXE", "Miny"},
                      TMissingCoveredPicture{"ACopyNamedInCzechCapitals", "ŽÁBA ČÍSLO.EXE",
                                             "Žába číslo", "žába číslo.exe"}),
    [](const ::testing::TestParamInfo<TMissingCoveredPicture>& Info) {
        return std::string(Info.param.Name);
    });

} // namespace
