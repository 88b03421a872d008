#pragma once

// The ways a picture file cannot be opened that the system itself knows,
// each with the reason it gives; one source for each system.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TFileFault {
    std::string File; // the file's name in its folder
    // Makes the fault at Path, from the bytes of a good picture; it lasts
    // while the result is held.
    std::function<std::shared_ptr<void>(const std::filesystem::path& Path,
                                        const std::vector<unsigned char>& Picture)>
        Make;
    // Runs Load where the fault shows, and gives its outcome.
    std::function<std::string(const std::function<std::string()>& Load)> Run;
    std::string Reason; // the system's text for the fault, without a final full stop
};

// Missing, a folder, a file that the system keeps from being read, and one
// larger than the toolkit reads.
std::vector<TFileFault> FileFaults();

// The system's reasons for a file that does not exist, for a folder opened
// as a file and for a file too large; its own way to keep a file from being
// read.
std::string MissingFileReason();
std::string FolderReason();
std::string TooLargeReason();
TFileFault LockedFile();

// The Run of a fault that shows to every reader: Load on this thread.
std::string Directly(const std::function<std::string()>& Load);
