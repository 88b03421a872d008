/*
 * Runs shell commands for the layout tests and collects their output and exit status. ScanCodes
 * builds on the other two functions: it quotes the file name with ShellWord, hands the command to
 * RunCommand and turns an unexpected status into an exception.
 */
#include "Command.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>

TCommandResult RunCommand(const String& Command) {
    struct TPipeCloser {
        void operator()(FILE* Pipe) const {
            if (Pipe)
                pclose(Pipe);
        }
    };
    std::unique_ptr<FILE, TPipeCloser> Pipe(popen(Command.c_str(), "r"));
    if (!Pipe)
        throw std::runtime_error("cannot run " + Command);
    TCommandResult Result;
    char Buffer[4096];
    size_t Read;
    while ((Read = fread(Buffer, 1, sizeof Buffer, Pipe.get())) > 0)
        Result.Output.append(Buffer, Read);
    // release() takes the pipe from its owner, so that it is closed once; the deleter is left for
    // the case that append throws.
    const int Status = pclose(Pipe.release());
    // A command ended by a signal keeps the initial status of -1.
    if (Status != -1 && WIFEXITED(Status))
        Result.ExitStatus = WEXITSTATUS(Status);
    return Result;
}

String ShellWord(const String& Text) {
    String Word = "'";
    // A single quote cannot stand inside single quotes: it's becomes 'it'\''s'.
    for (char C : Text)
        Word += C == '\'' ? String("'\\''") : String(1, C);
    return Word + "'";
}

String ScanCodes(const String& PictureFile) {
    const TCommandResult Result = RunCommand("zbarimg --raw -q " + ShellWord(PictureFile));
    // zbarimg exits with 4 when it finds no symbol; anything else but 0 is a
    // failure to run at all.
    if (Result.ExitStatus != 0 && Result.ExitStatus != 4)
        throw std::runtime_error("zbarimg failed with status " + std::to_string(Result.ExitStatus) +
                                 " (is zbar-tools installed?)");
    return Result.Output;
}
