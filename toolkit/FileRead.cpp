#include "toolkit/FileRead.h"

#include "toolkit/Errors.h"
#include "toolkit/Native.h"

#include <algorithm>

using namespace toolkit_detail;

namespace {

// A picture file fits the first read, so that a load costs one open, one
// read and one close; a larger one is sized and read on.
constexpr std::size_t FirstRead = 64 * 1024;

// The reason for a file larger than the toolkit reads, in its own words:
// no system's code for it has a text that fits on every system.
const char* const TooLarge = "File too large.";

String FullPath(const String& FileName) {
    return IsAbsolutePath(FileName) ? FileName : GetCurrentDir() + PathDelim + FileName;
}

} // namespace

String GetCurrentDir() {
    try {
        return CurrentDirectory();
    } catch (const TSystemFailure& Failure) {
        throw Exception("Cannot read the current directory. " + Failure.Reason);
    }
}

void TFileBytes::CopyTo(std::vector<unsigned char>& Into) const {
    Into.assign(Start, Start + Length);
}

TFileBytes ReadWholeFile(const String& FileName) {
    try {
        TNativeFile File(FileName);
        thread_local std::vector<unsigned char> First(FirstRead);
        TFileBytes Result;
        const std::size_t Got = File.Read(First.data(), FirstRead);
        if (Got < FirstRead) {
            Result.Start = First.data();
            Result.Length = Got;
            return Result;
        }
        const std::uint64_t Size = File.Size();
        if (Size > MaxFileBytes)
            throw TSystemFailure{TooLarge};
        // A larger file goes into a second buffer of the thread's, grown to
        // the largest file read and reused. Memory of its own for each read
        // would cost far more: the heap hands a block of more than about
        // half a megabyte back to the system when it is freed, so that a
        // photo shown in every cell would be mapped and zeroed afresh at
        // each of its loads (under Wine, 729 loads of a 3.7 MB photo took
        // some 1.6 s more than their reads).
        thread_local std::vector<unsigned char> Large;
        const std::size_t Total = std::max<std::size_t>(FirstRead, static_cast<std::size_t>(Size));
        if (Large.size() < Total) {
            // The old buffer goes first, so that both never take memory at once.
            Large = {};
            Large.resize(Total);
        }
        std::copy(First.begin(), First.end(), Large.begin());
        // A file that grows while it is read keeps the size it had; one that
        // shrank keeps what was there.
        Result.Start = Large.data();
        Result.Length = Total > FirstRead
                            ? FirstRead + File.Read(Large.data() + FirstRead, Total - FirstRead)
                            : FirstRead;
        return Result;
    } catch (const TSystemFailure& Failure) {
        RaiseOpenError(FullPath(FileName), Failure.Reason);
    }
}

void RaiseOpenError(const String& FullPath, String Reason) {
    if (!Reason.empty() && Reason.back() == '.')
        Reason.pop_back();
    throw EFOpenError("Cannot open file \"" + FullPath + "\". " + Reason);
}
