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

void TFileBytes::MoveTo(std::vector<unsigned char>& Into) {
    if (Whole.empty())
        Into.assign(Start, Start + StartSize);
    else
        Into = std::move(Whole);
}

TFileBytes ReadWholeFile(const String& FileName) {
    try {
        TNativeFile File(FileName);
        thread_local std::vector<unsigned char> First(FirstRead);
        TFileBytes Result;
        const std::size_t Got = File.Read(First.data(), FirstRead);
        if (Got < FirstRead) {
            Result.Start = First.data();
            Result.StartSize = Got;
            return Result;
        }
        const std::uint64_t Size = File.Size();
        if (Size > MaxFileBytes)
            throw TSystemFailure{TooLarge};
        std::vector<unsigned char>& Bytes = Result.Whole;
        Bytes.resize(std::max<std::size_t>(FirstRead, static_cast<std::size_t>(Size)));
        std::copy(First.begin(), First.end(), Bytes.begin());
        // A file that grows while it is read keeps the size it had; one that
        // shrank keeps what was there.
        if (Bytes.size() > FirstRead)
            Bytes.resize(FirstRead + File.Read(Bytes.data() + FirstRead, Bytes.size() - FirstRead));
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
