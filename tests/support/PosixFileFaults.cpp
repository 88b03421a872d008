/*
 * Gives three file-error reasons in the wording of strerror's English texts.
 */
#include "tests/support/FileFaults.h"

std::string MissingFileReason() {
    return "No such file or directory";
}

std::string FolderReason() {
    return "Is a directory";
}

std::string TooLargeReason() {
    return "File too large";
}
