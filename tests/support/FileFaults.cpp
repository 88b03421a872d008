/*
 * Lists the faults as data, each pairing a way to make it with the reason expected, so that one
 * loop can go through them; the texts and the locked file come from the system's own source.
 */
#include "tests/support/FileFaults.h"

#include "tests/support/FileBytes.h"
#include "toolkit/FileRead.h"

namespace fs = std::filesystem;

std::string Directly(const std::function<std::string()>& Load) {
    return Load();
}

std::vector<TFileFault> FileFaults() {
    return {
        {"missing.jpg", [](const fs::path&, const auto&) { return nullptr; }, Directly,
         MissingFileReason()},
        {"folder.jpg",
         [](const fs::path& File, const auto&) {
             fs::create_directory(File);
             // Nothing has to be held for this fault to last: the folder stays on the disk.
             return nullptr;
         },
         Directly, FolderReason()},
        LockedFile(),
        // Sparse: it takes no room on the disk, but reads as its whole size.
        {"huge.jpg",
         [](const fs::path& File, const auto&) {
             // The file must exist before resize_file can extend it; one byte over MaxFileBytes is
             // the smallest size past the limit.
             WriteBytes(File, {});
             fs::resize_file(File, MaxFileBytes + 1);
             return nullptr;
         },
         Directly, TooLargeReason()},
    };
}
