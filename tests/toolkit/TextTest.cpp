/*
 * Checks the conversions between int and decimal text out to both limits of int, and that the
 * current directory comes back whole as UTF-8. The number tests walk tables of cases, while the
 * directory test builds a real, deep folder and enters it before asking for the path.
 */
#include "toolkit/Text.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/TempFolder.h"
#include "toolkit/Errors.h"
#include "toolkit/FileRead.h"

#include <gtest/gtest.h>

#include <climits>

namespace fs = std::filesystem;

TEST(IntToStr, WritesPlainDecimal) {
    const struct {
        int Value;
        const char* Text;
    } Cases[] = {
        {0, "0"}, {7, "7"}, {-42, "-42"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& Case : Cases)
        EXPECT_EQ(IntToStr(Case.Value), Case.Text);
}

TEST(StrToInt, ReadsDecimalWithOptionalSign) {
    const struct {
        const char* Text;
        int Value;
    } Cases[] = {{"0", 0},
                 {"-0", 0},
                 {"+5", 5},
                 {"-17", -17},
                 {"007", 7},
                 {"2147483647", INT_MAX},
                 {"-2147483648", INT_MIN}};
    for (const auto& Case : Cases)
        EXPECT_EQ(StrToInt(Case.Text), Case.Value) << Case.Text;
}

TEST(StrToInt, RejectsAnythingElseNamingTheText) {
    // 2147483648 and -2147483649 lie one past INT_MAX and INT_MIN, so overflow must raise the same
    // error as stray characters.
    const char* Cases[] = {"",    " 5",  "5 ",          "12a",        "abc",
                           "+",   "-",   "+-5",         "2147483648", "-2147483649",
                           "0x1", "1e3", "99999999999", "1,000"};
    for (const char* Text : Cases) {
        try {
            StrToInt(Text);
            ADD_FAILURE() << "accepted '" << Text << "'";
        } catch (const EConvertError& E) {
            EXPECT_EQ(E.Message, "'" + String(Text) + "' is not a valid integer value");
        }
    }
}

TEST(GetCurrentDir, ReturnsALongUnicodePathAsUtf8) {
    const TTempFolder Folder;
    const auto Utf8 = [](const fs::path& Path) {
        const std::u8string Text = Path.u8string();
        return String(Text.begin(), Text.end());
    };
    // Longer in UTF-8 than a first guess at the buffer size, and still
    // within the 260 characters Windows allows the current directory.
    fs::path Deep = Folder.Path() / fs::path(u8"Políčka");
    // Each level adds 16 UTF-16 units but 22 bytes with its separator, so the path passes 300
    // bytes well before it reaches 260 units.
    for (int I = 0; Utf8(Deep).size() <= 300; ++I)
        Deep /= fs::path(u8"žluťoučký-kůň-" + std::u8string(1, static_cast<char8_t>(u8'a' + I)));
    ASSERT_LT(Deep.u16string().size(), 260u);
    fs::create_directories(Deep);
    // Declared after Folder and so destroyed before it: the directory scope ends before the folder
    // object goes.
    const TCurrentDirScope Inside(Deep);
    EXPECT_EQ(GetCurrentDir(), Utf8(Deep));
}
