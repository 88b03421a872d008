#include "tests/support/FileBytes.h"
#include "tests/support/FileFaults.h"

namespace fs = std::filesystem;

// The web build's file system keeps a file without read permission from
// every reader, its one user too.
TFileFault LockedFile() {
    return {"locked.jpg",
            [](const fs::path& File, const std::vector<unsigned char>& Picture) {
                WriteBytes(File, Picture);
                fs::permissions(File, fs::perms::none);
                return nullptr;
            },
            Directly, "Permission denied"};
}
