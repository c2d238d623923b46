/*
 * Runs the converter as a child process under broken streams, signals and failing file calls, then
 * checks how it ended, what it reported and which bytes the folder holds. A TChild describes the
 * run, Start forks and executes it, and Wait turns its status into a TEnd holding either an exit
 * code or a signal. THeldConversion adds two named pipes to the same path, so that a test can act
 * while the converter is stopped midway: Held must return true before the signal is sent, then
 * Release or End follows. One test forks without Start and drives TSafeFile directly in the child.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Errors.h"
#include "SafeFile.h"
#include "Signals.h"
#include "TempDir.h"

extern char** environ;

namespace {

constexpr const char* OldBytes = "/* the table that was here before */\r\n";
// Start's child exits with this when it has dropped root and execve then fails. It differs from
// 126 for a failed setup step, from 127 for a failed execve without the drop, and from the 0, 1
// and 2 the tests expect of the converter.
constexpr int CannotRunUnprivileged = 125;

std::string Fixture(const char* name) {
    return std::string(RASKELT_FIXTURES) + "/" + name;
}

// A descriptor closed with the object.
class TDescriptor {
public:
    // A negative descriptor means that the object owns nothing, so a failed open can be passed in
    // as it is.
    explicit TDescriptor(int descriptor = -1) : FDescriptor(descriptor) {}
    ~TDescriptor() { Reset(); }
    // A copy would close the same number twice, and by the second time it could belong to another
    // file.
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FDescriptor; }
    // Closes the old descriptor before taking the new one, so passing the number already held
    // would leave the object with a closed descriptor.
    void Reset(int descriptor = -1) {
        if (FDescriptor >= 0)
            ::close(FDescriptor);
        FDescriptor = descriptor;
    }

private:
    int FDescriptor;
};

// The write end of a pipe whose read end is already closed: every write gives EPIPE.
int BrokenPipe() {
    int ends[2];
    // Close-on-exec keeps the original out of the converter; the copy dup2 makes on stream 1 or 2
    // doesn't carry the flag and stays open. A failure gives -1, which TChild reads as a closed
    // stream.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    ::close(ends[0]);
    // The caller owns this end and has to close it, here by wrapping it in a TDescriptor.
    return ends[1];
}

// How to start the converter: its arguments, folder, standard streams and environment.
struct TChild {
    std::vector<std::string> Args;
    std::string WorkDir;
    int Out = -1; // standard output; -1 leaves it closed
    int Err = -1; // standard error; -1 leaves it closed
    // Entries of the form NAME=value. Start puts them before the inherited environment, so a
    // lookup that takes the first match finds them rather than an inherited entry of the same
    // name.
    std::vector<std::string> Env;
    int IgnoredSignal = 0;     // a signal the converter starts ignoring, 0 for none
    bool Unprivileged = false; // as root: drop to nobody, so file permissions apply
};

// How the converter ended.
struct TEnd {
    int ExitCode = -1; // -1 when killed by a signal
    int Signal = 0;
};

