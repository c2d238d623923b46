#include "Paths.h"

#include <array>
#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#endif

#include "Errors.h"
#include "Messages.h"

namespace Raskelt {
namespace {

// Links followed in one name before it counts as a loop, as the kernel counts them.
constexpr int MaxLinks = 40;
#if defined(__linux__)
// statfs's f_type of exFAT, and the inode flag of a folder whose names ignore case.
constexpr long ExFatMagic = 0x2011BAB0;
constexpr unsigned CaseFoldFlag = 0x40000000;
#endif

// The parts of a path between slashes, without empty ones: "a//b/" gives "a", "b".
std::deque<std::string> Parts(const std::string& path) {
    std::deque<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The working directory, or empty with errno set (ENAMETOOLONG for one longer than PATH_MAX).
std::string WorkingDirectory() {
    std::array<char, PATH_MAX> buffer{};
    if (::getcwd(buffer.data(), buffer.size()))
        return buffer.data();
    if (errno == ERANGE)
        errno = ENAMETOOLONG;
    return {};
}

// True for a folder of descriptors: "/proc/123/fd", "/proc/123/task/124/fd".
bool IsDescriptorFolder(const std::string& folder) {
    constexpr std::string_view Proc = "/proc/";
    constexpr std::string_view Fd = "/fd";
    return folder.size() > Proc.size() + Fd.size() && folder.compare(0, Proc.size(), Proc) == 0 &&
           folder.compare(folder.size() - Fd.size(), Fd.size(), Fd) == 0;
}

// True when the folder takes names without regard to case: a FAT or exFAT file system, or a
// folder with the casefold attribute.
bool IgnoresCase(const std::string& folder) {
#if !defined(__linux__)
    (void)folder;
    return false;
#else
    struct statfs system {};
    if (::statfs(folder.c_str(), &system) == 0 &&
        (system.f_type == MSDOS_SUPER_MAGIC || system.f_type == ExFatMagic))
        return true;
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    int flags = 0;
    const bool casefold = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
                          (static_cast<unsigned>(flags) & CaseFoldFlag) != 0;
    ::close(descriptor);
    return casefold;
#endif
}

bool SameName(const std::string& a, const std::string& b, bool ignoreCase) {
    return ignoreCase ? ::strcasecmp(a.c_str(), b.c_str()) == 0 : a == b;
}

// "/a/b" + "c" = "/a/b/c"; "/" + "c" = "/c".
std::string Joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// "/a/b" -> "/a"; "/" stays.
std::string Parent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

} // namespace

TFileIdentity IdentifyFile(const std::string& path) {
    TFileIdentity identity;
    if (path.empty()) {
        identity.Error = ENOENT;
        return identity;
    }
    std::string resolved = "/";
    if (path.front() != '/') {
        resolved = WorkingDirectory();
        if (resolved.empty()) {
            identity.Error = errno;
            return identity;
        }
    }
    // Example: cwd /w, "out/../link.c" with link.c -> "real/x.c" (real/x.c not there yet):
    // /w/out, /w, /w/link.c is a link, so "real", "x.c" go in front: /w/real, /w/real/x.c.
    std::deque<std::string> left = Parts(path);
    bool missing = false; // a part of resolved does not exist: the rest is taken as written
    int links = 0;
    while (!left.empty()) {
        const std::string part = std::move(left.front());
        left.pop_front();
        if (part == ".")
            continue;
        if (part == "..") {
            resolved = Parent(resolved);
            continue;
        }
        const std::string next = Joined(resolved, part);
        if (missing) {
            resolved = next;
            continue;
        }
        struct stat status {};
        if (::lstat(next.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                identity.Error = errno;
                return identity;
            }
            // A descriptor that is not open names nothing, not a file to create.
            if (IsDescriptorFolder(resolved)) {
                identity.Error = EBADF;
                return identity;
            }
            struct stat folder {};
            if (left.empty() && ::stat(resolved.c_str(), &folder) == 0) {
                identity.InFolder = true;
                identity.FolderDevice = folder.st_dev;
                identity.FolderInode = folder.st_ino;
                identity.FolderIgnoresCase = IgnoresCase(resolved);
                identity.Name = part;
            }
            missing = true;
            resolved = next;
            continue;
        }
        // An open descriptor is the file it has open, even one that is no longer in a folder.
        if (S_ISLNK(status.st_mode) && left.empty() && IsDescriptorFolder(resolved)) {
            struct stat file {};
            if (::stat(next.c_str(), &file) != 0) {
                identity.Error = errno == ENOENT ? EBADF : errno;
                return identity;
            }
            identity.RealPath = next;
            identity.Exists = true;
            identity.Device = file.st_dev;
            identity.Inode = file.st_ino;
            return identity;
        }
        if (!S_ISLNK(status.st_mode)) {
            resolved = next;
            continue;
        }
        if (++links > MaxLinks) {
            identity.Error = ELOOP;
            return identity;
        }
        std::array<char, PATH_MAX> buffer{};
        const ssize_t length = ::readlink(next.c_str(), buffer.data(), buffer.size());
        if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) {
            identity.Error = length < 0 ? errno : length == 0 ? ENOENT : ENAMETOOLONG;
            return identity;
        }
        const std::string target(buffer.data(), static_cast<size_t>(length));
        std::deque<std::string> targetParts = Parts(target);
        left.insert(left.begin(), targetParts.begin(), targetParts.end());
        if (target.front() == '/')
            resolved.assign(1, '/');
    }
    if (resolved.size() >= PATH_MAX) {
        identity.Error = ENAMETOOLONG;
        return identity;
    }
    identity.RealPath = resolved;
    struct stat status {};
    if (!missing && ::stat(resolved.c_str(), &status) == 0) {
        identity.Exists = true;
        identity.Device = status.st_dev;
        identity.Inode = status.st_ino;
    }
    return identity;
}

TFileIdentity IdentifyDescriptor(int descriptor) {
    TFileIdentity identity;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        identity.Error = errno;
        return identity;
    }
    if (!S_ISREG(status.st_mode))
        return identity;
    identity.RealPath = "/proc/self/fd/" + std::to_string(descriptor);
    identity.Exists = true;
    identity.Device = status.st_dev;
    identity.Inode = status.st_ino;
    return identity;
}

bool SameFile(const TFileIdentity& a, const TFileIdentity& b) {
    if (a.Exists && b.Exists)
        return a.Device == b.Device && a.Inode == b.Inode;
    if (a.InFolder && b.InFolder)
        return a.FolderDevice == b.FolderDevice && a.FolderInode == b.FolderInode &&
               SameName(a.Name, b.Name, a.FolderIgnoresCase);
    return !a.RealPath.empty() && a.RealPath == b.RealPath;
}

bool SameFile(const std::string& a, const std::string& b) {
    return SameFile(IdentifyFile(a), IdentifyFile(b));
}

std::string RealPath(const std::string& path) {
    const TFileIdentity identity = IdentifyFile(path);
    if (identity.RealPath.empty())
        throw TRaskeltError(CoreText::UnableToResolvePath, path, identity.Error);
    return identity.RealPath;
}

} // namespace Raskelt
