#include "toolkit/Native.h"
#include "toolkit/qt/SystemText.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <malloc.h>
#include <unistd.h>

const String PathDelim = "/";

String GetCurrentDir() {
    String Buffer(256, '\0');
    while (getcwd(Buffer.data(), Buffer.size()) == nullptr) {
        if (errno != ERANGE)
            throw Exception(String("Cannot read the current directory. ") +
                            toolkit_detail::SystemText(errno));
        Buffer.resize(Buffer.size() * 2);
    }
    Buffer.resize(std::strlen(Buffer.c_str()));
    return Buffer;
}

namespace toolkit_detail {

const char* const PathSeparators = "/";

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

// glibc keeps what a thread frees in that thread's arena; with a worker
// each, the decode threads would together hold many pictures' worth.
void ReturnFreedMemory() {
    malloc_trim(0);
}

} // namespace toolkit_detail
