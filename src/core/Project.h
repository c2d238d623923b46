#pragma once

#include <string>
#include <string_view>

#include "Errors.h"
#include "Settings.h"

namespace Raskelt {

// A project file that cannot be read, or that holds what no setting takes: Path() is the file,
// what() the culprit (for a syntax error with its line and column), in one line.
class TProjectError : public TRaskeltError {
public:
    using TRaskeltError::TRaskeltError;
};

// A project file: a JSON object whose keys are the long option names and whose values are
// spelt as on the command line (numbers for sizes, booleans for flags, strings otherwise); a
// path "-" stands for standard output there as it does on the command line. The glyph edits are
// an object from codes to arrays of rows: "glyphs": {"0x41": [".###.", "#...#", "#####"]}.

// The settings of the project file at path; keys it leaves out keep their defaults, and its
// relative paths are taken from the project's folder. Throws TProjectError.
TSettings ReadProject(const std::string& path);
// The settings of project text, read as if it were the file at path. Throws TProjectError.
TSettings ParseProject(std::string_view text, const std::string& path);

// The settings as the text of a project file at path: pretty-printed, keys in the options'
// order, settings at their defaults left out, paths relative to the project's folder unless they
// have only the root in common with it. Throws TProjectError for a value that JSON cannot hold
// or a path the system refuses to resolve.
std::string ProjectText(const TSettings& settings, const std::string& path);
// Writes ProjectText to path into a temporary file renamed over it once complete.
// Throws TProjectError, TCreateFileError or TWriteFileError, with path left as it was.
void WriteProject(const TSettings& settings, const std::string& path);

} // namespace Raskelt
