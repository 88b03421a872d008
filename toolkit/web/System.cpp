#include "toolkit/Errors.h"
#include "toolkit/web/WebNative.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

const String PathDelim = "/";

// The folders of the page's file system are short; a longer path is an
// error all the same.
String GetCurrentDir() {
    char Buffer[PATH_MAX];
    if (getcwd(Buffer, sizeof Buffer) == nullptr)
        throw Exception(String("Cannot read the current directory. ") + std::strerror(errno));
    return Buffer;
}

namespace toolkit_detail {

namespace {

String Taken(char* Text) {
    const std::unique_ptr<char, decltype(&std::free)> Owned(Text, &std::free);
    return Owned ? String(Owned.get()) : String();
}

} // namespace

const char* const PathSeparators = "/";

// The address the page loaded the program's script by: its file's name
// is the program's.
String ExecutablePath() {
    return Taken(miny_program_address());
}

String LowerCase(const String& Text) {
    return Taken(miny_lower_case(Text.c_str()));
}

// The page's one thread frees into the one heap its next decode reuses.
void ReturnFreedMemory() {}

} // namespace toolkit_detail
