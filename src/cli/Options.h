#pragma once

#include <string>
#include <vector>

#include "Convert.h"
#include "Settings.h"

namespace Raskelt {

// What the command line asks for: the settings of a conversion and what to do with them.
struct TOptions : TSettings {
    enum class TAction { Convert, Help, Version, ListFonts };
    TAction Action = TAction::Convert;
    std::string Project;     // the project whose settings the other options override; or empty
    std::string SaveProject; // where to write the settings as a project instead of converting
    std::string DepFile;     // where to write the Make rule of the files the conversion read
    bool Check = false;      // compare what would be written with the files on disk instead
    std::vector<std::string> Warnings; // about usage that still works, one line each
};

// Parses the arguments after the program name, over the settings of the project they name;
// throws TUsageError, also for a project that cannot be read.
TOptions ParseOptions(const std::vector<std::string>& args);

// The text that --help prints.
std::string UsageText();

} // namespace Raskelt
