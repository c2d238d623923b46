#pragma once

#include <string_view>

namespace Raskelt {

// Writes text to standard output and closes it, so that a closed, full or broken output shows;
// throws TWriteFileError for "standard output" with the system's reason.
void WriteStandardOutput(std::string_view text);

} // namespace Raskelt
