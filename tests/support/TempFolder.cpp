/*
 * Tries up to 100 random names until one makes a new folder, keeps its resolved path and removes
 * it with its contents in the destructor.
 */
#include "tests/support/TempFolder.h"

#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

TTempFolder::TTempFolder() {
    // A name nobody has: create_directory fails for a folder that exists.
    std::random_device Seed;
    std::mt19937_64 Random(Seed());
    const fs::path Base = fs::temp_directory_path();
    for (int Try = 0; Try < 100; ++Try) {
        const fs::path Candidate = Base / ("miny-test-" + std::to_string(Random() % 1000000000));
        std::error_code Failed;
        // False without an error means the name is taken, so another is tried; an error ends the
        // search.
        if (!fs::create_directory(Candidate, Failed)) {
            if (Failed)
                throw std::runtime_error("cannot make a folder in " + Base.string());
            continue;
        }
        Root = fs::canonical(Candidate, Failed);
        if (!Failed)
            return;
        fs::remove(Candidate, Failed);
        throw std::runtime_error("cannot resolve the folder " + Candidate.string());
    }
    throw std::runtime_error("no free folder name in " + Base.string());
}

TTempFolder::~TTempFolder() {
    // An error is dropped: a destructor must not throw.
    std::error_code Ignored;
    fs::remove_all(Root, Ignored);
}
