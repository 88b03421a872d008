/*
 * Converts between int and decimal text; parsing takes an optional sign, then digits up to the
 * end, and throws at the first character or value that does not fit.
 */
#include "toolkit/Text.h"

#include "toolkit/Errors.h"

#include <limits>

String IntToStr(int Value) {
    return std::to_string(Value);
}

int StrToInt(const String& Text) {
    const auto Invalid = [&Text] {
        return EConvertError("'" + Text + "' is not a valid integer value");
    };
    std::size_t Pos = 0;
    bool Negative = false;
    if (Pos < Text.size() && (Text[Pos] == '+' || Text[Pos] == '-')) {
        Negative = Text[Pos] == '-';
        ++Pos;
    }
    // Catches both an empty text and a sign alone.
    if (Pos == Text.size())
        throw Invalid();
    // Accumulated as a magnitude wide enough for the most negative value.
    const long long Limit = Negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long Magnitude = 0;
    for (; Pos < Text.size(); ++Pos) {
        const char C = Text[Pos];
        if (C < '0' || C > '9')
            throw Invalid();
        Magnitude = Magnitude * 10 + (C - '0');
        // Checked at each digit, so Magnitude cannot overflow however long the text is.
        // "-2147483648" passes, "2147483648" does not.
        if (Magnitude > Limit)
            throw Invalid();
    }
    return static_cast<int>(Negative ? -Magnitude : Magnitude);
}
