#include "Paths.h"

#include <array>
#include <cerrno>
#include <climits>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>

#include "Errors.h"

namespace Raskelt {
namespace {

// Links followed in one name before it counts as a loop, as the kernel counts them.
constexpr int MaxLinks = 40;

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

// The working directory, or empty with errno set.
std::string WorkingDirectory() {
    std::array<char, PATH_MAX> buffer{};
    return ::getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string();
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
            missing = true;
            resolved = next;
            continue;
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

bool SameFile(const TFileIdentity& a, const TFileIdentity& b) {
    if (a.Exists && b.Exists)
        return a.Device == b.Device && a.Inode == b.Inode;
    return !a.RealPath.empty() && a.RealPath == b.RealPath;
}

bool SameFile(const std::string& a, const std::string& b) {
    return SameFile(IdentifyFile(a), IdentifyFile(b));
}

std::string RealPath(const std::string& path) {
    const TFileIdentity identity = IdentifyFile(path);
    if (identity.RealPath.empty())
        throw TRaskeltError("Unable to resolve the path", path, identity.Error);
    return identity.RealPath;
}

} // namespace Raskelt
