#include "toolkit/Native.h"

#include <QString>

#include <cerrno>
#include <malloc.h>

namespace toolkit_detail {

// The name the program was started by, as the player named it: a link
// keeps its own name.
String ExecutablePath() {
    return program_invocation_name ? program_invocation_name : "";
}

// Qt's lower case of every letter, from the Unicode character database.
String LowerCase(const String& Text) {
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()))
        .toLower()
        .toStdString();
}

bool ThreadsAvailable() {
    return true;
}

// glibc keeps what a thread frees in that thread's arena, and a block
// below its mapping threshold (which grows to the largest block freed) in
// the heap: with a worker each, the decode threads would together hold many
// pictures' worth, and the pictures freed at a restart stay resident.
void ReturnFreedMemory() {
    malloc_trim(0);
}

} // namespace toolkit_detail
