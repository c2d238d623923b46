#include "StandardOutput.h"

#include <cerrno>
#include <unistd.h>

#include "Errors.h"

namespace Raskelt {

void WriteStandardOutput(std::string_view text) {
    const char* shown = "standard output";
    while (!text.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw TWriteFileError(shown, errno);
        if (written == 0)
            throw TWriteFileError(shown, EIO);
        text.remove_prefix(static_cast<size_t>(written));
    }
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
        throw TWriteFileError(shown, errno);
}

} // namespace Raskelt
