#pragma once

// What the pictures read lately were and how they were decoded: a file
// read with the same bytes as one of them is taken as that picture, its
// header not read again, and a decode of it at a size it was decoded at
// already is that decode, not another. A file read with the same bytes as
// any picture still held (by an image, a decode or the memo) shares that
// picture's bytes too, so that equal bytes are in memory once however many
// images show them. Only the message loop's thread uses it.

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

// One file's contents and what its header says. Freeing large bytes gives
// the memory back to the system.
struct TKnownPicture {
    TKnownPicture() = default;
    TKnownPicture(const TKnownPicture&) = delete;
    TKnownPicture& operator=(const TKnownPicture&) = delete;
    ~TKnownPicture();

    std::vector<unsigned char> Bytes;
    // libjpeg's message code when the header cannot be read.
    std::optional<int> HeaderError;
    TJpegSize Size; // from the header, when it was read
};

using TKnownPicturePtr = std::shared_ptr<const TKnownPicture>;

// The picture whose bytes equal the file's, reading its header when no
// picture held has them; the file's bytes are copied into it or dropped.
TKnownPicturePtr RecallPicture(TFileBytes& File);

// The bytes of the picture recalled last, which the next file read likely
// holds (a photo shown in every cell), or null; kept until the next call of
// RecallPicture at least.
const std::vector<unsigned char>* LastPictureBytes();

// The decode kept of Picture's bytes at Width × Height whose top-left
// Columns × Rows it wrote, or null.
TDecodeJobPtr KeptDecode(const TKnownPicturePtr& Picture, int Width, int Height, int Columns,
                         int Rows);
// Keeps Job as that decode while the memo keeps Picture's bytes.
void KeepDecode(const TKnownPicturePtr& Picture, int Width, int Height, int Columns, int Rows,
                TDecodeJobPtr Job);

// What the memo holds now: its pictures and their bytes and pixels together,
// and the pictures held anywhere.
struct TMemoUse {
    std::size_t Pictures = 0;
    std::size_t Bytes = 0;
    std::size_t Held = 0;
};
TMemoUse MemoUse();

} // namespace toolkit_detail
