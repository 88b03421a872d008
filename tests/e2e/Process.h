#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

// A file descriptor, closed when this object goes.
class TFd {
  public:
    explicit TFd(int Fd = -1) : Fd(Fd) {}
    ~TFd() { Close(); }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return Fd; }
    void Close() {
        if (Fd >= 0)
            close(Fd);
        Fd = -1;
    }

  private:
    int Fd;
};

// How to start a program: no shell is involved, every argument is passed
// as it is.
struct TSpawn {
    std::vector<std::string> Arguments; // the program's path first
    std::vector<std::string> Environment;
    std::string WorkingFolder; // empty: the test's own
    std::string OutputFile;    // standard output and error go here; empty: /dev/null
    int PassedFd = -1;         // handed to the child as descriptor 3 when set
};

// A started program, stopped (SIGTERM, then SIGKILL) and reaped when this
// object goes, whatever state the test left it in.
class TChild {
  public:
    explicit TChild(const TSpawn& How);
    ~TChild();
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;

    // The wait status once the program has ended within Timeout, else none.
    std::optional<int> WaitForEnd(std::chrono::milliseconds Timeout);

    bool Running();

    pid_t Pid() const { return Id; }

  private:
    pid_t Id = -1;
    std::optional<int> Status; // set once the program was reaped
};

struct TRunResult {
    int Status = -1; // the wait status
    std::string Output;
    std::string Errors;
};

// Runs a short command to its end, collecting what it writes; raises
// std::runtime_error when it cannot start or takes longer than Timeout.
TRunResult Run(const std::vector<std::string>& Arguments,
               const std::vector<std::string>& Environment,
               std::chrono::milliseconds Timeout = 10s);

// The same, and raises unless it exited with status 0.
std::string RunChecked(const std::vector<std::string>& Arguments,
                       const std::vector<std::string>& Environment,
                       std::chrono::milliseconds Timeout = 10s);

// Readable form of a wait status: "exit 0", "signal 9".
std::string DescribeStatus(int Status);
