/*
 * Builds the table of file faults for the tests: a row pairs a file name with a step that brings
 * the fault about, a way to call the load, and the reason expected. A missing file needs no step.
 */
#include "tests/toolkit/FileFaults.h"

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
             return nullptr;
         },
         Directly, FolderReason()},
        LockedFile(),
    };
}
