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
    bool Check = false;      // compare what would be written with the files on disk instead
    std::string Import;      // the file whose glyphs the settings start from; or empty
    TImportOptions ImportOptions;      // what the imported file does not say
    std::string ImportChoice;          // the first --import-... option given; or empty
    std::vector<TImportOption> ImportGiven; // the import options given, but the format
    std::vector<std::string> Notes;    // what was done before converting, one line each
    std::vector<std::string> Warnings; // about usage that still works, one line each
};

// Parses the arguments after the program name, over the settings of the project they name or of
// the file they import; throws TUsageError, also for a project that cannot be read, and
// TImportError for a file that cannot be imported.
TOptions ParseOptions(const std::vector<std::string>& args);

// An option of the command line, a setting or an action, as the help, the manual page and shell
// completion show it.
struct TCommandOption {
    char Short = 0;    // the short option's letter, 0 for none
    std::string Name;  // the long option without "--"
    std::string Value; // the value's name, "FAMILY"; empty for an option that takes none
    std::string Help;  // its line of the help, with the values it takes and its default
    TValueKind Kind = TValueKind::Flag;
    TAllowed Allowed;
    bool Negatable = false; // a flag that "--no-NAME" turns off
};

// Every option raskelt-cli takes, the settings first, in the order of the help.
std::vector<TCommandOption> CommandLineOptions();

// The options that tell --import what its file does not say ("import-format", "import-cell",
// ...), as CommandLineOptions() gives them.
std::vector<TCommandOption> ImportCommandOptions();

// The text that --help prints.
std::string UsageText();

} // namespace Raskelt
