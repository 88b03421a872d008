#pragma once

// Files and the current directory, as each back end reads them.

#include "toolkit/Text.h"

#include <cstddef>
#include <vector>

// The separator between the folders of a path, the system's own.
extern const String PathDelim;

// The process's current directory, read anew on every call.
String GetCurrentDir();

// The whole contents of a file: in a buffer that the thread reuses for its
// next read, or in memory of its own, as the back end reads it.
class TFileBytes {
  public:
    const unsigned char* Data() const { return Whole.empty() ? Start : Whole.data(); }
    std::size_t Size() const { return Whole.empty() ? StartSize : Whole.size(); }
    // Leaves the bytes in Into, reusing its memory where it can.
    void MoveTo(std::vector<unsigned char>& Into);

  private:
    friend TFileBytes ReadWholeFile(const String& FileName);
    const unsigned char* Start = nullptr; // in the thread's reused buffer
    std::size_t StartSize = 0;
    std::vector<unsigned char> Whole; // a file read into memory of its own
};

// The largest picture file read: a cell picture is a few hundred bytes and
// a photo a few megabytes, while every cell reads its own copy, so that a
// larger file is refused at its load instead of frozen over or run out of
// memory with.
inline constexpr std::size_t MaxFileBytes = 64 * 1024 * 1024;

// Reads the file; the bytes stay valid until the thread's next call. A file
// that cannot be opened or read, or one larger than MaxFileBytes, raises
// EFOpenError naming the file by its full path and the system's reason.
TFileBytes ReadWholeFile(const String& FileName);

// Raises EFOpenError for the file at FullPath, for the system's Reason; a
// final full stop of the reason is left out.
[[noreturn]] void RaiseOpenError(const String& FullPath, String Reason);
