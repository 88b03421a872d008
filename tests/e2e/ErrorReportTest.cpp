#include "Pictures.h"
#include "RunningGame.h"
#include "tests/support/PictureNames.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct TMissingPictures {
    const char* Name;
    // Whether the program starts from a copy beside a full set of pictures,
    // from an empty working folder; else from the build, in a folder that
    // lacks only s.jpg.
    bool BesideThePictures = false;
    const char* FolderName = ""; // the working folder's path in its temporary folder, "" for none
    const char* StartedAs = "";  // a link to the program that starts it, "" for none
    const char* Title = "miny";  // of the window and the box
    bool LatinTwoLocale = false; // under cs_CZ.ISO-8859-2, whose system texts are Czech
};

void PrintTo(const TMissingPictures& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Builds the Czech locale in Latin-2 and in UTF-8 into Folder with
// localedef, as LOCPATH finds them.
void BuildCzechLocales(const fs::path& Folder) {
    for (const char* Charset : {"ISO-8859-2", "UTF-8"})
        RunChecked({"/usr/bin/localedef", "-i", "cs_CZ", "-f", Charset,
                    (Folder / (std::string("cs_CZ.") + Charset)).string()},
                   {"PATH=/usr/bin:/bin"}, 60s);
}

// The system's text for a missing file in Czech, in UTF-8, from the locales
// of Folder.
std::string CzechMissingFileText(const fs::path& Folder) {
    setenv("LOCPATH", Folder.c_str(), 1);
    const locale_t Czech = newlocale(LC_ALL_MASK, "cs_CZ.UTF-8", nullptr);
    unsetenv("LOCPATH");
    if (!Czech)
        return "";
    std::string Text = strerror_l(ENOENT, Czech);
    freelocale(Czech);
    return Text;
}

class ErrorReportTest : public ::testing::TestWithParam<TMissingPictures> {};

TEST_P(ErrorReportTest, AMissingCoveredPictureOfTheCurrentFolderIsReportedAndTheGameGoesOn) {
    const TMissingPictures& Case = GetParam();
    const bool Beside = Case.BesideThePictures;
    TPictureFolder Pictures(TPictureSet::Real,
                            Beside
                                ? std::vector<std::string>(PictureNames.begin(), PictureNames.end())
                                : std::vector<std::string>{"s.jpg"});
    std::string Folder = Pictures.Path();
    if (*Case.FolderName) {
        Folder = Pictures.File(Case.FolderName);
        fs::create_directories(Folder);
        for (const fs::directory_entry& Picture : fs::directory_iterator(Pictures.Path()))
            if (Picture.is_regular_file())
                fs::copy_file(Picture.path(), Folder / Picture.path().filename());
    }
    TPictureFolder ProgramFolder(TPictureSet::Real);
    std::string Executable = MinyExecutable;
    if (Beside) {
        Executable = ProgramFolder.File("miny");
        fs::copy_file(MinyExecutable, Executable);
    }
    if (*Case.StartedAs) {
        const std::string Link = ProgramFolder.File(Case.StartedAs);
        fs::create_symlink(Executable, Link);
        Executable = Link;
    }
    std::string Reason = "No such file or directory";
    std::vector<std::string> Launcher;
    TTempFolder Locales;
    if (Case.LatinTwoLocale) {
        BuildCzechLocales(Locales.Path());
        Reason = CzechMissingFileText(Locales.Path());
        ASSERT_NE(Reason, "") << "the Czech locale was not built";
        ASSERT_NE(Reason, "No such file or directory")
            << "the system's texts are not translated: the test needs the Debian package "
               "libc-l10n";
        Launcher = {"/usr/bin/env", "LOCPATH=" + Locales.Path().string(), "LANG=cs_CZ.ISO-8859-2",
                    "LC_ALL=cs_CZ.ISO-8859-2"};
    }
    TDesktop Desktop(true);
    TRunningGame Game(Desktop, Folder, Executable, Launcher);

    const std::string Title = Case.Title;
    std::vector<TWindow> Boxes;
    ASSERT_TRUE(Eventually([&] {
        Boxes = Desktop.WindowsNamed(Title);
        std::erase(Boxes, Game.Window());
        return Boxes.size() == 1;
    })) << "windows titled "
        << Title << " besides the main one: " << Boxes.size();
    EXPECT_TRUE(Desktop.Geometry(Game.Window()).Viewable);
    EXPECT_EQ(Desktop.Property(Game.Window(), "_NET_WM_NAME"), "\"" + Title + "\"");
    EXPECT_EQ(Desktop.Property(Boxes[0], "_NET_WM_NAME"), "\"" + Title + "\"");
    EXPECT_EQ(MessageBoxText(Desktop, Boxes[0]),
              "Cannot open file \"" + fs::canonical(Folder).string() + "/s.jpg\". " + Reason + ".");

    Desktop.Key("Return");
    EXPECT_TRUE(Eventually([&] {
        return Desktop.WindowsNamed(Title) == std::vector<TWindow>{Game.Window()};
    })) << "the message box stayed";
    TRgbImage Screen;
    EXPECT_EQ(WaitForBoard(Desktop, Everywhere("teal"), Screen), "");
    EXPECT_EQ(ControlsDifferences(Screen), "");

    EXPECT_EQ(Game.QuitFromTheKeyboard(), "exit 0");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ErrorReportTest,
    ::testing::Values(
        TMissingPictures{.Name = "CoveredPictureMissing"},
        TMissingPictures{.Name = "PicturesOnlyBesideTheProgram", .BesideThePictures = true},
        // The box shows the characters of the path, not markup made of them.
        TMissingPictures{.Name = "FolderNamedLikeMarkup", .FolderName = "<b>bold</b>"},
        // The title is the name the player started, not the link's target.
        TMissingPictures{.Name = "StartedThroughALink", .StartedAs = "Hra.exe", .Title = "Hra"},
        // Every letter after the first in lower case, not only A to Z.
        TMissingPictures{.Name = "StartedByACzechNameInCapitals",
                         .StartedAs = "ŽÁBA ČÍSLO.EXE",
                         .Title = "Žába číslo"},
        // The system's Czech text arrives in Latin-2 and is shown in its letters.
        TMissingPictures{.Name = "LatinTwoLocale", .LatinTwoLocale = true}),
    [](const ::testing::TestParamInfo<TMissingPictures>& Info) {
        return std::string(Info.param.Name);
    });

} // namespace
