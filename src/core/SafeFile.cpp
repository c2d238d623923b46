#include "SafeFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Errors.h"

namespace Raskelt {
namespace {

constexpr size_t BufferSize = 1u << 16;

// The temporary files of the writes under way, one slot each, for RemovePending.
constexpr size_t PendingSlots = 8;
std::array<std::array<char, 4096>, PendingSlots> PendingPaths{};
std::array<std::atomic<bool>, PendingSlots> PendingSet{};
std::array<std::atomic<bool>, PendingSlots> PendingTaken{}; // a TSafeFile holds the slot
static_assert(std::atomic<bool>::is_always_lock_free, "read from signal handlers");

// Set while CommitTogether renames; a terminating signal that arrives meanwhile on another
// thread waits in DeferredSignal.
std::atomic<bool> Renaming{false};
std::atomic<int> DeferredSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "written from signal handlers");

// Takes a free slot for the path; -1 when none is free or the path does not fit.
int SetPending(const std::string& path) noexcept {
    if (path.size() >= PendingPaths[0].size())
        return -1;
    for (size_t slot = 0; slot < PendingSlots; ++slot) {
        bool free = false;
        if (!PendingTaken[slot].compare_exchange_strong(free, true))
            continue;
        std::memcpy(PendingPaths[slot].data(), path.c_str(), path.size() + 1);
        PendingSet[slot] = true;
        return static_cast<int>(slot);
    }
    return -1;
}

void ClearPending(int& slot) noexcept {
    if (slot < 0)
        return;
    PendingSet[static_cast<size_t>(slot)] = false;
    PendingTaken[static_cast<size_t>(slot)] = false;
    slot = -1;
}

std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that path names once every link in its last part is followed; a link to a file that
// does not exist yet gives that file ("link.c" -> "real/font.c"). Throws TCreateFileError on a
// loop of links.
std::string FollowLinks(const std::string& shown) {
    std::string path = shown;
    for (int links = 0; links < 40; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::array<char, PATH_MAX> buffer{};
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            throw TCreateFileError(shown, errno);
        if (length == 0 || static_cast<size_t>(length) >= buffer.size())
            throw TCreateFileError(shown, length == 0 ? ENOENT : ENAMETOOLONG);
        const std::string next(buffer.data(), static_cast<size_t>(length));
        path = next.front() == '/' ? next : DirectoryOf(path) + "/" + next;
    }
    throw TCreateFileError(shown, ELOOP);
}

mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

} // namespace

