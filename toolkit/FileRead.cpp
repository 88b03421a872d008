#include "toolkit/FileRead.h"

#include "toolkit/Errors.h"
#include "toolkit/Native.h"

#include <algorithm>

using namespace toolkit_detail;

namespace {

// A picture file fits the first read, so that a load costs one open, a read
// and the read that finds the end, and one close; a larger one is sized and
// read on.
constexpr std::size_t FirstRead = 64 * 1024;

// A large file compared with the bytes it likely holds is read in chunks
// of this size, each compared while it is still in the processor's cache:
// reading it whole first and comparing after would take it from memory
// twice more.
constexpr std::size_t CompareChunk = 256 * 1024;

// The reason for a file larger than the toolkit reads, in its own words:
// no system's code for it has a text that fits on every system.
const char* const TooLarge = "File too large.";

String FullPath(const String& FileName) {
    return IsAbsolutePath(FileName) ? FileName : GetCurrentDir() + PathDelim + FileName;
}

// A file larger than the first read goes into a second buffer of the
// thread's, grown to the largest file read and reused. Memory of its own for
// each read would cost far more: the heap hands a block of more than about
// half a megabyte back to the system when it is freed, so that a photo shown
// in every cell would be mapped and zeroed afresh at each of its loads
// (under Wine, 729 loads of a 3.7 MB photo took some 1.6 s more than their
// reads).
std::vector<unsigned char>& LargeBuffer() {
    thread_local std::vector<unsigned char> Large;
    return Large;
}

// Whether the thread has asked its message loop to let go of its large
// buffer once the message being handled is done.
thread_local bool LargeBufferRelease = false;

void ReleaseLargeBuffer() {
    LargeBufferRelease = false;
    // Assigning {} would keep the memory: it clears from an initializer list.
    std::vector<unsigned char>().swap(LargeBuffer());
    ReturnFreedMemory();
}

// The large buffer serves the loads of one message (the 729 of a restart or
// of a win): kept beyond, a photo read once would hold its size for the rest
// of the run. A thread without a message loop keeps it.
void ReleaseLargeBufferAfterThisMessage() {
    if (LargeBufferRelease || !NativeReady())
        return;
    LargeBufferRelease = true;
    PostCall(ReleaseLargeBuffer);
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

TFileBytes ReadWholeFile(const String& FileName, TLikelyBytes LikelyBytes) {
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
        const std::uint64_t Reported = File.Size();
        if (Reported > MaxFileBytes)
            throw TSystemFailure{TooLarge};
        // The bytes read so far: the first read's, then, while they equal
        // Likely's, those of the chunks compared.
        const unsigned char* Read = First.data();
        std::size_t Length = FirstRead;
        std::size_t ChunkGot = 0; // the bytes of the chunk that differed
        thread_local std::vector<unsigned char> Chunk;
        const std::vector<unsigned char>* Likely = LikelyBytes ? LikelyBytes() : nullptr;
        if (Likely && Likely->size() >= FirstRead &&
            std::equal(First.begin(), First.end(), Likely->begin())) {
            Chunk.resize(CompareChunk);
            Read = Likely->data();
            for (;;) {
                ChunkGot = File.Read(Chunk.data(), CompareChunk);
                // Only a read that ends the file returns less than asked.
                const bool Ended = ChunkGot < CompareChunk;
                if (ChunkGot > Likely->size() - Length ||
                    !std::equal(Chunk.begin(), Chunk.begin() + ChunkGot, Likely->begin() + Length))
                    break;
                Length += ChunkGot;
                ChunkGot = 0;
                if (Length == Likely->size()) {
                    // Equal up to Likely's end: equal if the file ends there.
                    if (!Ended)
                        ChunkGot = File.Read(Chunk.data(), CompareChunk);
                    if (ChunkGot == 0) {
                        Result.Start = Likely->data();
                        Result.Length = Length;
                        return Result;
                    }
                    break;
                }
                if (Ended)
                    break;
            }
        }
        // The reported size leaves room for one byte more, so that a file of
        // that size ends inside the buffer; one that holds more than its file
        // system reports (a size of 0, a file that grew) grows it, until the
        // end or past the bound.
        std::vector<unsigned char>& Large = LargeBuffer();
        const std::size_t Wanted = std::max<std::size_t>(
            {static_cast<std::size_t>(Reported) + 1, 2 * FirstRead, Length + ChunkGot + 1});
        if (Large.size() < Wanted) {
            // The old buffer goes first, so that both never take memory at once.
            std::vector<unsigned char>().swap(Large);
            Large.resize(Wanted);
        }
        ReleaseLargeBufferAfterThisMessage();
        std::copy(Read, Read + Length, Large.begin());
        std::copy(Chunk.begin(), Chunk.begin() + ChunkGot, Large.begin() + Length);
        Length += ChunkGot;
        if (Length > MaxFileBytes)
            throw TSystemFailure{TooLarge};
        for (;;) {
            Length += File.Read(Large.data() + Length, Large.size() - Length);
            if (Length < Large.size())
                break;
            if (Length > MaxFileBytes)
                throw TSystemFailure{TooLarge};
            Large.resize(std::min(2 * Large.size(), MaxFileBytes + 1));
        }
        Result.Start = Large.data();
        Result.Length = Length;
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
