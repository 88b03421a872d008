#include "toolkit/web/WebNative.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

const char PathDelim = '/';

namespace toolkit_detail {

namespace {

String Taken(char* Text) {
    const std::unique_ptr<char, decltype(&std::free)> Owned(Text, &std::free);
    return Owned ? String(Owned.get()) : String();
}

} // namespace

bool IsAbsolutePath(const String& Path) {
    return !Path.empty() && Path.front() == '/';
}

// The folders of the page's file system are short; a longer path fails
// all the same.
String CurrentDirectory() {
    char Buffer[PATH_MAX];
    if (getcwd(Buffer, sizeof Buffer) == nullptr)
        throw TSystemFailure{std::strerror(errno)};
    return Buffer;
}

// The address the page loaded the program's script by: its file's name
// is the program's.
String ExecutablePath() {
    return Taken(miny_program_address());
}

String LowerCase(const String& Text) {
    return Taken(miny_lower_case(Text.c_str()));
}

bool ThreadsAvailable() {
    return false;
}

// The page's one thread frees into the one heap its next decode reuses.
void ReturnFreedMemory() {}

} // namespace toolkit_detail
