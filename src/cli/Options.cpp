/*
 * Parses the command line into checked options, and renders the same tables as the help and as the
 * list the documents are made from. A name is looked up among the settings first, then among the
 * actions defined here. Settings are applied as they are read, so a bad value stops at once, and
 * are also kept in order, because a project or an import replaces all settings afterwards and the
 * command line must be laid over them again. Rules that join several options are tested last, on
 * the final settings.
 */
#include "Options.h"

#include <algorithm>
#include <filesystem>

#include "ErrorText.h"
#include "Errors.h"
#include "Nearest.h"
#include "Project.h"
#include "SymbolName.h"

namespace Raskelt {
namespace {

// A value as the user typed it, quoted and on one line, for messages.
std::string Shown(const std::string& value) {
    return "'" + OneLine(value) + "'";
}

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 text pass unchanged.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// An option of the command line that is no setting: what to do, and with which project.
struct TActionOption {
    char Short;        // the short option's letter, 0 for none
    const char* Name;  // the long option without "--"
    const char* Value; // the value's name in the help; null for none
    const char* Help;
    TValueKind Kind;       // Path for a file's name, Flag for none
    TAllowed Allowed = {}; // the words and bounds of its value; empty when it takes any text
};

// Apply() and ApplyImport() pick their branch by these names, and a name beginning with "import-"
// goes to the latter. A row added here without a branch there would be accepted and do nothing.
// ImportNumber() takes its bounds from the rows.
const TActionOption ActionOptions[] = {
    {0, "project", "FILE.json",
     "start from the settings of a project file; the other options "
     "override them",
     TValueKind::Path},
    {0, "save-project", "FILE.json", "write the settings as a project file and convert nothing",
     TValueKind::Path},
    {0, "depfile", "FILE",
     "also write a Make rule of every file the conversion read (the project, the fonts), as "
     "compilers write with -MD",
     TValueKind::Path},
    {0, "import", "FILE",
     "start from the glyphs of a C table, array, GFX header or PNG picture of glyphs instead "
     "of a font: the project needs no font then; the other options override what it states",
     TValueKind::Path},
    {0,
     "import-format",
     "raskelt|array|gfx|picture",
     "what the imported file is (default: guessed from its content)",
     TValueKind::Text,
     {{ImportFormatName(TImportFormat::Table), ImportFormatName(TImportFormat::Array),
       ImportFormatName(TImportFormat::Gfx), ImportFormatName(TImportFormat::Picture)}}},
    {0, "import-cell", "WxH", "the cell of an imported array or picture", TValueKind::Text},
    {0,
     "import-layout",
     "landscape|portrait|rows-lsb|columns-msb",
     "how an imported array packs its bits: rows MSB first, columns LSB first, rows LSB first "
     "or columns MSB first (default landscape)",
     TValueKind::Text,
     {{"landscape", "portrait", "rows-lsb", "columns-msb"}}},
    {0,
     "import-first",
     "CODE",
     "the code of an imported array's or picture's first glyph, "
     "0..0xFF (default 0x20); glyphs outside 0x20..0xFF are skipped",
     TValueKind::Text,
     {{}, 0, 0xFF}},
    {0,
     "import-columns",
     "N",
     "glyphs a row of an imported picture (default: as many as fit)",
     TValueKind::Whole,
     {{}, 1, 4096}},
    {0,
     "import-gap",
     "PX",
     "pixels between the cells of an imported picture (default 0)",
     TValueKind::Whole,
     {{}, 0, 4096}},
    {0,
     "import-threshold",
     "N",
     "a pixel of an imported picture darker than N, 1..255, is ink (default 128)",
     TValueKind::Whole,
     {{}, 1, 255}},
    {0, "check", nullptr,
     "write nothing; exit 0 when the table, the header and the picture are on disk as they would "
     "be written, 3 naming the first that differs or is missing",
     TValueKind::Flag},
    {0, "list-fonts", nullptr, "print the installed families, one a line, and exit",
     TValueKind::Flag},
    {'h', "help", nullptr, "print this help and exit", TValueKind::Flag},
    {0, "version", nullptr, "print the version and exit", TValueKind::Flag},
};

// An option as the user may name it: a setting or an action, exactly one of them.
struct TNamed {
    // At most one of the two pointers is set; with both null nothing was found, and the object
    // tests false.
    const TOption* Setting = nullptr;
    const TActionOption* Action = nullptr;
    bool Negated = false; // "--no-bold": the flag turned off

