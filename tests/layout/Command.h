#pragma once

#include "toolkit/Text.h"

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
