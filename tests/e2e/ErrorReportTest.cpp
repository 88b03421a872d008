#include "Game.h"
#include "Pictures.h"
#include "tests/support/PictureNames.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

struct TMissingPictures {
    const char* Name;
    // Whether the program starts from a copy beside a full set of pictures,
    // from an empty working folder; else from the build, in a folder that
    // lacks only s.jpg.
    bool BesideThePictures;
};

void PrintTo(const TMissingPictures& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ErrorReportTest : public ::testing::TestWithParam<TMissingPictures> {};

TEST_P(ErrorReportTest, AMissingCoveredPictureOfTheCurrentFolderIsReportedAndTheGameGoesOn) {
    const bool Beside = GetParam().BesideThePictures;
    TPictureFolder Working(TPictureSet::Real, Beside ? std::vector<std::string>(
                                                           PictureNames.begin(), PictureNames.end())
                                                     : std::vector<std::string>{"s.jpg"});
    TPictureFolder ProgramFolder(TPictureSet::Real);
    std::string Executable = MinyExecutable;
    if (Beside) {
        Executable = ProgramFolder.File("miny");
        std::filesystem::copy_file(MinyExecutable, Executable);
    }
    const std::string Folder = Working.Path();
    TDesktop Desktop(true);
    TGame Game(Desktop, Folder, Executable);

    std::vector<TWindow> Boxes;
    ASSERT_TRUE(Eventually([&] {
        Boxes = Desktop.WindowsNamed("miny");
        std::erase(Boxes, Game.Window());
        return Boxes.size() == 1;
    })) << "windows titled miny besides the main one: "
        << Boxes.size();
    EXPECT_TRUE(Desktop.Geometry(Game.Window()).Viewable);
    EXPECT_EQ(Desktop.Property(Boxes[0], "_NET_WM_NAME"), "\"miny\"");
    EXPECT_EQ(MessageBoxText(Desktop, Boxes[0]), "Cannot open file \"" +
                                                     std::filesystem::canonical(Folder).string() +
                                                     "/s.jpg\". No such file or directory.");

    Desktop.Key("Return");
    EXPECT_TRUE(Eventually([&] {
        return Desktop.WindowsNamed("miny") == std::vector<TWindow>{Game.Window()};
    })) << "the message box stayed";
    TRgbImage Screen;
    EXPECT_EQ(WaitForBoard(Desktop, Everywhere("teal"), Screen), "");
    EXPECT_EQ(ControlsDifferences(Screen), "");

    ASSERT_TRUE(Game.Focused());
    Desktop.Key("Tab");
    Desktop.Key("space");
    const std::optional<int> Status = Game.Process().WaitForEnd(10s);
    ASSERT_TRUE(Status) << "KONEC did not end the program";
    EXPECT_EQ(DescribeStatus(*Status), "exit 0");
}

INSTANTIATE_TEST_SUITE_P(Folders, ErrorReportTest,
                         ::testing::Values(TMissingPictures{"CoveredPictureMissing", false},
                                           TMissingPictures{"PicturesOnlyBesideTheProgram", true}),
                         [](const ::testing::TestParamInfo<TMissingPictures>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
