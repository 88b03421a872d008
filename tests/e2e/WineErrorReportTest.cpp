#include "Game.h"
#include "Wine.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

struct TMissingCoveredPicture {
    const char* Name;
    // The program as started: the build's own, or a copy of that name in a
    // folder of its own that holds every picture.
    const char* Copy;
    const char* Caption; // the title Windows programs get from their file's name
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
    TGame Game(Desktop, Working.Path(), Executable);

    std::string Report;
    ASSERT_TRUE(Eventually([&] {
        return !(Report = MessageBoxReport(Desktop, Case.Caption)).empty();
    })) << "no message box titled "
        << Case.Caption << "; the windows:\n"
        << Desktop.Describe(MinyWindowClass);
    // ERROR_FILE_NOT_FOUND
    EXPECT_EQ(Report,
              "Text: " + CannotOpenText(Desktop, Working.File("s.jpg"), 2) + "\nOwner: disabled\n");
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

// Every letter of the title after the first is in lower case.
INSTANTIATE_TEST_SUITE_P(
    Programs, WineErrorReportTest,
    ::testing::Values(TMissingCoveredPicture{"TheBuildsProgram", nullptr, "miny"},
                      TMissingCoveredPicture{"ACopyNamedInCapitals", "MINY.EXE", "Miny"}),
    [](const ::testing::TestParamInfo<TMissingCoveredPicture>& Info) {
        return std::string(Info.param.Name);
    });

} // namespace
