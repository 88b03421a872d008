#pragma once

#include "toolkit/Text.h"

#include <filesystem>

// A folder made under the system's temporary folder and removed with
// everything in it when this object goes.
class TTempFolder {
  public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    String File(const String& Name) const { return (Path / Name).string(); }
    String Name() const { return Path.string(); }

  private:
    std::filesystem::path Path;
};

struct TCommandResult {
    int ExitStatus = -1; // -1 when the command did not end normally
    String Output;       // what it wrote to standard output
};

// Runs Command through the shell; its standard error goes to the test's.
TCommandResult RunCommand(const String& Command);

// Quotes Text as one shell word.
String ShellWord(const String& Text);

// What zbarimg reads from the picture file: the text of each symbol found,
// each followed by a line break, or nothing.
String ScanCodes(const String& PictureFile);
