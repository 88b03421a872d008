/*
 * Hands over a file's bytes and words the open error.
 */
#include "toolkit/FileRead.h"

#include "toolkit/Errors.h"

void TFileBytes::MoveTo(std::vector<unsigned char>& Into) {
    // The thread's buffer serves its next read too, so bytes there are copied, not moved.
    if (Whole.empty())
        Into.assign(Start, Start + StartSize);
    else
        Into = std::move(Whole);
}

void RaiseOpenError(const String& FullPath, String Reason) {
    if (!Reason.empty() && Reason.back() == '.')
        Reason.pop_back();
    throw EFOpenError("Cannot open file \"" + FullPath + "\". " + Reason);
}
