/*
 * Makes a picture file unreadable through its permission bits and runs a load against it. Root
 * ignores those bits, so under root the load runs in a forked child that gives up its rights and
 * sends its outcome back through a pipe.
 */
#include "tests/support/FileBytes.h"
#include "tests/support/FileFaults.h"

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs Work in a child process under the unprivileged user "nobody", for the
// file permissions that root would pass by.
std::string AsNobody(const std::function<std::string()>& Work) {
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return "no pipe";
    const pid_t Child = fork();
    if (Child == 0) {
        close(Pipe[0]);
        std::string Result = "cannot become nobody";
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (setgid(65534) == 0 && setuid(65534) == 0) {
            try {
                Result = Work();
            } catch (const std::exception& E) {
                Result = std::string("unexpected: ") + E.what();
            }
        }
        const bool Sent =
            write(Pipe[1], Result.data(), Result.size()) == static_cast<ssize_t>(Result.size());
        // Leaves without the exit handlers and stream flushing that belong to the parent.
        _exit(Sent ? 0 : 1);
    }
    // While the parent held this end open, the read loop would never see the end of the data.
    close(Pipe[1]);
    std::string Result;
    char Chunk[256];
    for (ssize_t Got; (Got = read(Pipe[0], Chunk, sizeof Chunk)) > 0;)
        Result.append(Chunk, static_cast<std::size_t>(Got));
    close(Pipe[0]);
    int Status = 0;
    // Comes after reading, as a child blocked on a full pipe would never exit.
    waitpid(Child, &Status, 0);
    return Result;
}

} // namespace

TFileFault LockedFile() {
    return {"locked.jpg",
            [](const fs::path& File, const std::vector<unsigned char>& Picture) {
                WriteBytes(File, Picture);
                fs::permissions(File, fs::perms::none);
                // The user "nobody" must reach the file through its folder.
                fs::permissions(File.parent_path(), fs::perms::owner_all | fs::perms::group_read |
                                                        fs::perms::group_exec |
                                                        fs::perms::others_read |
                                                        fs::perms::others_exec);
                // Nothing to hold: the fault lies in the file's mode.
                return nullptr;
            },
            [](const std::function<std::string()>& Load) {
                return geteuid() == 0 ? AsNobody(Load) : Load();
            },
            "Permission denied"};
}
