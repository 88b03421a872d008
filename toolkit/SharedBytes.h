#pragma once

// Bytes read from big files, held by the graphics and the decodes that
// read them.

#include <memory>
#include <vector>

namespace toolkit_detail {

using TSharedBytes = std::shared_ptr<const std::vector<unsigned char>>;

// Bytes equal to Bytes: those of an earlier read still held, when a file
// was read again with the same contents, else Bytes itself. Hundreds of
// images loading one big picture then hold one copy of it, and each still
// decodes its own pixels from it. Safe from any thread.
TSharedBytes ShareEqualBytes(std::vector<unsigned char>&& Bytes);

} // namespace toolkit_detail
