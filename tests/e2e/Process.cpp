/*
 * Starts programs with posix_spawn, without a shell, and reaps them. TChild is for a program that
 * runs beside the test: its wait status is fetched by polling and kept once known. Run is for a
 * short command: it gathers both output streams through pipes until they close or time runs out,
 * and RunChecked adds the demand for success. Both ways prepare the child's descriptors as file
 * actions and hand them to Start.
 */
#include "Process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A null-ended array of C strings over Texts, which must outlive it.
std::vector<char*> CStrings(const std::vector<std::string>& Texts) {
    // The cast is needed because posix_spawn takes pointers to non-const characters, though it
    // leaves the strings unchanged.
    std::vector<char*> Result;
    for (const std::string& Text : Texts)
        Result.push_back(const_cast<char*>(Text.c_str()));
    Result.push_back(nullptr);
    return Result;
}

// Ties the file actions to a scope, so they are released even when Start throws; a copy would
// release them twice.
class TFileActions {
  public:
    TFileActions() { posix_spawn_file_actions_init(&Actions); }
    ~TFileActions() { posix_spawn_file_actions_destroy(&Actions); }
    TFileActions(const TFileActions&) = delete;
    TFileActions& operator=(const TFileActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &Actions; }

  private:
    posix_spawn_file_actions_t Actions;
};

pid_t Start(const std::vector<std::string>& Arguments, const std::vector<std::string>& Environment,
            TFileActions& Actions) {
    if (Arguments.empty() || Arguments[0].empty())
        throw std::runtime_error("no program to start (is it installed?)");
    std::vector<char*> Argv = CStrings(Arguments);
    std::vector<char*> Envp = CStrings(Environment);
    pid_t Pid = -1;
    // posix_spawn returns the error number instead of setting errno, and takes a path without
    // searching PATH.
    const int Error = posix_spawn(&Pid, Argv[0], Actions.Get(), nullptr, Argv.data(), Envp.data());
    if (Error != 0)
        throw std::runtime_error("cannot start " + Arguments[0] + ": " + std::strerror(Error));
    return Pid;
}

} // namespace

