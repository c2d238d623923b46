/*
 * Compares text with a file on disk piece by piece, without loading the whole file. The
 * constructor opens the file, each Write reads on from where the last one stopped, and Same
 * finally checks that nothing is left over. The first difference settles the result, and later
 * writes read nothing.
 */
#include "FileComparison.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "Errors.h"
#include "Messages.h"

namespace Raskelt {

TFileComparison::TFileComparison(std::string path) : FPath(std::move(path)) {
    FDescriptor = ::open(FPath.c_str(), O_RDONLY | O_CLOEXEC);
    // A missing file, or a path through something that is not a directory, is no error: the
    // descriptor stays negative and Exists() is false.
    if (FDescriptor < 0 && errno != ENOENT && errno != ENOTDIR)
        throw TFileError(CoreText::UnableToReadFile, FPath, errno);
}

TFileComparison::~TFileComparison() {
    if (FDescriptor >= 0)
        ::close(FDescriptor);
}

size_t TFileComparison::Read(char* into, size_t size) {
    size_t got = 0;
    // read may give less than was asked, so only a count short of size after this loop means the
    // end of the file.
    while (got < size) {
        const ssize_t n = ::read(FDescriptor, into + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw TFileError(CoreText::UnableToReadFile, FPath, errno);
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    return got;
}

void TFileComparison::Write(std::string_view text) {
    if (FDescriptor < 0 || FDiffers)
        return;
    char buffer[65536];
    while (!text.empty() && !FDiffers) {
        const size_t size = std::min(text.size(), sizeof buffer);
        const size_t got = Read(buffer, size);
        const auto first = std::mismatch(buffer, buffer + got, text.data()).first - buffer;
        // With 10 bytes written and 6 matching ones left on disk, first equals got, and only got
        // != size shows the difference.
        FDiffers = got != size || first != static_cast<std::ptrdiff_t>(got);
        // "...};\n" on disk where "...};\r\n" is written.
        FLineFeedForCrLf = first < static_cast<std::ptrdiff_t>(got) && text[first] == '\r' &&
                           buffer[first] == '\n';
        text.remove_prefix(size);
    }
}

bool TFileComparison::Same() {
    if (FDescriptor < 0 || FDiffers)
        return false;
    // The probe consumes a byte of a longer file, so call this once, after the last Write.
    char extra;
    return Read(&extra, 1) == 0;
}

} // namespace Raskelt