    explicit operator bool() const { return Setting || Action; }
    bool TakesValue() const {
        return Setting ? Setting->Kind != TValueKind::Flag : Action && Action->Value;
    }
    // Call it only on an option that was found, as with neither pointer set it would read through
    // null.
    std::string Name() const { return Setting ? Setting->Name : Action->Name; }
};

TNamed FindShort(char letter) {
    if (const TOption* setting = FindShortOption(letter))
        return {setting, nullptr};
    // Rows without a short letter hold 0; the extra test keeps a zero character in an argument
    // from matching them.
    for (const auto& action : ActionOptions)
        if (action.Short != 0 && action.Short == letter)
            return {nullptr, &action};
    return {};
}

// The option of "--name", or none.
TNamed FindLong(const std::string& arg) {
    if (arg.rfind("--", 0) != 0)
        return {};
    const std::string name = arg.substr(2);
    if (const TOption* setting = FindOption(name))
        return {setting, nullptr};
    // Reached only when no setting has the whole name. "--no-bold" finds the flag bold, while
    // "--no-size" finds nothing, since size takes a value and cannot be turned off.
    if (name.rfind("no-", 0) == 0)
        if (const TOption* flag = FindOption(name.substr(3));
            flag && flag->Kind == TValueKind::Flag)
            return {flag, nullptr, true};
    for (const auto& action : ActionOptions)
        if (name == action.Name)
            return {nullptr, &action};
    return {};
}

// "-t root" for "root", "--charset thai" for "thai": the option that takes the word as its
// value, or empty when none does.
std::string OptionTakingWord(const std::string& word) {
    // The word must match exactly, so callers lower its case first. When several options take it,
    // the first in the table is suggested.
    for (const auto& option : SettingOptions())
        for (const std::string& allowed : option.Allowed.Words)
            if (allowed == word)
                return (option.Short ? std::string("-") + option.Short
                                     : "--" + std::string(option.Name)) +
                       " " + word;
    return {};
}

// "unknown option '--sise' (did you mean '--size'?)", the nearest long option suggested, or the
// option that takes the word as its value: "--root" suggests "-t root".
std::string UnknownLong(const std::string& shown, const std::string& name) {
    // Actions are candidates too, so a misspelt "--improt" can lead to "--import".
    std::vector<std::string> names;
    for (const auto& option : SettingOptions())
        names.emplace_back(option.Name);
    for (const auto& action : ActionOptions)
        names.emplace_back(action.Name);
    std::string message = "unknown option " + Shown(shown);
    // name still has its two dashes, which substr(2) drops. An exact value of some option is
    // preferred to a merely similar option name. The message shows the argument in full, with any
    // "=value".
    if (const std::string value = OptionTakingWord(Lower(name.substr(2))); !value.empty())
        message += " (did you mean " + Shown(value) + "?)";
    else if (const auto nearest = Nearest(name.substr(2), names))
        message += " (did you mean " + Shown("--" + *nearest) + "?)";
    return message;
}

// True for a suffix of a picture or a font file, which a C table is not: ".png", ".ttf".
bool PictureOrFontSuffix(const std::string& suffix) {
    static const char* const Suffixes[] = {".png", ".jpg", ".jpeg", ".gif", ".bmp",  ".webp",
                                           ".ttf", ".otf", ".ttc",  ".otc", ".woff", ".woff2",
                                           ".bdf", ".pcf", ".gz",   ".pfb", ".pfa",  ".fon"};
    return std::find(std::begin(Suffixes), std::end(Suffixes), suffix) != std::end(Suffixes);
}

// True for an argument that is one of the options ("-s", "--size", "--size=12"), so that it is
// not taken as the value of the one before it; "-", "-5" and "-dash.c" are values.
bool IsOptionName(const std::string& arg) {
    // Two characters are tried as a short option, anything else only as a long one. So "-s12"
    // after an option that needs a value is taken as that value, whereas "-s" is not.
    if (arg.size() == 2 && arg[0] == '-')
        return bool(FindShort(arg[1]));
    return bool(FindLong(arg.substr(0, arg.find('='))));
}

// A setting with its value as the command line gave it.
struct TAssignment {
    const TOption* Option;
    std::string Value;
};

// Sets one setting; throws TUsageError with the setting's own words.
void Assign(TSettings& settings, const TAssignment& assignment) {
    // The setting's own error becomes bad usage, so that the program ends with the status for a
    // wrong command line.
    try {
        assignment.Option->Set(settings, assignment.Value);
    } catch (const TSettingsError& error) {
        throw TUsageError(error.what());
    }
}

// A whole number of an import option, decimal or 0x hex, within its bounds.
int ImportNumber(const TActionOption& option, const std::string& value) {
    const std::string name = option.Name;
    const long min = static_cast<long>(option.Allowed.Min);
    const long max = static_cast<long>(option.Allowed.Max);
    // end counts the characters read and has to equal the length: "12x" stops at 2 of 3 and is
    // refused. A signed value is never parsed, so end stays 0. An empty one would pass that test,
    // but number is still -1, below every bound in the table.
    size_t end = 0;
    long number = -1;
    try {
        // Only a leading "0x" selects base 16: "0x20" is 32, and "010" is ten, not eight.
        if (!value.empty() && value[0] != '-' && value[0] != '+')
            number = std::stol(value, &end, value.rfind("0x", 0) == 0 ? 16 : 10);
    } catch (const std::exception&) {
        // Text without digits and numbers too large for a long both arrive here; end is set to 0
        // so that the test below refuses them with the usual message.
        end = 0;
    }
    if (end != value.size() || number < min || number > max)
        throw TUsageError("--" + name + " takes a whole number " + std::to_string(min) + ".." +
                          std::to_string(max) + ", not " + Shown(value));
    return static_cast<int>(number);
}

// The settings that say how a font is drawn: none applies when no font is read.
const std::vector<std::string> FontOptions = {
    "font",       "style",         "font-file", "size",      "pixels",
    "pixel-grid", "bold",          "italic",    "underline", "strikeout",
    "fallback",   "fallback-file", "hinting",   "threshold", "embolden"};

// Sets what one import option tells.
void ApplyImport(TOptions& options, const TActionOption& option, const std::string& value) {
    const std::string name = option.Name;
    TImportOptions& import = options.ImportOptions;
    // Only the first import option is remembered, to be named in the error if no --import turns
    // up.
    if (options.ImportChoice.empty())
        options.ImportChoice = name;
    // Records what was stated outright, as a value equal to the default could not be told from one
    // never given. The list is checked once the file has been read.
    if (const std::optional<TImportOption> given = FindImportOption(name))
        options.ImportGiven.push_back(*given);
    // The parsers called here report a bad value as a TSettingsError, which is turned into bad
    // usage; ImportNumber() already throws that itself.
    try {
        if (name == "import-format")
            import.Format = ParseImportFormat(Lower(value));
        else if (name == "import-cell")
            import.Cell = ParseCell(value);
        else if (name == "import-layout")
            import.Layout = ParseArrayLayout(Lower(value));
        else if (name == "import-first")
            import.First = ImportNumber(option, value);
        else if (name == "import-columns")
            import.Columns = ImportNumber(option, value);
        else if (name == "import-gap")
            import.Gap = ImportNumber(option, value);
        else if (name == "import-threshold")
            import.Threshold = ImportNumber(option, value);
    } catch (const TSettingsError& error) {
        throw TUsageError(error.what());
    }
}

// Does what one action option asks for.
void Apply(TOptions& options, const TActionOption& action, const std::string& value) {
    const std::string name = action.Name;
    // The prefix includes the dash, so "import" itself is not caught here and goes on to the file
    // names below.
    if (name.rfind("import-", 0) == 0)
        ApplyImport(options, action, value);
    else if (name == "help")
        options.Action = TOptions::TAction::Help;
    else if (name == "version")
        options.Action = TOptions::TAction::Version;
    else if (name == "check")
        options.Check = true;
    else if (name == "list-fonts")
        options.Action = TOptions::TAction::ListFonts;
    else if (name == "project" || name == "save-project" || name == "depfile" || name == "import") {
        // The four file options share their checks through a reference to the member each one
        // fills.
        std::string& path = name == "project"        ? options.Project
                            : name == "save-project" ? options.SaveProject
                            : name == "import"       ? options.Import
                                                     : options.DepFile;
        // An empty member means the option was not given, so an empty name has to be refused: it
        // would be lost, and a second use would go unnoticed.
        if (value.empty())
            throw TUsageError("empty " + name + " file name");
        if (!path.empty())
            throw TUsageError("option '--" + name + "' is given twice");
        path = value;
    }
}

// The settings of the project, with what went wrong as bad usage.
TSettings ProjectSettings(const std::string& path) {
    try {
        return ReadProject(path);
    } catch (const TProjectError& error) {
        throw TUsageError(ErrorText(error));
    }
}

} // namespace

// Throws TUsageError for bad usage. When the action is not a conversion, the options come back
// without the checks that follow the loop. Notes and warnings are collected in the result, not
// printed.
TOptions ParseOptions(const std::vector<std::string>& args) {
    TOptions options;
    // The settings in the order given, to be laid over the project's once it is read.
    std::vector<TAssignment> assignments;
    // Names of the settings on the command line, without dashes and with repeats. Exclusions and
    // the warning on font options go by it, so neither counts what a project states.
    std::vector<std::string> given;
    const auto apply = [&](const TNamed& option, const std::string& value) {
        // An action takes effect at once and is not recorded, because replacing the settings later
        // does not touch what it sets.
        if (option.Action)
            return Apply(options, *option.Action, value);
        const TOption& setting = *option.Setting;
        // Looks only at settings given earlier, so a pair is refused in both orders only if each
        // of the two names the other.
        if (setting.Excludes &&
            std::find(given.begin(), given.end(), setting.Excludes) != given.end())
            throw TUsageError(std::string("use either --") + setting.Excludes + " or --" +
                              setting.Name + ", not both");
        given.push_back(setting.Name);
        // A flag has no text of its own, so it is stored as "true" or "false" and set like any
        // other setting.
        assignments.push_back({&setting, setting.Kind != TValueKind::Flag ? value
                                         : option.Negated                 ? "false"
                                                                          : "true"});
        Assign(options, assignments.back());
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--" one argument follows: the output, as "-o" takes it, even "-odd.c".
        if (arg == "--") {
            // With "--" at i the output is at i + 1, so anything at i + 2 is one too many. A "--"
            // at the very end changes nothing.
            if (i + 2 < args.size())
                throw TUsageError("unexpected argument " + Shown(args[i + 2]) +
                                  " (only the output may follow --)");
            if (i + 1 < args.size())
                apply({FindOption("output"), nullptr}, args[i + 1]);
            break;
        }
        // Refuses the empty argument and a lone "-" too; a "-" for standard output counts only as
        // the value of an option.
        if (arg.size() < 2 || arg[0] != '-')
            throw TUsageError("unexpected argument " + Shown(arg) + " (name the output with -o)");
        // The value of an option that takes one: inline, or the next argument.
        auto takeValue = [&](const std::string& shown) -> std::string {
            if (i + 1 >= args.size())
                throw TUsageError("option " + Shown(shown) + " needs a value");
            // Catches a forgotten value, as in "-o --size 12". A value that looks like an option
            // can still be given after "=", where this test is not made.
            if (IsOptionName(args[i + 1]))
                throw TUsageError("option " + Shown(shown) + " needs a value, not the option " +
                                  Shown(args[i + 1]));
            // Advances the outer loop's index, so the value is not parsed again as an argument.
            return args[++i];
        };
        if (arg.rfind("--", 0) == 0) {
            // Cuts at the first "=" only: "--font=a=b" gives the value "a=b". Without one,
            // substr() takes the whole argument as the name.
            const size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            const TNamed option = FindLong(name);
            if (!option)
                throw TUsageError(UnknownLong(arg, name));
            std::string value;
            // A "=" with nothing after it passes an empty value on to the option and does not fall
            // back to the next argument.
            if (equals != std::string::npos) {
                if (!option.TakesValue())
                    throw TUsageError("option " + Shown(name) + " takes no value");
                value = arg.substr(equals + 1);
            } else if (option.TakesValue())
                value = takeValue(name);
            apply(option, value);
            continue;
        }
        // A long option's whole name after one '-' ("-font", "-size") is a slip, not "-f ont".
        if (arg.size() > 2) {
            // For "-size=12" the "=" is at 5, so 4 characters are taken: "size". Without "=" the
            // length is huge and substr() stops at the end. The suggestion puts one more dash
            // before the argument.
            const std::string name = arg.substr(1, arg.find('=') - 1);
            if (FindLong("--" + name))
                throw TUsageError("unknown option " + Shown(arg) + " (did you mean " +
                                  Shown("-" + arg) + "?)");
        }
        // Letters after one '-': flags ("-bi"), the last of them may take the rest ("-s12").
        for (size_t k = 1; k < arg.size(); ++k) {
            const std::string shown = std::string("-") + arg[k];
            const TNamed option = FindShort(arg[k]);
            if (!option)
                throw TUsageError("unknown option " + Shown(shown) +
                                  (arg.size() > 2 ? " in " + Shown(arg) : std::string()));
            if (!option.TakesValue()) {
                apply(option, {});
                continue;
            }
            // In "-bis12" the flags b and i are applied first, then s takes the rest, "12". Only
            // when s is the last letter does the value come from the next argument.
            const std::string value = k + 1 < arg.size() ? arg.substr(k + 1) : takeValue(shown);
            apply(option, value);
            break;
        }
    }
    // The help, the version and the font list need no output file, so they leave before the checks
    // that ask for one.
    if (options.Action != TOptions::TAction::Convert)
        return options;
    if (!options.Project.empty() && !options.Import.empty())
        throw TUsageError("use either --project or --import, not both");
    if (!options.Project.empty()) {
        // Replaces only the TSettings part of the options; file names, Check and Action stay. With
        // size 12 in the project and "--size 20" given, the replay below ends at 20.
        static_cast<TSettings&>(options) = ProjectSettings(options.Project);
        for (const auto& assignment : assignments)
            Assign(options, assignment);
    }
    // Can be told only after the whole line is read, as --import may come after the options that
    // describe it.
    if (options.Import.empty() && !options.ImportChoice.empty())
        throw TUsageError("--" + options.ImportChoice +
                          " says how to read a file: give it with "
                          "--import FILE");
    if (!options.Import.empty()) {
        // "-" stands for standard input, so messages say that instead of showing a dash.
        const std::string shown = options.Import == "-" ? "standard input" : options.Import;
        const TImported imported =
            NamingOutOfMemory(TMessage(CoreText::DoingImporting, {{"file", shown}}),
                              [&] { return ImportFile(options.Import, options.ImportOptions); });
        // Needs the result of the import, so it cannot run while the options are being read.
        CheckImportOptions(options.ImportGiven, imported, options.Import);
        // As with a project, the imported settings replace everything and the command line is laid
        // over them.
        static_cast<TSettings&>(options) = imported.Settings;
        for (const auto& assignment : assignments)
            Assign(options, assignment);
        options.Notes.push_back(ImportSummary(imported, options.Import).Text());
        for (const TMessage& warning : imported.Warnings)
            options.Warnings.push_back(warning.Text());
    }
    if (options.Check && !options.SaveProject.empty())
        throw TUsageError("--check writes nothing: it cannot save a project");
    // Saving needs no output, so the checks below are skipped. The symbol stays as given too: a
    // name derived from the output file does not get into the project.
    if (!options.SaveProject.empty())
        return options;
    if (options.Output.empty() && options.Preview.empty())
        throw TUsageError(!options.Import.empty()
                              ? "missing -o FILE or --save-project FILE.json (where the imported "
                                "glyphs go)"
                          : options.Project.empty()
                              ? "missing -o FILE (or --preview FILE.png)"
                              : "the project " + Shown(options.Project) +
                                    " names no output (give -o FILE or --preview FILE.png)");
    if (!options.Sample.empty() && options.Preview.empty())
        throw TUsageError("--sample draws into the preview (give --preview FILE.png)");
    // Without a sample, a display width still counts when there are strings, but a zoom does not.
    // So when strings are given, only the zoom can have led here, and the message names it alone.
    if (options.Sample.empty() &&
        ((options.DisplayWidth > 0 && options.Strings.empty()) || options.Zoom != 1))
        options.Warnings.push_back(options.Strings.empty()
                                       ? "--display and --zoom apply to the sample text only"
                                       : "--zoom applies to the sample text only");
    // Font options over glyphs that are all drawn already change nothing.
    if (Fontless(options)) {
        // Each font option is listed once, in the order given, although given may repeat it.
        std::vector<std::string> unused;
        for (const std::string& name : given)
            if (std::find(FontOptions.begin(), FontOptions.end(), name) != FontOptions.end() &&
                std::find(unused.begin(), unused.end(), "--" + name) == unused.end())
                unused.push_back("--" + name);
        std::string list;
        // Joins one as "--size", two as "--size and --bold", three as "--font, --size and --bold";
        // the verb below follows the number.
        for (size_t i = 0; i < unused.size(); ++i)
            list += (i == 0 ? "" : i + 1 == unused.size() ? " and " : ", ") + unused[i];
        if (!unused.empty())
            options.Warnings.push_back(
                list + (unused.size() == 1 ? " does" : " do") +
                " not apply: every code of the range has a glyph drawn in the stated cell, so no "
                "font is read");
    }
    if (!options.Placed.empty() && options.Strings.empty())
        options.Warnings.push_back("--placed keeps codes for the strings' characters: without "
                                   "--strings FILE none is kept");
    if (options.StringsRange == TStringsRange::Pack && options.Strings.empty())
        options.Warnings.push_back("--strings-range pack packs the range to the strings' "
                                   "characters: without --strings FILE the range is as given");
    if (options.Output == "-" && options.Preview == "-")
        throw TUsageError("-o - and --preview - cannot both write to standard output");
    // Each comparison adds 0 or 1, so a sum above 1 means two writers on one stream. Output with
    // preview was caught just above with a message of its own.
    if ((options.Output == "-") + (options.Preview == "-") + (options.Header == "-") > 1)
        throw TUsageError("only one of -o, --preview and --header can write to standard output");
    if (options.DepFile == "-" && (options.Output == "-" || options.Preview == "-"))
        throw TUsageError(std::string(options.Output == "-" ? "-o -" : "--preview -") +
                          " and --depfile - cannot both write to standard output");
    // With the tests above this rules out every pair among the table, the preview, the header and
    // the dependency file.
    if (options.DepFile == "-" && options.Header == "-")
        throw TUsageError("--header - and --depfile - cannot both write to standard output");
    if (options.Check && (options.Output == "-" || options.Preview == "-" || options.Header == "-"))
        throw TUsageError("--check compares files: standard output is none");
    // The symbol is otherwise derived from the output's file name, and "-" offers none. Asked here
    // so that "-" does not get to SymbolName() below.
    if (options.Output == "-" && options.Symbol.empty())
        throw TUsageError("-o - writes the table to standard output and needs --symbol NAME");
    if (!options.Output.empty() && options.Output != "-") {
        // This overload does not throw: a path that cannot be examined counts as no folder, and
        // the trouble is left to the writing.
        std::error_code error;
        // The trailing slash is tested by itself because the folder may not exist yet. The example
        // in the message adds a slash only if one is missing: "out" suggests "out/font.c".
        if (options.Output.back() == '/' || std::filesystem::is_directory(options.Output, error))
            throw TUsageError("the output " + Shown(options.Output) +
                              " is a folder (name the table's file in it, e.g. -o " +
                              OneLine(options.Output) + (options.Output.back() == '/' ? "" : "/") +
                              "font.c)");
        // Lowered because the list of suffixes is in lower case, so "FONT.TTF" is noticed too.
        const std::string suffix =
            Lower(std::filesystem::path(options.Output).extension().string());
        if (PictureOrFontSuffix(suffix))
            options.Warnings.push_back("the output " + Shown(options.Output) +
                                       " is written as a C table whatever its suffix" +
                                       (suffix == ".png" ? " (--preview names the picture)" : ""));
    }
    // Comes after the folder check, so the name is made from a file's path. With only a preview
    // the symbol stays empty.
    if (options.Symbol.empty() && !options.Output.empty()) {
        try {
            options.Symbol = SymbolName(options.Output);
        } catch (const TSymbolError& error) {
            throw TUsageError(std::string(error.what()) + ": " + error.Reason() +
                              " (name the table with --symbol)");
        }
    }
    if (!options.Preview.empty() && options.Preview != "-") {
        const std::string suffix = std::filesystem::path(options.Preview).extension().string();
        // A name without a suffix passes quietly, and so does ".PNG"; other suffixes only bring a
        // warning.
        if (!suffix.empty() && Lower(suffix) != ".png")
            options.Warnings.push_back("the preview " + Shown(options.Preview) +
                                       " is written as a PNG picture whatever its suffix");
    }
    return options;
}

namespace {

// Column where the help of an option begins, and the width of the help's lines.
constexpr size_t HelpColumn = 27;
constexpr size_t HelpWidth = 95;

// One option in the help: "  -s, --size POINTS        size in points ...", wrapped.
std::string HelpLine(char letter, const std::string& name, const char* value,
                     const std::string& text, bool flag = false) {
    // "  -s, " is six characters wide, so options without a letter get six blanks and the long
    // names line up.
    std::string line = letter ? std::string("  -") + letter + ", " : std::string(6, ' ');
    line += "--" + name;
    // Goes in just before the name, behind the dashes: "--bold" becomes "--[no-]bold".
    if (flag)
        line.insert(line.size() - name.size(), "[no-]");
    if (value && *value)
        line += std::string(" ") + value;
    if (text.empty())
        return line + "\n";
    // A head of up to 25 characters is padded to the help's column. A longer one gets two blanks,
    // and its text starts further right.
    line += line.size() + 2 <= HelpColumn ? std::string(HelpColumn - line.size(), ' ') : "  ";
    std::string lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        // At 90 columns a word of 4 letters still fits, 90 + 1 + 4 = 95, and one of 5 wraps. The
        // first test lets a continuation line, which is just HelpColumn blanks, take any word, so
        // an overlong one does not leave a blank line before it.
        if (line.size() > HelpColumn && line.size() + 1 + word.size() > HelpWidth) {
            lines += line + "\n";
            line = std::string(HelpColumn, ' ');
        } else if (line.back() != ' ')
            line += ' ';
        line += word;
        // Steps over the blank. After the last word start lies beyond the text, which ends the
        // loop.
        start = end + 1;
    }
    return lines + line + "\n";
}

// The text in lines of at most HelpWidth columns, each ending with a line break.
std::string Wrapped(const std::string& text) {
    // Breaks lines as HelpLine() does but without an indent, so an empty line takes any word,
    // however long. Empty text gives a bare line break.
    std::string lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > HelpWidth) {
            lines += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return lines + line + "\n";
}

} // namespace

