#pragma once

// What the pictures read lately were and how they were decoded: a file
// read with the same bytes as one of them is taken as that picture, its
// header not read again, and a decode of it at a size it was decoded at
// already is that decode, not another. Only the message loop's thread uses
// it.

#include "toolkit/DecodePool.h"
#include "toolkit/FileRead.h"
#include "toolkit/JpegDecoder.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace toolkit_detail {

// The most that the kept pictures' bytes and pixels may take together, and
// the most pictures kept; the oldest in use goes first. The picture used
// last is kept whatever its size: the images that show it hold its bytes
// anyway.
inline constexpr std::size_t MemoBytes = 4u * 1024 * 1024;
inline constexpr std::size_t MemoPictures = 32;

// The decodes of one picture kept at most, one for each size it is shown at.
inline constexpr std::size_t MemoSizesPerPicture = 4;

// One file's contents and what its header says.
struct TKnownPicture {
    std::vector<unsigned char> Bytes;
    // libjpeg's message code when the header cannot be read.
    std::optional<int> HeaderError;
    TJpegSize Size; // from the header, when it was read
};

using TKnownPicturePtr = std::shared_ptr<const TKnownPicture>;

// The picture whose bytes equal the file's, reading its header when the
// memo has none such; the file's bytes are left in it or dropped.
TKnownPicturePtr RecallPicture(TFileBytes& File);

// The decode kept of Picture's bytes at Width × Height whose top-left
// Columns × Rows it wrote, or null.
TDecodeJobPtr KeptDecode(const TKnownPicturePtr& Picture, int Width, int Height, int Columns,
                         int Rows);
// Keeps Job as that decode while the memo keeps Picture's bytes.
void KeepDecode(const TKnownPicturePtr& Picture, int Width, int Height, int Columns, int Rows,
                TDecodeJobPtr Job);

// What the memo holds now: its pictures and their bytes and pixels together.
struct TMemoUse {
    std::size_t Pictures = 0;
    std::size_t Bytes = 0;
};
TMemoUse MemoUse();

} // namespace toolkit_detail
