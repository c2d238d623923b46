#include "SafeFile.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Errors.h"

namespace Raskelt {
namespace {

constexpr size_t BufferSize = 1u << 16;

// The temporary file of the write under way, for RemovePending.
std::array<char, 4096> PendingPath{};
volatile std::sig_atomic_t PendingSet = 0;

void SetPending(const std::string& path) noexcept {
    PendingSet = 0;
    if (path.size() >= PendingPath.size())
        return;
    std::memcpy(PendingPath.data(), path.c_str(), path.size() + 1);
    PendingSet = 1;
}

std::string Reason(int error) {
    return std::strerror(error);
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

mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

} // namespace

TSafeFile::TSafeFile(std::string target) : FTarget(std::move(target)) {
    if (FTarget.empty())
        throw TCreateFileError(Reason(ENOENT));
    // A link to an existing file keeps pointing at it: the file it names is the one replaced.
    struct stat link {};
    if (::lstat(FTarget.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        if (char* resolved = ::realpath(FTarget.c_str(), nullptr)) {
            FTarget = resolved;
            std::free(resolved);
        }
    struct stat existing {};
    const bool exists = ::stat(FTarget.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throw TCreateFileError(Reason(EISDIR));
    // Renaming over a device or a pipe would replace it with a plain file.
    if (exists && !S_ISREG(existing.st_mode))
        throw TCreateFileError("not a regular file");
    if (exists && ::access(FTarget.c_str(), W_OK) != 0)
        throw TCreateFileError(Reason(errno));
    std::string pattern = DirectoryOf(FTarget) + "/." + NameOf(FTarget) + ".XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    FDescriptor = ::mkostemp(path.data(), O_CLOEXEC);
    if (FDescriptor < 0) {
        int error = errno;
        // A name too long for a temporary beside it may still fit the target itself.
        if (error == ENAMETOOLONG) {
            pattern = DirectoryOf(FTarget) + "/.raskelt.XXXXXX";
            path.assign(pattern.begin(), pattern.end());
            path.push_back('\0');
            FDescriptor = ::mkostemp(path.data(), O_CLOEXEC);
            error = errno;
        }
        if (FDescriptor < 0)
            throw TCreateFileError(Reason(error));
    }
    FTempPath = path.data();
    SetPending(FTempPath);
    const mode_t mode = exists ? (existing.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(FDescriptor, mode) != 0) {
        int error = errno;
        Discard();
        throw TCreateFileError(Reason(error));
    }
    FBuffer.reserve(BufferSize);
}

TSafeFile::~TSafeFile() {
    if (!FCommitted)
        Discard();
}

void TSafeFile::Write(std::string_view text) {
    if (FDescriptor < 0)
        throw TWriteFileError(Reason(EBADF));
    if (FBuffer.size() + text.size() > BufferSize) {
        Drain();
        if (text.size() >= BufferSize) {
            WriteAll(text);
            return;
        }
    }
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
            throw TWriteFileError(Reason(errno));
        }
        if (written == 0)
            throw TWriteFileError(Reason(EIO));
        data += written;
        left -= static_cast<size_t>(written);
    }
}

void TSafeFile::Commit() {
    if (FDescriptor < 0 || FCommitted)
        throw TWriteFileError(Reason(EBADF));
    Drain();
    if (::fsync(FDescriptor) != 0)
        throw TWriteFileError(Reason(errno));
    int descriptor = FDescriptor;
    FDescriptor = -1;
    if (::close(descriptor) != 0) {
        int error = errno;
        Discard();
        throw TWriteFileError(Reason(error));
    }
    if (::rename(FTempPath.c_str(), FTarget.c_str()) != 0) {
        int error = errno;
        Discard();
        throw TWriteFileError(Reason(error));
    }
    FCommitted = true;
    PendingSet = 0;
    // Make the rename itself durable; the file is complete either way.
    int directory = ::open(DirectoryOf(FTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
}

void TSafeFile::RemovePending() noexcept {
    if (PendingSet)
        ::unlink(PendingPath.data());
}

void TSafeFile::Discard() noexcept {
    if (FDescriptor >= 0) {
        ::close(FDescriptor);
        FDescriptor = -1;
    }
    if (!FTempPath.empty()) {
        PendingSet = 0;
        ::unlink(FTempPath.c_str());
        FTempPath.clear();
    }
}

} // namespace Raskelt
