#pragma once

#include <string>
#include <vector>

#include "Errors.h"
#include "Settings.h"

namespace Raskelt {

// Bad usage of the command line; what() names the bad value.
class TUsageError : public TRaskeltError {
public:
    using TRaskeltError::TRaskeltError;
};

// What the command line asks for: the settings of a conversion and what to do with them.
struct TOptions : TSettings {
    enum class TAction { Convert, Help, Version, ListFonts };
    TAction Action = TAction::Convert;
    std::string Project;     // the project whose settings the other options override; or empty
    std::string SaveProject; // where to write the settings as a project instead of converting
    std::vector<std::string> Warnings; // about usage that still works, one line each
};

// Parses the arguments after the program name, over the settings of the project they name;
// throws TUsageError, also for a project that cannot be read.
TOptions ParseOptions(const std::vector<std::string>& args);

// Checks the named files as they stand: neither the output, the preview nor the project to save
// is the font file, nor are they one another (through links and hard links alike); throws
// TUsageError.
void CheckPaths(const TOptions& options);

// True when the two names are the same path once "." and ".." are resolved.
bool SamePath(const std::string& a, const std::string& b);

// The text that --help prints.
std::string UsageText();

} // namespace Raskelt
