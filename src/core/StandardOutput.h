#pragma once

#include <string_view>

#include "Output.h"

namespace Raskelt {

// The process's standard output as an IOutput: every Write goes straight to descriptor 1, so
// nothing waits in a buffer; a failed write (EPIPE too) throws TWriteFileError for
// "standard output" with the system's reason.
class TStdOutput final : public IOutput {
public:
    void Write(std::string_view text) override;
    // Closes descriptor 1, so that an error the system reports only then still shows.
    static void Close();
};

// Writes text to standard output and closes it, so that a closed, full or broken output shows.
void WriteStandardOutput(std::string_view text);

} // namespace Raskelt