// Settings come first, then actions, each in table order, which is the order of the help and of
// the manual page. Only a setting that is a flag can be negated.
std::vector<TCommandOption> CommandLineOptions() {
    std::vector<TCommandOption> options;
    for (const auto& option : SettingOptions()) {
        const bool flag = option.Kind == TValueKind::Flag;
        // The values in the help's brackets, unless the value's name already lists them.
        std::vector<std::string> notes;
        // Without a value name or bounds the words already stand as the value, and a note would
        // repeat them.
        const bool valueListsWords = !(option.Value && *option.Value) && !option.Allowed.Bounded();
        if (const std::string allowed = AllowedText(option.Allowed);
            !valueListsWords && !allowed.empty())
            notes.push_back(allowed);
        // A flag's default is not noted, nor is an empty one. Default is read directly, so it must
        // not be null.
        if (!flag && *option.Default)
            notes.push_back(std::string("default ") + option.Default);
        std::string help = option.Help;
        // Two notes read " (1..1000; default 8)"; a single one is both first and last and gets
        // both brackets.
        for (size_t i = 0; i < notes.size(); ++i)
            help += (i == 0 ? " (" : "; ") + notes[i] + (i + 1 == notes.size() ? ")" : "");
        options.push_back({option.Short, option.Name, ValueName(option), help, option.Kind,
                           option.Allowed, flag});
    }
    for (const auto& action : ActionOptions)
        options.push_back({action.Short, action.Name, action.Value ? action.Value : "", action.Help,
                           action.Kind, action.Allowed, false});
    return options;
}

