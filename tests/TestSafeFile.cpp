/*
 * Tests a file writer that collects its output in a temporary file and puts it in the target's
 * place on Commit. Most tests follow the same path: prepare a directory, open a TSafeFile, write,
 * then commit, abandon or fail, and look at both the target's contents and the directory's
 * entries. The entries matter as much as the contents, since a leftover temporary shows up there.
 * TSafeFile is often confined to an inner block because its destructor does the discarding, and
 * the checks must come after it. Size limits on the process serve to make a write fail part-way.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ErrorText.h"
#include "Errors.h"
#include "SafeFile.h"
#include "Signals.h"
#include "TempDir.h"

using namespace Raskelt;

namespace {

// Limits the size of files this process may write, so that a write fails part-way with EFBIG.
class TFileSizeLimit {
public:
    // Going past the limit raises SIGXFSZ, which ends the process by default; with the signal
    // ignored the write returns EFBIG instead. It is ignored before the limit drops, so there is
    // no moment at which a write could be fatal. Only the soft limit is lowered, since an ordinary
    // process may raise that again up to the hard one.
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &FSaved);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FSaved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse: the limit goes back up before the old signal handling returns.
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FSaved{};
    void (*FOldHandler)(int) = nullptr;
};

} // namespace

TEST(SafeFile, CommitReplacesTheTargetAndLeavesNoTemporary) {
    TTempDir dir;
    WriteFile(dir / "font.c", "old contents that are longer than the new ones");
    // Permissions that a newly created file would not usually get, so that the check at the end
    // can tell kept ones from defaults.
    chmod((dir / "font.c").c_str(), 0640);
    {
        TSafeFile file(dir / "font.c");
        file.Write("new ");
        // Larger than the writer's 64 KiB buffer, so data has to reach the disk before Commit; the
        // target must still show its old contents at that point.
        file.Write(std::string(200000, 'x'));
        EXPECT_EQ(ReadFile(dir / "font.c"), "old contents that are longer than the new ones");
        file.Commit();
    }
    EXPECT_EQ(ReadFile(dir / "font.c"), "new " + std::string(200000, 'x'));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"font.c"});
    struct stat st {};
    ASSERT_EQ(stat((dir / "font.c").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "an existing file keeps its permissions";
}

TEST(SafeFile, ALinkKeepsPointingAtTheFileItNames) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "real");
    WriteFile(dir / "real/font.c", "old");
    // A relative link is resolved from the directory that holds the link, not from the working
    // directory of the test.
    std::filesystem::create_symlink("real/font.c", dir / "link.c");
    {
        TSafeFile file(dir / "link.c");
        file.Write("new");
        file.Commit();
    }
    // Renaming a temporary over link.c itself would replace the link by a plain file, and
    // real/font.c would keep its old contents.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.c"));
    EXPECT_EQ(ReadFile(dir / "real/font.c"), "new");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.c", "real"}));
}

TEST(SafeFile, ALinkToAMissingFileCreatesThatFile) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "real");
    std::filesystem::create_symlink("real/font.c", dir / "link.c");
    std::filesystem::create_symlink("link.c", dir / "second.c");
    // link.c leads to a file that does not exist yet; second.c reaches the same file through two
    // links, replacing what the first pass wrote.
    for (const char* name : {"link.c", "second.c"}) {
        SCOPED_TRACE(name);
        {
            TSafeFile file(dir / name);
            file.Write(name);
            file.Commit();
        }
        EXPECT_TRUE(std::filesystem::is_symlink(dir / name));
        EXPECT_EQ(ReadFile(dir / "real/font.c"), name);
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.c", "real", "second.c"}));
        // One entry in the real directory is font.c itself, so no temporary was left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "real"),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST(SafeFile, ALoopOfLinksIsRefusedAndKept) {
    TTempDir dir;
    std::filesystem::create_symlink("b.c", dir / "a.c");
    std::filesystem::create_symlink("a.c", dir / "b.c");
    try {
        // The constructor resolves the links, so the error comes before anything is written. It
        // reports the path as given by the caller.
        TSafeFile file(dir / "a.c");
        FAIL() << "a loop of links names no file";
    } catch (const TCreateFileError& error) {
        EXPECT_EQ(error.Path(), dir / "a.c");
        EXPECT_EQ(error.ErrorNumber(), ELOOP);
        EXPECT_EQ(error.Reason(), std::strerror(ELOOP));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "a.c"));
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.c", "b.c"}));
}

// Leaving the block without Commit is the way to give up: the destructor removes the temporary and
// the target is not touched.
TEST(SafeFile, AbandonedFileLeavesTargetAsItWas) {
    TTempDir dir;
    WriteFile(dir / "font.c", "old");
    {
        TSafeFile file(dir / "font.c");
        file.Write("partial");
    }
    EXPECT_EQ(ReadFile(dir / "font.c"), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"font.c"});
}

TEST(SafeFile, TargetsThatCannotBeCreated) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "sub");
    // A missing directory, a directory in the file's place and an empty name are all refused by
    // the constructor.
    for (const std::string& target : {dir / "missing/font.c", dir / "sub", std::string()}) {
        EXPECT_THROW(TSafeFile{target}, TCreateFileError) << target;
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sub"});
    // /dev/stdout onto a pipe: the pipe is no file to replace.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // On Linux this name opens the pipe's write end, so an ordinary path leads to something that
    // is not a file.
    const std::string named = "/proc/self/fd/" + std::to_string(ends[1]);
    try {
        // The braces matter: with parentheses this statement would declare a variable called
        // named.
        TSafeFile{named};
        ADD_FAILURE() << "a pipe was taken as a file";
    } catch (const TCreateFileError& error) {
        EXPECT_EQ(ErrorText(error), named + ": Unable to Create File: not a regular file");
    }
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST(SafeFile, FailingWriteKeepsTheOldFileAndRemovesTheTemporary) {
    TTempDir dir;
    WriteFile(dir / "font.c", "old");
    try {
        // Declared before the file and inside the try block, so unwinding destroys the file first
        // and then lifts the limit, before the checks in the handler run. The loop offers 1000000
        // bytes against a limit of 100000.
        TFileSizeLimit limit(100000);
        TSafeFile file(dir / "font.c");
        for (int i = 0; i < 100; ++i)
            file.Write(std::string(10000, 'y'));
        file.Commit();
        FAIL() << "the write past the limit should have failed";
    } catch (const TWriteFileError& error) {
        EXPECT_STREQ(error.what(), "Unable to Write File");
        EXPECT_EQ(error.Path(), dir / "font.c");
        EXPECT_EQ(error.ErrorNumber(), EFBIG);
        EXPECT_EQ(error.Reason(), std::strerror(EFBIG));
    }
    EXPECT_EQ(ReadFile(dir / "font.c"), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"font.c"});
}

// Files are opened, discarded and committed in an interleaved order so that an entry released by
// one file cannot take another's with it. RemovePending must then find exactly the two files still
// open.
TEST(SafeFile, EachOpenFileHasItsOwnPendingEntry) {
    TTempDir dir;
    TSafeFile first(dir / "a.c");
    const std::string firstTemp = first.TempPath();
    {
        TSafeFile second(dir / "b.c");
        const std::string secondTemp = second.TempPath();
        TSafeFile third(dir / "c.c");
        third.Write("x");
        third.Commit(); // neither a commit nor a discard clears another file's entry
    }
    ASSERT_TRUE(std::filesystem::exists(firstTemp));
    // Opened after two entries have been released, so registering again after a release is covered
    // too.
    TSafeFile fourth(dir / "d.c");
    const std::string fourthTemp = fourth.TempPath();
    // Static, as it acts on the pending files of the whole process. The committed c.c has no entry
    // any more and must survive.
    TSafeFile::RemovePending();
    EXPECT_FALSE(std::filesystem::exists(firstTemp));
    EXPECT_FALSE(std::filesystem::exists(fourthTemp));
    EXPECT_TRUE(std::filesystem::exists(dir / "c.c"));
}

// A file-size limit does not kill the program: the write fails with EFBIG and the temporary file
// goes with it.
TEST(SafeFile, AFileSizeLimitFailsTheWriteInsteadOfKillingTheProgram) {
    TTempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The limit and handlers are set in a child process, so the test runner keeps its own. The
    // child leaves by _exit, which runs no destructors or exit handlers of the copied test
    // program. Its status tells the outcome: 3 for EFBIG, 4 for another write error, 5 for no
    // error.
    if (child == 0) {
        // Restores the deadly default first, so survival has to come from InstallSignalHandlers
        // and not from a setting inherited from the parent.
        std::signal(SIGXFSZ, SIG_DFL);
        InstallSignalHandlers();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            TSafeFile file(dir / "font.c");
            file.Write(std::string(1 << 17, 'x'));
            file.Commit();
        } catch (const TWriteFileError& error) {
            ::_exit(error.ErrorNumber() == EFBIG ? 3 : 4);
        }
        ::_exit(5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // The target never existed and unwinding destroyed the TSafeFile in the child, so nothing at
    // all may remain.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// Small writes gather in the 64 KiB buffer; a chunk at least that large, as the writer hands
// over, reaches the file at once instead of being copied first, even exactly 64 KiB long.
TEST(SafeFile, ChunksAsLargeAsTheBufferAreWrittenThrough) {
    TTempDir dir;
    TSafeFile file(dir / "font.c");
    // Reads the size of the temporary file on disk, which leaves out whatever still waits in the
    // buffer.
    const auto written = [&] { return std::filesystem::file_size(file.TempPath()); };
    file.Write(std::string(1 << 16, 'a'));
    EXPECT_EQ(written(), 1u << 16);
    file.Write("b");
    EXPECT_EQ(written(), 1u << 16) << "a small write waits in the buffer";
    file.Write(std::string((1 << 16) + 1, 'c'));
    // 65536 + 1 + 65537 = 131074. The waiting b must go out ahead of the large chunk, or the order
    // checked below would be wrong.
    EXPECT_EQ(written(), (2u << 16) + 2);
    file.Commit();
    EXPECT_EQ(ReadFile(dir / "font.c"),
              std::string(1 << 16, 'a') + "b" + std::string((1 << 16) + 1, 'c'));
}
