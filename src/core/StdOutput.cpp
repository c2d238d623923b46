/*
 * Hands text to descriptor 1 piece by piece, retrying interrupted writes and throwing on other
 * errors.
 */
#include "StdOutput.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "Errors.h"

namespace Raskelt {

void TStdOutput::Write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw TWriteFileError(std::strerror(errno));
        }
        // The system may take fewer bytes than offered; the rest goes round again.
        text.remove_prefix(static_cast<size_t>(written));
    }
}

} // namespace Raskelt