// Goes by the prefix with its dash, so --import itself is left out. The list is a temporary that
// lives until the loop ends, so its entries can be moved from.
std::vector<TCommandOption> ImportCommandOptions() {
    std::vector<TCommandOption> options;
    for (TCommandOption& option : CommandLineOptions())
        if (option.Name.rfind("import-", 0) == 0)
            options.push_back(std::move(option));
    return options;
}

std::string UsageText() {
    std::string text = R"(Usage: raskelt-cli [options] -o FILE [--preview FILE.png]
       raskelt-cli [options] --preview FILE.png
       raskelt-cli --project FILE.json [options]
       raskelt-cli --import FILE [import options] -o FILE | --save-project FILE.json
Converts the characters of a font into one-bit glyph bitmaps and writes them as a C table.

)";
    for (const auto& option : CommandLineOptions())
        text += HelpLine(option.Short, option.Name, option.Value.c_str(), option.Help,
                         option.Negatable);
    // "--charset, --mode, --storage and --hinting": the options that take only words.
    std::vector<std::string> worded;
    // Options that also take numbers are left out. Those of the import with words are included,
    // and ApplyImport() lowers their values, so what is said about case holds for them too.
    for (const auto& option : CommandLineOptions())
        if (!option.Allowed.Words.empty() && !option.Allowed.Bounded())
            worded.push_back("--" + option.Name);
    std::string words;
    for (size_t i = 0; i < worded.size(); ++i)
        words += (i == 0 ? "" : i + 1 == worded.size() ? " and " : ", ") + worded[i];
    // Only the middle paragraph is wrapped by code, because the list of options in it changes with
    // the tables; the rest is broken by hand.
    return text + R"(
A project file is a JSON object with the long options as its keys and their values as here
(numbers for sizes, true for flags); its relative paths start from its own folder.
)" +
           Wrapped("Short options combine (-bi, -s12); --no-FLAG turns a flag off (--no-bold) and "
                   "--threshold off the threshold, as over a project; values of " +
                   words +
                   " ignore case. A range is FIRST-LAST or FIRST..LAST. -- ends the "
                   "options: what follows it is the output file, as -o takes it (-- "
                   "-odd.c). No file written may be one that is read or another one "
                   "written.") +
           R"(Warnings on stderr name the codes the font lacks and those whose ink the cell cuts off.
Exit status: 0 on success, 1 when the conversion fails, 2 on bad usage, 3 when --check finds a
file that differs or is missing.
)";
}

} // namespace Raskelt
