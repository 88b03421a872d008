#pragma once

// Files and the current directory.

#include "toolkit/Paths.h"

#include <cstddef>
#include <vector>

// The process's current directory, read anew on every call.
String GetCurrentDir();

// The bytes a file about to be read likely holds, or null; asked only of a
// file larger than the first read.
using TLikelyBytes = const std::vector<unsigned char>* (*)();

// The whole contents of a file, in a buffer of the reading thread's that
// its next read reuses; a large file's buffer is let go once the message
// being handled is done.
class TFileBytes {
  public:
    const unsigned char* Data() const { return Start; }
    std::size_t Size() const { return Length; }
    // Copies the bytes into Into, reusing its memory where it can.
    void CopyTo(std::vector<unsigned char>& Into) const;

  private:
    friend TFileBytes ReadWholeFile(const String& FileName, TLikelyBytes Likely);
    const unsigned char* Start = nullptr;
    std::size_t Length = 0;
};

// The largest picture file read: a cell picture is a few hundred bytes and
// a photo a few megabytes, while every cell reads its own copy, so that a
// larger file is refused at its load instead of frozen over or run out of
// memory with.
inline constexpr std::size_t MaxFileBytes = 64 * 1024 * 1024;

// Reads the file to the end that the system reports, whatever size it
// reported; the bytes stay valid until the thread's next call or the end of
// the message being handled. A file that cannot be opened or read, or one
// larger than MaxFileBytes, raises EFOpenError naming the file by its full
// path and the system's reason. Likely, when given, names the bytes the
// file is likely to hold (the picture read last): a large file is compared
// with them as it is read, and one found equal to them is not copied, its
// bytes being those named, which stay valid while their holder keeps them.
TFileBytes ReadWholeFile(const String& FileName, TLikelyBytes Likely = nullptr);

// Raises EFOpenError for the file at FullPath, for the system's Reason; a
// final full stop of the reason is left out.
[[noreturn]] void RaiseOpenError(const String& FullPath, String Reason);
