/*
 * Switches the process's current directory and puts the former one back on destruction.
 */
#include "tests/support/CurrentDir.h"

namespace fs = std::filesystem;

TCurrentDirScope::TCurrentDirScope(const fs::path& Folder) : Previous(fs::current_path()) {
    fs::current_path(Folder);
}

TCurrentDirScope::~TCurrentDirScope() {
    std::error_code Ignored;
    // The error_code overload reports a failure without throwing, as a destructor must not throw.
    fs::current_path(Previous, Ignored);
}
