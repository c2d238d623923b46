#pragma once

#include <stdexcept>
#include <string>

namespace Raskelt {

// A manual page template that does not fit the option table: what() names the culprit.
class TManualError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The manual page: the template with its option entries written from the option table. The
// template holds, between the line `.\" option NAME` and the next marker, the text of that
// option's entry beyond what the table says, and ends the options with `.\" end of options`;
// each entry's heading and its values and default come from the table. Throws TManualError for
// a marker of no option or an option with no marker.
std::string ManualPage(const std::string& manualTemplate);

// The bash completion of raskelt-cli: its options, their words, files and installed families.
std::string BashCompletion();

// The settings' options as a JSON array, one object each: name, short, kind, value, default,
// help, takes, excludes, repeat, words, min and max (null for no number).
std::string OptionTableJson();

// The options of --import that say what the file does not ("import-format", ...), as JSON in the
// shape of OptionTableJson(); their defaults are in their help.
std::string ImportOptionTableJson();

} // namespace Raskelt