TChild::TChild(const TSpawn& How) {
    TFileActions Actions;
    posix_spawn_file_actions_addopen(Actions.Get(), 0, "/dev/null", O_RDONLY, 0);
    const std::string Output = How.OutputFile.empty() ? "/dev/null" : How.OutputFile;
    posix_spawn_file_actions_addopen(Actions.Get(), 1, Output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Actions run in the order they were added: descriptor 1 must be open before 2 is made a copy
    // of it. Sharing one open file keeps output and errors in sequence.
    posix_spawn_file_actions_adddup2(Actions.Get(), 1, 2);
    // dup2 onto the same number would keep the close-on-exec flag.
    TFd Moved(How.PassedFd == 3 ? fcntl(3, F_DUPFD_CLOEXEC, 4) : -1);
    // A PassedFd of 7 is copied straight onto 3, while 3 itself goes by way of its copy, numbered
    // 4 or higher. That copy must stay open until Start has returned, and closes in the child on
    // exec.
    if (How.PassedFd >= 0)
        posix_spawn_file_actions_adddup2(Actions.Get(),
                                         Moved.Get() >= 0 ? Moved.Get() : How.PassedFd, 3);
    // Added after the output file is opened, so a relative OutputFile counts from the test's own
    // folder.
    if (!How.WorkingFolder.empty())
        posix_spawn_file_actions_addchdir_np(Actions.Get(), How.WorkingFolder.c_str());
    Id = Start(How.Arguments, How.Environment, Actions);
}

TChild::~TChild() {
    // A reaped process's number may already belong to another one, so it must not be signalled.
    if (Status)
        return;
    kill(Id, SIGTERM);
    if (WaitForEnd(3s))
        return;
    // SIGKILL can't be caught or ignored, so the wait below needs no time limit.
    kill(Id, SIGKILL);
    int Ignored = 0;
    waitpid(Id, &Ignored, 0);
}

// The deadline is looked at only after waitpid, so a Timeout of zero still checks once. A known
// status is returned at once, without waiting again for a process already reaped.
std::optional<int> TChild::WaitForEnd(std::chrono::milliseconds Timeout) {
    const auto Deadline = std::chrono::steady_clock::now() + Timeout;
    while (!Status) {
        int WaitStatus = 0;
        const pid_t Done = waitpid(Id, &WaitStatus, WNOHANG);
        if (Done == Id)
            Status = WaitStatus;
        else if (Done < 0 && errno != EINTR)
            throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
        else if (std::chrono::steady_clock::now() >= Deadline)
            break;
        else
            std::this_thread::sleep_for(10ms);
    }
    return Status;
}

// This may reap the program; the status is kept, so a later WaitForEnd still gives it.
bool TChild::Running() {
    return !WaitForEnd(0ms);
}

TRunResult Run(const std::vector<std::string>& Arguments,
               const std::vector<std::string>& Environment, std::chrono::milliseconds Timeout) {
    int OutPipe[2];
    int ErrPipe[2];
    if (pipe2(OutPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
    TFd OutRead(OutPipe[0]), OutWrite(OutPipe[1]);
    if (pipe2(ErrPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
    TFd ErrRead(ErrPipe[0]), ErrWrite(ErrPipe[1]);

    TFileActions Actions;
    posix_spawn_file_actions_addopen(Actions.Get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(Actions.Get(), OutWrite.Get(), 1);
    posix_spawn_file_actions_adddup2(Actions.Get(), ErrWrite.Get(), 2);
    const pid_t Pid = Start(Arguments, Environment, Actions);
    // While the parent holds a write end, the pipe never reports its end, and the loop below would
    // run until the deadline.
    OutWrite.Close();
    ErrWrite.Close();

    TRunResult Result;
    const auto Deadline = std::chrono::steady_clock::now() + Timeout;
    // Both pipes are read in turn as they fill: draining one to its end first could leave the
    // child blocked on the other.
    pollfd Fds[2] = {{OutRead.Get(), POLLIN, 0}, {ErrRead.Get(), POLLIN, 0}};
    std::string* Sinks[2] = {&Result.Output, &Result.Errors};
    int Open = 2;
    bool TimedOut = false;
    while (Open > 0) {
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
            Deadline - std::chrono::steady_clock::now());
        if (Left <= 0ms) {
            TimedOut = true;
            break;
        }
        const int Ready = poll(Fds, 2, static_cast<int>(Left.count()));
        if (Ready < 0 && errno != EINTR)
            break;
        for (int I = 0; I < 2; ++I) {
            // A pipe closed with nothing left to read may report only POLLHUP; the read then gives
            // 0 and ends that stream.
            if (Fds[I].fd < 0 || !(Fds[I].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char Buffer[65536];
            const ssize_t Got = read(Fds[I].fd, Buffer, sizeof Buffer);
            if (Got > 0) {
                Sinks[I]->append(Buffer, static_cast<std::size_t>(Got));
            } else if (Got == 0 || errno != EINTR) {
                // poll skips entries with a negative descriptor.
                Fds[I].fd = -1;
                --Open;
            }
        }
    }
    // The child is killed before the wait, which would otherwise last as long as it runs, and
    // reaped before the timeout is raised.
    if (TimedOut)
        kill(Pid, SIGKILL);
    int WaitStatus = 0;
    while (waitpid(Pid, &WaitStatus, 0) < 0 && errno == EINTR) {
    }
    if (TimedOut)
        throw std::runtime_error(Arguments[0] + " took longer than " +
                                 std::to_string(Timeout.count()) + " ms");
    Result.Status = WaitStatus;
    return Result;
}

std::string RunChecked(const std::vector<std::string>& Arguments,
                       const std::vector<std::string>& Environment,
                       std::chrono::milliseconds Timeout) {
    TRunResult Result = Run(Arguments, Environment, Timeout);
    // This is the raw wait status, not the exit code: exit 1 arrives as 256, death by signal 9 as
    // 9, and only a plain exit 0 is 0.
    if (Result.Status != 0) {
        std::string Command;
        for (const std::string& Argument : Arguments)
            Command += Argument + " ";
        throw std::runtime_error(Command + "ended with " + DescribeStatus(Result.Status) + ": " +
                                 Result.Errors);
    }
    // A member of a local object is not moved implicitly, so without std::move the output would be
    // copied.
    return std::move(Result.Output);
}

std::string DescribeStatus(int Status) {
    if (WIFEXITED(Status))
        return "exit " + std::to_string(WEXITSTATUS(Status));
    if (WIFSIGNALED(Status))
        return "signal " + std::to_string(WTERMSIG(Status));
    return "status " + std::to_string(Status);
}
