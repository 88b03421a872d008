/*
 * Builds whole-list operations on the virtual methods, so they work for each kind of list.
 */
#include "toolkit/Strings.h"

#include "toolkit/Errors.h"

void TStrings::Assign(const std::vector<String>& Lines) {
    Clear();
    for (const String& Line : Lines)
        Add(Line);
}

String TStrings::Text() const {
    String Result;
    for (int I = 0; I < Count(); ++I) {
        Result += Strings(I);
        // The last line is ended too: "a" and "b" give "a\nb\n".
        Result += '\n';
    }
    return Result;
}

String TStringList::Strings(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return Lines[static_cast<std::size_t>(Index)];
}