TSafeFile::TSafeFile(std::string target) : FShown(std::move(target)) {
    if (FShown.empty())
        throw TCreateFileError(FShown, ENOENT);
    // A link keeps pointing where it did: the file it names is the one replaced or created.
    FTarget = FollowLinks(FShown);
    struct stat existing {};
    const bool exists = ::stat(FTarget.c_str(), &existing) == 0;
    // A descriptor's name onto a pipe or socket (/dev/stdout | less) links to no path at all.
    if (!exists && ::stat(FShown.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        throw TCreateFileError(FShown, CoreText::NotARegularFile);
    if (exists && S_ISDIR(existing.st_mode))
        throw TCreateFileError(FShown, EISDIR);
    // Renaming over a device or a pipe would replace it with a plain file.
    if (exists && !S_ISREG(existing.st_mode))
        throw TCreateFileError(FShown, CoreText::NotARegularFile);
    if (exists && ::access(FTarget.c_str(), W_OK) != 0)
        throw TCreateFileError(FShown, errno);
    const std::string directory = DirectoryOf(FTarget);
    std::string pattern = directory + "/." + NameOf(FTarget) + ".XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    FDescriptor = ::mkostemp(path.data(), O_CLOEXEC);
    if (FDescriptor < 0) {
        int error = errno;
        // A name too long for a temporary beside it may still fit the target itself.
        if (error == ENAMETOOLONG) {
            pattern = directory + "/.raskelt.XXXXXX";
            path.assign(pattern.begin(), pattern.end());
            path.push_back('\0');
            FDescriptor = ::mkostemp(path.data(), O_CLOEXEC);
            error = errno;
        }
        if (FDescriptor < 0 && exists && (error == EACCES || error == EPERM))
            throw TCreateFileError(FShown,
                                   TMessage(CoreText::FolderNotWritable, {{"folder", directory}}));
        // ENOENT from a folder that is there (/proc takes no new file) is not a missing folder.
        struct stat folder {};
        if (FDescriptor < 0 && error == ENOENT && ::stat(directory.c_str(), &folder) == 0 &&
            S_ISDIR(folder.st_mode))
            throw TCreateFileError(
                FShown, TMessage(CoreText::FolderTakesNoFile,
                                 {{"folder", directory}, {"reason", std::strerror(error)}}));
        if (FDescriptor < 0 && error == ENOENT)
            throw TCreateFileError(FShown,
                                   TMessage(CoreText::FolderMissing, {{"folder", directory}}));
        if (FDescriptor < 0)
            throw TCreateFileError(FShown, error);
    }
    FTempPath = path.data();
    FPendingSlot = SetPending(FTempPath);
    const mode_t mode = exists ? (existing.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(FDescriptor, mode) != 0) {
        int error = errno;
        Discard();
        throw TCreateFileError(FShown, error);
    }
    FBuffer.reserve(BufferSize);
}

TSafeFile::~TSafeFile() {
    if (!FCommitted)
        Discard();
}

void TSafeFile::Write(std::string_view text) {
    if (FDescriptor < 0)
        throw TWriteFileError(FShown, EBADF);
    // A chunk as large as the buffer goes straight to the file, without a copy.
    if (text.size() >= BufferSize) {
        Drain();
        WriteAll(text);
        return;
    }
    if (FBuffer.size() + text.size() > BufferSize)
        Drain();
    FBuffer.append(text);
}

void TSafeFile::Drain() {
    WriteAll(FBuffer);
    FBuffer.clear();
}

void TSafeFile::WriteAll(std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(FDescriptor, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw TWriteFileError(FShown, errno);
        }
        if (written == 0)
            throw TWriteFileError(FShown, EIO);
        data += written;
        left -= static_cast<size_t>(written);
    }
}

void TSafeFile::Finish() {
    if (FDescriptor < 0 || FCommitted || FFinished)
        throw TWriteFileError(FShown, EBADF);
    try {
        Drain();
    } catch (...) {
        Discard();
        throw;
    }
    if (::fsync(FDescriptor) != 0) {
        int error = errno;
        Discard();
        throw TWriteFileError(FShown, error);
    }
    int descriptor = FDescriptor;
    FDescriptor = -1;
    if (::close(descriptor) != 0) {
        int error = errno;
        Discard();
        throw TWriteFileError(FShown, error);
    }
    FFinished = true;
}

void TSafeFile::PutInPlace() {
    if (!FFinished || FCommitted)
        throw TWriteFileError(FShown, EBADF);
    if (::rename(FTempPath.c_str(), FTarget.c_str()) != 0) {
        int error = errno;
        Discard();
        throw TWriteFileError(FShown, error);
    }
    FCommitted = true;
    ClearPending(FPendingSlot);
    FTempPath.clear();
}

std::string TSafeFile::Folder() const {
    return DirectoryOf(FTarget);
}

void TSafeFile::SyncFolder() const {
    int directory = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
}

void TSafeFile::Commit(const std::function<bool()>& proceed) {
    CommitTogether({this}, proceed);
}

namespace {

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT while it lives, on this thread by the signal mask
// and on the others through DeferSignal; one that arrives meanwhile is delivered when it ends.
class THeldSignals {
public:
    THeldSignals() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            sigaddset(&held, signal);
        FHeld = ::pthread_sigmask(SIG_BLOCK, &held, &FBefore) == 0;
        Renaming = true;
    }
    ~THeldSignals() {
        Renaming = false;
        if (FHeld)
            ::pthread_sigmask(SIG_SETMASK, &FBefore, nullptr);
        if (const int signal = DeferredSignal.exchange(0))
            ::raise(signal);
    }
    THeldSignals(const THeldSignals&) = delete;
    THeldSignals& operator=(const THeldSignals&) = delete;

private:
    sigset_t FBefore{};
    bool FHeld = false;
};

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

void CommitTogether(const std::vector<TSafeFile*>& files, const std::function<bool()>& proceed) {
    // Finishing a file that fails removes it; the others are removed by their owners.
    for (TSafeFile* file : files)
        file->Finish();
    if (proceed && !proceed())
        throw TCancelledError();
    {
        THeldSignals held;
        for (size_t i = 0; i < files.size(); ++i) {
            try {
                files[i]->PutInPlace();
            } catch (const TWriteFileError& error) {
                if (i == 0)
                    throw;
                std::vector<std::string> placed;
                std::vector<std::string> old;
                for (size_t j = 0; j < files.size(); ++j)
                    (j < i ? placed : old).push_back(files[j]->Shown());
                throw TPartlyWrittenError(
                    error.Path(),
                    TMessage(CoreText::PartlyWritten, {{"reason", error.ReasonMessage()},
                                                       {"placed", Listed(placed)},
                                                       {"old", Listed(old)}}),
                    placed, old);
            }
        }
    }
    std::vector<std::string> synced;
    for (TSafeFile* file : files) {
        const std::string folder = file->Folder();
        if (std::find(synced.begin(), synced.end(), folder) != synced.end())
            continue;
        synced.push_back(folder);
        file->SyncFolder();
    }
}

bool TSafeFile::DeferSignal(int signal) noexcept {
    if (!Renaming)
        return false;
    DeferredSignal = signal;
    return true;
}

void TSafeFile::RemovePending() noexcept {
    for (size_t slot = 0; slot < PendingSlots; ++slot)
        if (PendingSet[slot])
            ::unlink(PendingPaths[slot].data());
}

void TSafeFile::Discard() noexcept {
    if (FDescriptor >= 0) {
        ::close(FDescriptor);
        FDescriptor = -1;
    }
    if (!FTempPath.empty()) {
        ClearPending(FPendingSlot);
        ::unlink(FTempPath.c_str());
        FTempPath.clear();
    }
}

} // namespace Raskelt
