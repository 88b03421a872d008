// The words of an error report and its caption, the program's title.

#include "tests/support/Reports.h"
#include "tests/toolkit/ControlFixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(ErrorReport, AddsAFullStopOnlyAfterCharactersThatComeAfterIt) {
    const std::pair<String, String> Cases[] = {
        {"abc", "abc."}, {"abc.", "abc."},        {"abc!", "abc!"}, {"(x)", "(x)"}, {"x1", "x1."},
        {"", ""},        {"políček", "políček."}, {"čí", "čí."},    {"a-", "a-"},   {"a/", "a/."},
    };
    for (const auto& [Message, Text] : Cases) {
        const TErrorReport Report = MakeErrorReport(Message);
        EXPECT_EQ(Report.Text, Text) << Message;
        EXPECT_EQ(Report.Caption, Application->Title());
    }
}

TEST(ErrorReport, TitleIsTheFileNameUpToItsFirstDotWithLaterLettersInLowerCase) {
    const std::pair<String, String> Cases[] = {
        {"/usr/bin/MINY.EXE", "Miny"},
        {"/x/miny", "miny"},
        {"/x/Game.v2.bin", "Game"},
        {"/x/.hidden", ""},
        {"ABC", "Abc"},
        {"/a.b/CdE", "Cde"},
        // Every letter of every script, as the system lowers it.
        {"/x/ŽÁBA ČÍSLO.EXE", "Žába číslo"},
        {"/x/ÚŘAD.EXE", "Úřad"},
        {"/x/ИГРА МИНЫ.EXE", "Игра мины"},
        {"/x/ΟΡΥΧΕΙΟ ΠΑΙΧΝΙΔΙ.EXE", "Ορυχειο παιχνιδι"},
        {"/x/ÄÖÜ ÆØÅ.exe", "Äöü æøå"},
        // Digits and marks stay; the first character is kept whatever it is.
        {"/x/MINY2.0.EXE", "Miny2"},
        {"/x/V1.2.3", "V1"},
        {"/x/3D MINY.EXE", "3d miny"},
        {"/x/2024_01-02 (1).exe", "2024_01-02 (1)"},
        {"/x/💣MINY.EXE", "💣miny"},
        {"/x/Ž", "Ž"},
    };
    for (const auto& [Path, Title] : Cases)
        EXPECT_EQ(TitleFromExecutable(Path), Title) << Path;
    EXPECT_EQ(Application->Title(), "control_tests");
}

} // namespace
