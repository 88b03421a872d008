#pragma once

#include <filesystem>
#include <string>

// A new folder under the system's temporary folder, removed with everything
// in it at the end of the scope.
class TTempFolder {
  public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // Free of links, as the system reports the current directory.
    const std::filesystem::path& Path() const { return Root; }
    std::string File(const std::string& Name) const { return (Root / Name).string(); }

  private:
    std::filesystem::path Root;
};
