#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "CliProcess.h"

using namespace CliProcess;

namespace {

constexpr const char* OldBytes = "/* the table that was here before */\r\n";

// A conversion that writes tens of megabytes, so that it can be caught part-way.
std::vector<std::string> LargeConversion(const std::string& output) {
    return {"--font-file", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "-s", "200", "-o",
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

TEST(Interruption, KilledConversionLeavesTheTargetAsItWasOrComplete) {
    TSandbox sandbox;
    const std::string errPath = sandbox.Path() + "/stderr";
    const std::string reference = sandbox.Dir("reference");
    TLaunch launch;
    launch.Args = LargeConversion("font.c");
    launch.WorkDir = reference;
    launch.ErrPath = errPath;
    TResult complete = RunCli(launch);
    ASSERT_EQ(complete.ExitCode, 0) << complete.Err;
    const std::string completeBytes = ReadFile(reference + "/font.c");
    ASSERT_GT(completeBytes.size(), 8u << 20);

    // Kill once the temporary file holds this many bytes: just begun, well under way, nearly done.
    const std::uintmax_t thresholds[] = {1, 1u << 20, completeBytes.size() * 9 / 10};
    int caughtWhileWriting = 0;
    for (std::uintmax_t threshold : thresholds) {
        SCOPED_TRACE("killed at " + std::to_string(threshold) + " bytes");
        const std::string work = sandbox.Dir("work-" + std::to_string(threshold));
        WriteFile(work + "/font.c", OldBytes);
        launch.WorkDir = work;
        pid_t pid = Start(launch);
        ASSERT_GT(pid, 0);
        for (;;) {
            if (TemporarySize(work, "font.c") >= threshold)
                break;
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1; // finished before it could be caught
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            caughtWhileWriting += Wait(pid, errPath).Signal == SIGKILL;
        }
        const std::string target = ReadFile(work + "/font.c");
        EXPECT_TRUE(target == OldBytes || target == completeBytes)
            << "the target holds " << target.size() << " bytes of neither version";
    }
    EXPECT_GT(caughtWhileWriting, 0) << "no conversion was caught while writing";
}

TEST(Interruption, TerminatedConversionRemovesItsTemporaryFile) {
    TSandbox sandbox;
    const std::string work = sandbox.Dir("work");
    WriteFile(work + "/font.c", OldBytes);
    TLaunch launch;
    launch.Args = LargeConversion("font.c");
    launch.WorkDir = work;
    launch.ErrPath = sandbox.Path() + "/stderr";
    pid_t pid = Start(launch);
    ASSERT_GT(pid, 0);
    while (TemporarySize(work, "font.c") < (1u << 20)) {
        int status = 0;
        ASSERT_NE(::waitpid(pid, &status, WNOHANG), pid) << "finished before it was caught";
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(pid, SIGTERM);
    EXPECT_EQ(Wait(pid, launch.ErrPath).Signal, SIGTERM);
    EXPECT_EQ(ReadFile(work + "/font.c"), OldBytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work),
                            std::filesystem::directory_iterator()),
              1)
        << "only the target is left";
}

} // namespace
