#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

TTempFolder::TTempFolder() {
    std::string Pattern = (fs::temp_directory_path() / "miny-test-XXXXXX").string();
    if (mkdtemp(Pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder from " + Pattern);
    std::error_code Failed;
    Root = fs::canonical(Pattern, Failed);
    if (Failed) {
        fs::remove(Pattern, Failed);
        throw std::runtime_error("cannot resolve the folder " + Pattern);
    }
}

TTempFolder::~TTempFolder() {
    std::error_code Ignored;
    fs::remove_all(Root, Ignored);
}