// Returns the child's process id without waiting, or -1 when fork fails; the caller has to reap it
// through Wait or THeldConversion. The argument and environment arrays are built before the fork
// because allocating memory isn't async-signal-safe.
pid_t Start(const TChild& child) {
    std::vector<std::string> args{RASKELT_CLI};
    args.insert(args.end(), child.Args.begin(), child.Args.end());
    // The pointers lead into the strings of args, so args must not grow or change once this loop
    // has begun. The same holds for env and envp below.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env(child.Env);
    for (char** entry = environ; *entry; ++entry)
        env.emplace_back(*entry);
    std::vector<char*> envp;
    for (auto& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // Without root there is nothing to drop: Unprivileged then has no effect and the converter
    // runs as the current user.
    const bool dropRoot = child.Unprivileged && ::geteuid() == 0;
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // The child: only async-signal-safe calls from here on.
    const int null = ::open("/dev/null", O_RDONLY);
    // Standard input becomes the null device, so a read gives end of file at once instead of
    // waiting on the terminal of the test run.
    if (null < 0 || ::dup2(null, 0) < 0)
        ::_exit(126);
    for (int target : {1, 2}) {
        const int from = target == 1 ? child.Out : child.Err;
        // A stream that should be closed may be closed already, so EBADF from close counts as
        // success. Another close error, or a failed dup2, ends the child with 126.
        if (from < 0 ? ::close(target) != 0 && errno != EBADF : ::dup2(from, target) < 0)
            ::_exit(126);
    }
    // Done before root is dropped, so entering the folder doesn't depend on the rights of the
    // unprivileged user. Relative paths in Args are resolved from here.
    if (!child.WorkDir.empty() && ::chdir(child.WorkDir.c_str()) != 0)
        ::_exit(126);
    // SIGQUIT dumps core by default, and a core file in the working folder would upset the tests
    // that count its entries.
    const struct rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // An ignored signal stays ignored across execve, whereas a handler would be reset to the
    // default action.
    if (child.IgnoredSignal)
        ::signal(child.IgnoredSignal, SIG_IGN);
    // The order matters: after setuid the process no longer has the right to change its groups, so
    // the supplementary groups and the group id go first.
    if (dropRoot && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(dropRoot ? CannotRunUnprivileged : 127);
}

// Blocks until the child ends and reaps it, so it may be called only once for a process id. Either
// ExitCode or Signal is filled in and the other keeps its default.
TEnd Wait(pid_t pid) {
    TEnd end;
    int status = 0;
    // A signal arriving in the test process can interrupt waitpid before the child has ended; only
    // that error is retried.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        end.ExitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        end.Signal = WTERMSIG(status);
    return end;
}

// A conversion of the small bitmap font to out.c in the folder.
std::vector<std::string> Conversion(const std::string& output = "out.c") {
    // The output name is relative, so the test's WorkDir decides where the file lands.
    return {"--font-file", Fixture("raskelt-test-12.bdf"), "-o", output};
}

TEST(Failures, StandardOutputThatCannotTakeTheTextFailsWithOneLine) {
    struct TSink {
        const char* Name;
        int Error;
    };
    const TSink sinks[] = {{"closed", EBADF}, {"full", ENOSPC}, {"broken pipe", EPIPE}};
    TTempDir dir;
    for (const char* action : {"--help", "--version", "--list-fonts"})
        for (const TSink& sink : sinks) {
            SCOPED_TRACE(std::string(action) + " to a " + sink.Name + " standard output");
            // The closed case has no descriptor to open: EBADF falls through to -1, and Start then
            // closes stream 1 in the child.
            TDescriptor out(sink.Error == ENOSPC  ? ::open("/dev/full", O_WRONLY | O_CLOEXEC)
                            : sink.Error == EPIPE ? BrokenPipe()
                                                  : -1);
            TDescriptor err(
                ::open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
            TChild child;
            child.Args = {action};
            child.Out = out.Get();
            child.Err = err.Get();
            const TEnd end = Wait(Start(child));
            EXPECT_EQ(end.Signal, 0);
            EXPECT_EQ(end.ExitCode, 1);
            // The whole of standard error is compared, so a second line or a report from another
            // layer fails the test too.
            EXPECT_EQ(ReadFile(dir / "stderr"),
                      std::string("raskelt-cli: standard output: Unable to Write File: ") +
                          std::strerror(sink.Error) + "\n");
        }
}

TEST(Failures, ReportsToABrokenPipeDoNotStopTheConversion) {
    TTempDir dir;
    TDescriptor err(BrokenPipe());
    TChild child;
    child.Args = Conversion();
    child.WorkDir = dir.Path();
    child.Err = err.Get();
    const TEnd end = Wait(Start(child));
    // A write to a pipe without a reader raises SIGPIPE, which kills by default; signal 0 here
    // shows that the converter outlived it.
    EXPECT_EQ(end.Signal, 0);
    EXPECT_EQ(end.ExitCode, 0);
    EXPECT_NE(ReadFile(dir / "out.c").find("};"), std::string::npos);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.c"});
}

// A preloaded library comes before the sanitizer's runtime; tell it that this is meant.
std::string AsanOptions() {
    // Options already set are appended after a colon, so detect_leaks=0 becomes
    // verify_asan_link_order=0:detect_leaks=0. They must be carried over because this entry comes
    // before the inherited one.
    const char* current = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=verify_asan_link_order=0") +
           (current ? std::string(":") + current : std::string());
}

// A converter held inside the fsync of its finished temporary file until Release.
class THeldConversion {
public:
    // Both pipes lie in the sandbox and not in the work folder, whose entries the tests count. The
    // caller checks Held first, since construction returns while the converter is still starting.
    THeldConversion(const TTempDir& sandbox, const std::string& work, int ignoredSignal = 0)
        : FGate(sandbox / "gate"), FRelease(sandbox / "release") {
        ::mkfifo(FGate.c_str(), 0600);
        ::mkfifo(FRelease.c_str(), 0600);
        // Opened before the converter starts, so a reader is already there when the other side
        // opens the gate. O_NONBLOCK makes this open return at once instead of waiting for a
        // writer.
        FGateReader.Reset(::open(FGate.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        TChild child;
        child.Args = Conversion();
        child.WorkDir = work;
        child.Env = {std::string("LD_PRELOAD=") + RASKELT_HOLD_FSYNC, "HOLD_FSYNC_GATE=" + FGate,
                     "HOLD_FSYNC_RELEASE=" + FRelease, AsanOptions()};
        child.IgnoredSignal = ignoredSignal;
        FPid = Start(child);
    }
    ~THeldConversion() {
        // Reached with the converter still running when an assertion leaves a test early. SIGKILL
        // ends it even while it is held, and End then reaps it, so no process outlives the test.
        if (FPid > 0 && !FEnd) {
            ::kill(FPid, SIGKILL);
            End();
        }
    }

    // Waits until the converter is held; false when it ended first.
    bool Held() {
        for (;;) {
            pollfd ready{FGateReader.Get(), POLLIN, 0};
            // Only data in the pipe counts as held; a hangup without data does not. The data isn't
            // read, so a second call also returns true. The timeout of 100 ms lets the loop notice
            // a converter that ended without reaching the gate.
            if (::poll(&ready, 1, 100) == 1 && (ready.revents & POLLIN))
                return true;
            if (Ended())
                return false;
        }
    }
    // Lets the held fsync go on, once the converter waits for it; false when it ended first.
    bool Release() {
        for (;;) {
            // A non-blocking open for writing fails while the pipe has no reader, so success
            // proves that the converter has opened its end. Nothing is written: the descriptor is
            // closed again as the function returns.
            TDescriptor release(::open(FRelease.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
            if (release.Get() >= 0)
                return true;
            if (Ended())
                return false;
            ::poll(nullptr, 0, 10);
        }
    }
    pid_t Pid() const { return FPid; }
    // Waits for the converter to end.
    TEnd End() {
        // The result is kept because a reaped process can't be waited for again; Ended may have
        // reaped it already.
        if (!FEnd)
            FEnd = Wait(FPid);
        return *FEnd;
    }

private:
    // True once the converter has ended, which is then in FEnd.
    bool Ended() {
        int status = 0;
        // With WNOHANG waitpid returns 0 while the converter runs, so FEnd is still empty and the
        // answer is false. A known end skips the call and gives true.
        if (FEnd || ::waitpid(FPid, &status, WNOHANG) != FPid)
            return FEnd.has_value();
        FEnd = TEnd{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                    WIFSIGNALED(status) ? WTERMSIG(status) : 0};
        return true;
    }

    std::string FGate;
    std::string FRelease;
    TDescriptor FGateReader;
    pid_t FPid = -1;
    // Empty until the converter has been reaped. While it is empty the process id still belongs to
    // the converter, so it can be signalled or waited for.
    std::optional<TEnd> FEnd;
};

TEST(Failures, InterruptedConversionRemovesItsTemporaryFile) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        TTempDir sandbox;
        const std::string work = sandbox.Dir("work");
        WriteFile(work + "/out.c", OldBytes);
        THeldConversion conversion(sandbox, work);
        ASSERT_TRUE(conversion.Held()) << "the converter ended before its fsync";
        ASSERT_EQ(ReadFile(work + "/out.c"), OldBytes);
        // Two entries, the old out.c and the temporary file, show that the signal is sent while
        // there is something to remove.
        ASSERT_EQ(std::distance(std::filesystem::directory_iterator(work),
                                std::filesystem::directory_iterator()),
                  2)
            << "the temporary file is beside the target";
        ::kill(conversion.Pid(), signal);
        // The converter has to die of the signal itself; an exit code, even a nonzero one, would
        // leave Signal at 0 and fail.
        EXPECT_EQ(conversion.End().Signal, signal);
        EXPECT_EQ(ReadFile(work + "/out.c"), OldBytes);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work),
                                std::filesystem::directory_iterator()),
                  1)
            << "only the target is left";
    }
}

TEST(Failures, ASignalIgnoredAtTheStartStaysIgnored) {
    TTempDir sandbox;
    const std::string work = sandbox.Dir("work");
    WriteFile(work + "/out.c", OldBytes);
    THeldConversion conversion(sandbox, work, SIGHUP);
    ASSERT_TRUE(conversion.Held()) << "the converter ended before its fsync";
    ::kill(conversion.Pid(), SIGHUP);
    // Release succeeds only if a living converter opens the pipe, so this also proves that the
    // SIGHUP just sent did not end it.
    EXPECT_TRUE(conversion.Release()) << "the converter ended on the signal";
    const TEnd end = conversion.End();
    EXPECT_EQ(end.Signal, 0);
    EXPECT_EQ(end.ExitCode, 0);
    EXPECT_NE(ReadFile(work + "/out.c"), OldBytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(Failures, AWritableFileInAFolderThatIsNotSaysSo) {
    TTempDir sandbox;
    const std::string work = sandbox.Dir("work");
    WriteFile(work + "/out.c", OldBytes);
    ::chmod(sandbox.Path().c_str(), 0755);
    ::chmod((work + "/out.c").c_str(), 0666);
    // Root may write any folder: the converter runs as nobody, for whom the folder is closed.
    if (::geteuid() != 0)
        ::chmod(work.c_str(), 0555);
    // Opened by the test process and handed over as a descriptor, so the unprivileged converter
    // can write its report without rights to the file's folder.
    TDescriptor err(
        ::open((sandbox / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    TChild child;
    child.Args = Conversion();
    child.WorkDir = work;
    child.Err = err.Get();
    child.Unprivileged = true;
    // The folder's mode is put back right after this, before an early return, so that its contents
    // can be removed again.
    const TEnd end = Wait(Start(child));
    ::chmod(work.c_str(), 0755);
    // The unprivileged user may lack access to the converter's own path; that says nothing about
    // the behaviour under test, so the test is skipped.
    if (end.ExitCode == CannotRunUnprivileged)
        GTEST_SKIP() << "the user nobody cannot run the converter from here";
    EXPECT_EQ(end.ExitCode, 1);
    // The output was given as plain out.c, so the folder named in the message is '.' and not the
    // full path.
    EXPECT_EQ(ReadFile(sandbox / "stderr"),
              "raskelt-cli: out.c: Unable to Create File: its folder '.' is not writable, so it "
              "cannot be replaced through a temporary file\n");
    EXPECT_EQ(ReadFile(work + "/out.c"), OldBytes);
}

// The window installs the same handlers: a signal during its write leaves no temporary file.
TEST(Failures, SignalHandlersRemoveTheTemporaryFileOfAnyWrite) {
    TTempDir dir;
    WriteFile(dir / "font.c", OldBytes);
    const pid_t pid = ::fork();
    // The child must not return into the test framework, so it leaves by the signal or by _exit.
    // Neither runs the destructor of file, so a removed temporary file can only be the work of the
    // handler.
    if (pid == 0) {
        const struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        Raskelt::InstallSignalHandlers();
        Raskelt::TSafeFile file(dir / "font.c");
        file.Write("partial");
        ::raise(SIGTERM);
        ::_exit(0);
    }
    // Checked before Wait, because waitpid with -1 would wait for just any child.
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Wait(pid).Signal, SIGTERM);
    EXPECT_EQ(ReadFile(dir / "font.c"), OldBytes);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"font.c"});
}

// The files of one conversion, in the order they are put in place, and the faults one of them
// meets: each fault at each file either leaves every old file, or (a signal while renaming)
// every new one, or (a rename failing after others) says which are new and which old.
TEST(Failures, EveryFileOfAConversionIsInPlaceTogetherOrNone) {
    enum class TOutcome { AllOld, AllNew, OldFromThisOn };
    const struct {
        const char* Call;
        // Each row sets either Error or Signal and leaves the other 0; the choice between
        // FAIL_ERRNO and FAIL_SIGNAL below relies on it.
        int Error;   // errno of the failing call, or 0
        int Signal;  // the signal raised in the call, or 0
        bool Thread; // the signal comes on another thread
        TOutcome Outcome;
    } faults[] = {
        // clang-format off
        {"write", ENOSPC, 0, false, TOutcome::AllOld},
        {"fsync", EIO, 0, false, TOutcome::AllOld},
        {"close", EIO, 0, false, TOutcome::AllOld},
        {"fsync", 0, SIGTERM, false, TOutcome::AllOld},
        {"fsync", 0, SIGINT, true, TOutcome::AllOld},
        {"rename", EXDEV, 0, false, TOutcome::OldFromThisOn},
        {"rename", 0, SIGTERM, false, TOutcome::AllNew},
        {"rename", 0, SIGHUP, true, TOutcome::AllNew},
        // clang-format on
    };
    const std::vector<std::string> conversion{"--font-file", Fixture("raskelt-test-12.bdf"),
                                              "-o",          "out.c",
                                              "--header",    "out.h",
                                              "--preview",   "out.png",
                                              "--depfile",   "out.d"};
    const std::vector<std::string> saving{"--font-file", Fixture("raskelt-test-12.bdf"),
                                          "--save-project", "p.json"};
    const struct {
        const std::vector<std::string>* Args;
        std::vector<std::string> Files; // in the order they are put in place
    } runs[] = {
        {&conversion, {"out.c", "out.h", "out.png", "out.d"}},
        {&saving, {"p.json"}},
    };
    for (const auto& run : runs) {
        TTempDir sandbox;
        const std::string work = sandbox.Dir("work");
        const auto writeOld = [&] {
            for (const std::string& file : run.Files)
                WriteFile(work + "/" + file, "old " + file);
        };
        TChild child;
        child.Args = *run.Args;
        child.WorkDir = work;
        // A run without faults first gives the new bytes to compare with. This needs the converter
        // to write the same bytes on every run with the same arguments.
        ASSERT_EQ(Wait(Start(child)).ExitCode, 0);
        std::map<std::string, std::string> fresh;
        for (const std::string& file : run.Files)
            fresh[file] = ReadFile(work + "/" + file);
        // Each fault meets each file: 4 files by 8 faults for the conversion and 1 by 8 for the
        // saved project, 40 runs in all.
        for (size_t at = 0; at < run.Files.size(); ++at)
            for (const auto& fault : faults) {
                const std::string& file = run.Files[at];
                SCOPED_TRACE(std::string(fault.Call) + " of " + file + " " +
                             (fault.Signal ? strsignal(fault.Signal) : std::strerror(fault.Error)) +
                             (fault.Thread ? " on another thread" : ""));
                // Needed before each run, since the one before may have left some or all files
                // new.
                writeOld();
                TDescriptor err(::open((sandbox / "stderr").c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
                child.Err = err.Get();
                // Assigned afresh, not appended to, so no setting of the previous fault reaches
                // this run.
                child.Env = {std::string("LD_PRELOAD=") + RASKELT_FAIL_FILE_CALLS,
                             std::string("FAIL_CALL=") + fault.Call, "FAIL_FILE=" + file,
                             AsanOptions()};
                child.Env.push_back(fault.Signal ? "FAIL_SIGNAL=" + std::to_string(fault.Signal)
                                                 : "FAIL_ERRNO=" + std::to_string(fault.Error));
                if (fault.Thread)
                    child.Env.push_back("FAIL_SIGNAL_THREAD=1");
                const TEnd end = Wait(Start(child));
                const std::string message = ReadFile(sandbox / "stderr");
                // A failed rename of the first file has replaced nothing yet, so it counts as all
                // old. At out.png, where at is 2, out.c and out.h are new while out.png and out.d
                // are old.
                const bool partly = fault.Outcome == TOutcome::OldFromThisOn && at > 0;
                for (size_t i = 0; i < run.Files.size(); ++i) {
                    const std::string& each = run.Files[i];
                    const bool isNew = fault.Outcome == TOutcome::AllNew || (partly && i < at);
                    // Comparing inside EXPECT_TRUE keeps the raw bytes, the PNG's among them, out
                    // of a failure report, which names the file instead.
                    EXPECT_TRUE(ReadFile(work + "/" + each) ==
                                (isNew ? fresh[each] : "old " + each))
                        << each << " should be " << (isNew ? "new" : "old");
                }
                std::vector<std::string> left;
                for (const auto& entry : std::filesystem::directory_iterator(work))
                    left.push_back(entry.path().filename().string());
                EXPECT_EQ(left.size(), run.Files.size()) << "a temporary file is left";
                if (fault.Signal) {
                    // After a signal only the way it ended is checked; the text on standard error
                    // is merely shown if that fails.
                    EXPECT_EQ(end.Signal, fault.Signal) << message;
                    continue;
                }
                EXPECT_EQ(end.ExitCode, 1);
                std::string expected = "raskelt-cli: " + file +
                                       ": Unable to Write File: " + std::strerror(fault.Error);
                if (partly) {
                    // For a rename failing at out.png the message ends with "; already replaced:
                    // out.c, out.h; left as they were: out.png, out.d". The failing file itself
                    // belongs to the second list.
                    expected += "; already replaced: ";
                    for (size_t i = 0; i < at; ++i)
                        expected += (i ? ", " : "") + run.Files[i];
                    expected += "; left as they were: ";
                    for (size_t i = at; i < run.Files.size(); ++i)
                        expected += (i > at ? ", " : "") + run.Files[i];
                }
                EXPECT_EQ(message, expected + "\n");
            }
    }
}

// Standard output opened on the font ("1<>font.bdf", ">>font.bdf") is a file written like any.
TEST(Failures, StandardOutputOnTheFontIsRefused) {
    // Neither set of flags truncates, so the font is still whole when the converter starts and can
    // be compared afterwards.
    for (int flags : {O_RDWR, O_WRONLY | O_APPEND}) {
        TTempDir dir;
        const std::string font = dir / "font.bdf";
        WriteFile(font, ReadFile(Fixture("raskelt-test-12.bdf")));
        TDescriptor out(::open(font.c_str(), flags | O_CLOEXEC));
        TDescriptor err(
            ::open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        TChild child;
        // The output "-" is standard output, so the converter is given the font's name only as its
        // input and has to recognise the same file behind the descriptor.
        child.Args = {"--font-file", "font.bdf", "-r", "0x41", "--symbol", "t", "-o", "-"};
        child.WorkDir = dir.Path();
        child.Out = out.Get();
        child.Err = err.Get();
        // The refusal exits with 2, unlike the 1 of the failed writes in the other tests.
        EXPECT_EQ(Wait(Start(child)).ExitCode, 2);
        EXPECT_EQ(ReadFile(dir / "stderr"),
                  "raskelt-cli: standard output: the output is the font file font.bdf\n");
        EXPECT_EQ(ReadFile(font), ReadFile(Fixture("raskelt-test-12.bdf")));
    }
}

} // namespace
