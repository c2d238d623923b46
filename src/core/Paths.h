#pragma once

#include <string>

namespace Raskelt {

// The file a name stands for, as far as it can be told without touching anything: the absolute
// path with "." and "..", every symbolic link of the existing folders and of the name itself
// followed (a dangling link gives the file it points to), and the device and inode once it
// exists. Never throws for a name the system refuses; Error then holds its errno.
// A name under /proc/PID/fd or /dev/fd is the file its descriptor has open, and one whose
// descriptor is not open cannot be resolved (EBADF).
struct TFileIdentity {
    std::string RealPath; // absolute and normal; empty when it cannot be resolved
    bool Exists = false;  // true when Device and Inode name an existing file
    unsigned long long Device = 0;
    unsigned long long Inode = 0;
    // A file not there yet whose folder is: the folder's device and inode and the name in it.
    bool InFolder = false;
    unsigned long long FolderDevice = 0;
    unsigned long long FolderInode = 0;
    bool FolderIgnoresCase = false; // "A.c" and "a.c" are one name there (vfat, casefold)
    std::string Name;
    int Error = 0; // errno of a name that cannot be resolved (ENAMETOOLONG, ELOOP, EBADF, ...)
};

// What path names; see TFileIdentity.
TFileIdentity IdentifyFile(const std::string& path);
// The regular file that the descriptor has open (standard output as "1>file", "1<>file",
// ">>file"); Exists is false for anything else (a pipe, a terminal, a closed descriptor).
TFileIdentity IdentifyDescriptor(int descriptor);

// True when the two identities are one file: the same device and inode when both exist; when
// neither exists yet, the same folder (device and inode, through any bind mount) and the same
// name, ignoring case where the folder does; otherwise the same real path.
bool SameFile(const TFileIdentity& a, const TFileIdentity& b);
// True when the two names are one file, under any spelling, link or hard link.
bool SameFile(const std::string& a, const std::string& b);

// The absolute real path of path (see TFileIdentity); throws TRaskeltError "PATH: Unable to
// resolve the path: REASON" for a name the system refuses.
std::string RealPath(const std::string& path);

} // namespace Raskelt
