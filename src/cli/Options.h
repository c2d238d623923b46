#pragma once

#include <string>
#include <vector>

#include "Convert.h"
#include "Import.h"
#include "Settings.h"

namespace Raskelt {

// What the command line asks for: the settings of a conversion and what to do with them.
struct TOptions : TSettings {
    enum class TAction { Convert, Help, Version, ListFonts };
    TAction Action = TAction::Convert;
    std::string Project;     // the project whose settings the other options override; or empty
    std::string SaveProject; // where to write the settings as a project instead of converting
    std::string DepFile;     // where to write the Make rule of the files the conversion read
    std::string Import;      // the file whose glyphs the settings start from; or empty
    TImportOptions ImportOptions;      // what the imported file does not say
    std::vector<std::string> Notes;    // what was done before converting, one line each
    std::vector<std::string> Warnings; // about usage that still works, one line each
};

// Parses the arguments after the program name, over the settings of the project they name or of
// the file they import; throws TUsageError, also for a project that cannot be read, and
// TImportError for a file that cannot be imported.
TOptions ParseOptions(const std::vector<std::string>& args);

// The text that --help prints.
std::string UsageText();

} // namespace Raskelt
