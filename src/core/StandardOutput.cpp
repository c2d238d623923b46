/*
 * Sends text to descriptor 1 through the raw system calls and turns their failures into
 * exceptions; the one-shot function closes the descriptor after its write, so it must be the last
 * output.
 */
#include "StandardOutput.h"

#include <cerrno>
#include <unistd.h>

#include "Errors.h"

namespace Raskelt {

namespace {
constexpr const char* Shown = "standard output";
}

void TStdOutput::Write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw TWriteFileError(Shown, errno);
        // A zero return sets no errno, so EIO stands in; looping on would never shrink the text.
        if (written == 0)
            throw TWriteFileError(Shown, EIO);
        text.remove_prefix(static_cast<size_t>(written));
    }
}

void TStdOutput::Close() {
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
        throw TWriteFileError(Shown, errno);
}

void WriteStandardOutput(std::string_view text) {
    TStdOutput().Write(text);
    TStdOutput::Close();
}

} // namespace Raskelt
