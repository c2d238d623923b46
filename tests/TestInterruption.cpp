#include <gtest/gtest.h>

#include <filesystem>
#include <sys/ptrace.h>

#include "CliProcess.h"

using namespace CliProcess;

namespace {

constexpr const char* OldBytes = "/* the table that was here before */\r\n";
// Exit status of a child that may not be traced here.
constexpr int CannotTrace = 124;

// A conversion that writes a few megabytes.
std::vector<std::string> LargeConversion(const std::string& output) {
    return {"--font-file", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "-s", "64", "-o",
            output};
}

// The size of the largest file in dir other than the target, 0 for none.
std::uintmax_t TemporarySize(const std::string& dir, const std::string& target) {
    std::uintmax_t largest = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().filename() == target)
            continue;
        largest = std::max(largest, entry.file_size(error));
    }
    return largest;
}

// The converter held still in the middle of a write: its files may not grow past a limit, and it
// runs traced, so the signal of the write that would pass the limit stops it right there, with
// exactly limit bytes written, until the test lets it go with a signal of its choice.
class TPausedConversion {
public:
    // Starts the converter and waits until it stops at the limit.
    TPausedConversion(const TLaunch& launch, rlim_t limit) {
        std::vector<std::string> args{RASKELT_CLI};
        args.insert(args.end(), launch.Args.begin(), launch.Args.end());
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        FPid = ::fork();
        if (FPid == 0) {
            // The child: only async-signal-safe calls from here on.
            int err =
                ::open(launch.ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            struct rlimit fileSize = {limit, limit};
            if (err < 0 || ::dup2(err, 2) < 0 || ::chdir(launch.WorkDir.c_str()) != 0 ||
                ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
                ::_exit(126);
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                ::_exit(CannotTrace);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        bool started = false;
        for (;;) {
            int status = 0;
            if (::waitpid(FPid, &status, 0) < 0) {
                if (errno == EINTR)
                    continue;
                FOutcome = "waitpid failed";
                return;
            }
            if (WIFEXITED(status) || WIFSIGNALED(status)) {
                FPid = -1;
                FOutcome = WIFEXITED(status) && WEXITSTATUS(status) == CannotTrace
                               ? "cannot trace"
                               : "finished before it reached the limit";
                return;
            }
            const int signal = WSTOPSIG(status);
            if (signal == SIGXFSZ && started) {
                FOutcome = "paused";
                return;
            }
            // The stop after exec, and any other signal, which goes on to the converter.
            const bool exec = signal == SIGTRAP && !started;
            if (exec)
                ::ptrace(PTRACE_SETOPTIONS, FPid, nullptr, PTRACE_O_EXITKILL);
            started = true;
            ::ptrace(PTRACE_CONT, FPid, nullptr, exec ? 0 : signal);
        }
    }
    ~TPausedConversion() {
        if (FPid > 0)
            Release(SIGKILL);
    }
    TPausedConversion(const TPausedConversion&) = delete;
    TPausedConversion& operator=(const TPausedConversion&) = delete;

    // "paused" when it stopped at the limit, else why not.
    const std::string& Outcome() const { return FOutcome; }

    // Lets the converter go with the signal in place of the one that stopped it; returns the
    // signal that ended it, 0 when it exited.
    int Release(int signal) {
        if (signal == SIGKILL)
            ::kill(FPid, SIGKILL);
        else
            ::ptrace(PTRACE_DETACH, FPid, nullptr, signal);
        int status = 0;
        while (::waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
        }
        FPid = -1;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

private:
    pid_t FPid = -1;
    std::string FOutcome;
};

TEST(Interruption, KilledConversionLeavesTheTargetAsItWas) {
    TSandbox sandbox;
    TLaunch launch;
    launch.Args = LargeConversion("font.c");
    launch.WorkDir = sandbox.Dir("reference");
    launch.ErrPath = sandbox.Path() + "/stderr";
    TResult complete = RunCli(launch);
    ASSERT_EQ(complete.ExitCode, 0) << complete.Err;
    const std::uintmax_t completeSize = std::filesystem::file_size(launch.WorkDir + "/font.c");
    ASSERT_GT(completeSize, 1u << 20);

    // Killed when the temporary file holds this many bytes: just begun, under way, nearly done.
    for (std::uintmax_t limit : {std::uintmax_t{1}, std::uintmax_t{1} << 20, completeSize - 1}) {
        SCOPED_TRACE("killed at " + std::to_string(limit) + " bytes");
        launch.WorkDir = sandbox.Dir("work-" + std::to_string(limit));
        WriteFile(launch.WorkDir + "/font.c", OldBytes);
        TPausedConversion conversion(launch, limit);
        if (conversion.Outcome() == "cannot trace")
            GTEST_SKIP() << "processes cannot be traced here";
        ASSERT_EQ(conversion.Outcome(), "paused");
        EXPECT_EQ(TemporarySize(launch.WorkDir, "font.c"), limit);
        EXPECT_EQ(conversion.Release(SIGKILL), SIGKILL);
        EXPECT_EQ(ReadFile(launch.WorkDir + "/font.c"), OldBytes);
    }
}

TEST(Interruption, TerminatedConversionRemovesItsTemporaryFile) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        TSandbox sandbox;
        TLaunch launch;
        launch.Args = LargeConversion("font.c");
        launch.WorkDir = sandbox.Dir("work");
        launch.ErrPath = sandbox.Path() + "/stderr";
        WriteFile(launch.WorkDir + "/font.c", OldBytes);
        TPausedConversion conversion(launch, 1u << 20);
        if (conversion.Outcome() == "cannot trace")
            GTEST_SKIP() << "processes cannot be traced here";
        ASSERT_EQ(conversion.Outcome(), "paused");
        ASSERT_EQ(TemporarySize(launch.WorkDir, "font.c"), 1u << 20);
        EXPECT_EQ(conversion.Release(signal), signal);
        EXPECT_EQ(ReadFile(launch.WorkDir + "/font.c"), OldBytes);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(launch.WorkDir),
                                std::filesystem::directory_iterator()),
                  1)
            << "only the target is left";
    }
}

// The table is complete and waits beside the picture, which is being written when the signal
// comes: both temporary files go.
TEST(Interruption, TerminatedConversionRemovesTheTableAndThePictureItHeld) {
    TSandbox sandbox;
    TLaunch launch;
    std::string sample;
    for (int i = 0; i < 150; ++i) // a picture within the most pixels one may have
        sample += "AB";
    launch.Args = {"--font-file", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                   "--pixels",    "60",
                   "-r",          "0x41-0x42",
                   "-o",          "font.c",
                   "--zoom",      "8",
                   "--preview",   "font.png",
                   "--sample",    sample};
    launch.WorkDir = sandbox.Dir("work");
    launch.ErrPath = sandbox.Path() + "/stderr";
    WriteFile(launch.WorkDir + "/font.c", OldBytes);
    WriteFile(launch.WorkDir + "/font.png", OldBytes);
    // The table takes a few kilobytes, the picture a hundred and more.
    TPausedConversion conversion(launch, 1u << 14);
    if (conversion.Outcome() == "cannot trace")
        GTEST_SKIP() << "processes cannot be traced here";
    ASSERT_EQ(conversion.Outcome(), "paused");
    EXPECT_EQ(conversion.Release(SIGTERM), SIGTERM);
    EXPECT_EQ(ReadFile(launch.WorkDir + "/font.c"), OldBytes);
    EXPECT_EQ(ReadFile(launch.WorkDir + "/font.png"), OldBytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(launch.WorkDir),
                            std::filesystem::directory_iterator()),
              2)
        << "only the targets are left";
}

} // namespace
