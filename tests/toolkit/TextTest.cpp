/*
 * Checks the int and decimal text conversions in both directions from tables of cases. Values must
 * give their exact text, accepted texts their value, and refused texts an EConvertError whose
 * message quotes the text as it was given.
 */
#include "toolkit/Text.h"
#include "toolkit/Errors.h"

#include <gtest/gtest.h>

#include <climits>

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
    // The range is int's own: 2147483648 and -2147483649 each lie one past an end and must raise,
    // not wrap.
    const char* Cases[] = {"",    " 5",  "5 ",          "12a",        "abc",
                           "+",   "-",   "+-5",         "2147483648", "-2147483649",
                           "0x1", "1e3", "99999999999", "1,000"};
    for (const char* Text : Cases) {
        try {
            StrToInt(Text);
            // Reached only when StrToInt returns; the loop then goes on to the remaining texts.
            ADD_FAILURE() << "accepted '" << Text << "'";
        } catch (const EConvertError& E) {
            EXPECT_EQ(E.Message, "'" + String(Text) + "' is not a valid integer value");
        }
    }
}
