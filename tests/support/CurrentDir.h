#pragma once

#include <filesystem>

// Makes Folder the current directory until the end of the scope.
class TCurrentDirScope {
  public:
    explicit TCurrentDirScope(const std::filesystem::path& Folder);
    ~TCurrentDirScope();
    TCurrentDirScope(const TCurrentDirScope&) = delete;
    TCurrentDirScope& operator=(const TCurrentDirScope&) = delete;

  private:
    std::filesystem::path Previous;
};
