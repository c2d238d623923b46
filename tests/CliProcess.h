#pragma once

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <grp.h>

#include "TempDir.h"

// raskelt-cli run as a child process, and the file-system snapshots its tests compare.
namespace CliProcess {

// Exit status of a child that dropped root and then could not run the converter.
constexpr int CannotRunUnprivileged = 125;

// How to start the converter.
struct TLaunch {
    std::vector<std::string> Args; // after the program name
    std::string WorkDir;           // the child's current directory
    std::string ErrPath;           // where the child's stderr goes
    rlim_t FileSizeLimit = 0;      // RLIMIT_FSIZE with SIGXFSZ ignored; 0 for none
    bool Unprivileged = false;     // drop root to nobody, so file permissions apply
};

// How a run ended.
struct TResult {
    int ExitCode = -1; // -1 when killed by a signal
    int Signal = 0;
    std::string Err;
};

// Starts the converter; returns its process id, or -1 when fork fails.
inline pid_t Start(const TLaunch& launch) {
    std::vector<std::string> args;
    args.push_back(RASKELT_CLI);
    args.insert(args.end(), launch.Args.begin(), launch.Args.end());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const bool dropRoot = launch.Unprivileged && ::geteuid() == 0;
    pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // The child: only async-signal-safe calls from here on.
    int err = ::open(launch.ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (err < 0 || null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(err, 2) < 0)
        ::_exit(126);
    if (!launch.WorkDir.empty() && ::chdir(launch.WorkDir.c_str()) != 0)
        ::_exit(126);
    if (launch.FileSizeLimit > 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {launch.FileSizeLimit, launch.FileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(126);
    }
    if (dropRoot && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(dropRoot ? CannotRunUnprivileged : 127);
}

// Waits for a started converter and collects what it printed on stderr.
inline TResult Wait(pid_t pid, const std::string& errPath) {
    TResult result;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        result.ExitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.Signal = WTERMSIG(status);
    result.Err = ReadFile(errPath);
    return result;
}

inline TResult RunCli(const TLaunch& launch) {
    return Wait(Start(launch), launch.ErrPath);
}

// A fresh directory under the system's temporary directory, removed with everything in it.
using TSandbox = TTempDir;

// Every entry below dir (relative name -> kind, mode and bytes), to compare before and after.
inline std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        std::string name = std::filesystem::relative(entry.path(), dir).string();
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        std::string value = std::to_string(status.st_mode) + ":";
        if (S_ISREG(status.st_mode))
            value += ReadFile(entry.path().string());
        entries[name] = value;
    }
    return entries;
}

} // namespace CliProcess
