#include "Options.h"

#include <charconv>
#include <filesystem>
#include <sys/stat.h>
#include <tuple>

#include "Errors.h"
#include "SymbolName.h"

namespace Raskelt {
namespace {

// A value as the user typed it, quoted and on one line, for messages.
std::string Shown(const std::string& value) {
    return "'" + OneLine(value) + "'";
}

bool ParseInteger(const std::string& text, long& value) {
    if (text.empty())
        return false;
    int base = 10;
    std::string_view digits = text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty() || digits.front() == '-' || digits.front() == '+')
        return false;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return error == std::errc() && end == digits.data() + digits.size();
}

} // namespace

std::string OneLine(const std::string& text) {
    std::string line;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            const char* hex = "0123456789ABCDEF";
            line += "\\x";
            line += hex[c >> 4];
            line += hex[c & 15];
        } else
            line += static_cast<char>(c);
    }
    return line;
}

int ParseCode(const std::string& text) {
    long value = 0;
    if (!ParseInteger(text, value))
        throw TUsageError("invalid code " + Shown(text) + " (use decimal or 0x hex)");
    if (value < 0x20 || value > 0xFF)
        throw TUsageError("code " + Shown(text) + " is outside 0x20..0xFF");
    return static_cast<int>(value);
}

std::pair<int, int> ParseRange(const std::string& text) {
    auto dash = text.find('-');
    if (dash == std::string::npos) {
        int code = ParseCode(text);
        return {code, code};
    }
    if (dash == 0 || dash + 1 == text.size() || text.find('-', dash + 1) != std::string::npos)
        throw TUsageError("invalid range " + Shown(text) + " (use FIRST-LAST)");
    int first = 0;
    int last = 0;
    try {
        first = ParseCode(text.substr(0, dash));
        last = ParseCode(text.substr(dash + 1));
    } catch (const TUsageError& error) {
        throw TUsageError("invalid range " + Shown(text) + ": " + error.what());
    }
    if (first > last)
        throw TUsageError("range " + Shown(text) + " is reversed");
    return {first, last};
}

namespace {

// A decimal whole number within min..max; throws TUsageError naming what it is.
int ParseWhole(const std::string& text, const char* what, const char* unit, long min, long max) {
    long value = 0;
    const std::string bounds = std::to_string(min) + ".." + std::to_string(max);
    if (!ParseInteger(text, value) || text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0)
        throw TUsageError(std::string("invalid ") + what + " " + Shown(text) + " (use whole " +
                          unit + " " + bounds + ")");
    if (value < min || value > max)
        throw TUsageError(std::string(what) + " " + Shown(text) + " is outside " + bounds);
    return static_cast<int>(value);
}

} // namespace

int ParseSize(const std::string& text) {
    return ParseWhole(text, "size", "points", 1, 1000);
}

int ParsePixels(const std::string& text) {
    return ParseWhole(text, "pixel size", "pixels", 1, 1333);
}

bool SamePath(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

namespace {

// An option of the command line: its letter (0 for none), its long name, and whether it takes a
// value.
struct TOptionInfo {
    char Short;
    const char* Long;
    bool TakesValue;
};

constexpr TOptionInfo OptionTable[] = {
    {'h', "--help", false},   {0, "--version", false},   {0, "--list-fonts", false},
    {'f', "--font", true},    {0, "--style", true},      {0, "--font-file", true},
    {'s', "--size", true},    {'p', "--pixels", true},   {'b', "--bold", false},
    {'i', "--italic", false}, {0, "--underline", false}, {0, "--strikeout", false},
    {0, "--charset", true},   {'r', "--range", true},    {'m', "--mode", true},
    {'t', "--storage", true}, {0, "--symbol", true},     {'o', "--output", true},
    {0, "--preview", true},
};

const TOptionInfo* FindShort(char letter) {
    for (const auto& option : OptionTable)
        if (option.Short != 0 && option.Short == letter)
            return &option;
    return nullptr;
}

const TOptionInfo* FindLong(const std::string& name) {
    for (const auto& option : OptionTable)
        if (name == option.Long)
            return &option;
    return nullptr;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// True for an argument that is one of the options ("-s", "--size", "--size=12"), so that it is
// not taken as the value of the one before it; "-", "-5" and "-dash.c" are values.
bool IsOptionName(const std::string& arg) {
    if (arg.size() == 2 && arg[0] == '-')
        return FindShort(arg[1]) != nullptr;
    return arg.rfind("--", 0) == 0 && FindLong(arg.substr(0, arg.find('='))) != nullptr;
}

// Sets what one option asks for; value is the option's value, if it takes one.
void Apply(TOptions& options, const std::string& name, const std::string& value, bool& sizeGiven,
           int& size, int& pixels) {
    if (name == "--help")
        options.Action = TOptions::TAction::Help;
    else if (name == "--version")
        options.Action = TOptions::TAction::Version;
    else if (name == "--list-fonts")
        options.Action = TOptions::TAction::ListFonts;
    else if (name == "--font") {
        options.Font.Name = value;
        if (options.Font.Name.empty())
            throw TUsageError("empty font family");
    } else if (name == "--style")
        options.Font.StyleName = value;
    else if (name == "--font-file") {
        options.Font.FilePath = value;
        if (options.Font.FilePath.empty())
            throw TUsageError("empty font file name");
    } else if (name == "--size") {
        size = ParseSize(value);
        sizeGiven = true;
    } else if (name == "--pixels")
        pixels = ParsePixels(value);
    else if (name == "--bold")
        options.Font.Bold = true;
    else if (name == "--italic")
        options.Font.Italic = true;
    else if (name == "--underline")
        options.Font.Underline = true;
    else if (name == "--strikeout")
        options.Font.StrikeOut = true;
    else if (name == "--charset") {
        auto charset = FindCharset(Lower(value));
        if (!charset) {
            std::string keys;
            for (const auto& info : Charsets())
                keys += (keys.empty() ? "" : ", ") + std::string(info.Key);
            throw TUsageError("unknown charset " + Shown(value) + " (use " + keys + ")");
        }
        options.Font.Charset = *charset;
    } else if (name == "--range")
        std::tie(options.FirstChar, options.LastChar) = ParseRange(value);
    else if (name == "--mode") {
        const std::string mode = Lower(value);
        if (mode == "landscape")
            options.Mode = TMode::Landscape;
        else if (mode == "portrait")
            options.Mode = TMode::Portrait;
        else
            throw TUsageError("unknown mode " + Shown(value) + " (use landscape or portrait)");
    } else if (name == "--storage") {
        const std::string storage = Lower(value);
        if (storage == "xmem")
            options.Storage = TStorage::Xmem;
        else if (storage == "root")
            options.Storage = TStorage::Root;
        else
            throw TUsageError("unknown storage " + Shown(value) + " (use xmem or root)");
    } else if (name == "--symbol") {
        if (const std::string fault = SymbolFault(value); !fault.empty())
            throw TUsageError("symbol " + Shown(value) + " " + fault +
                              (IsIdentifier(value)
                                   ? " (choose another name)"
                                   : " (use a C identifier: letters, digits and '_', "
                                     "not a digit first)"));
        options.Symbol = value;
    } else if (name == "--output") {
        options.Output = value;
        if (options.Output.empty())
            throw TUsageError("empty output file name");
    } else if (name == "--preview") {
        options.Preview = value;
        if (options.Preview.empty())
            throw TUsageError("empty preview file name");
    }
}

} // namespace

TOptions ParseOptions(const std::vector<std::string>& args) {
    TOptions options;
    bool sizeGiven = false;
    int size = 8;
    int pixels = 0;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || arg.size() < 2 || arg[0] != '-')
            throw TUsageError("unexpected argument " + Shown(arg) + " (name the output with -o)");
        // The value of an option that takes one: inline, or the next argument.
        auto takeValue = [&](const std::string& shown) -> std::string {
            if (i + 1 >= args.size())
                throw TUsageError("option " + Shown(shown) + " needs a value");
            if (IsOptionName(args[i + 1]))
                throw TUsageError("option " + Shown(shown) + " needs a value, not the option " +
                                  Shown(args[i + 1]));
            return args[++i];
        };
        if (arg.rfind("--", 0) == 0) {
            const size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            const TOptionInfo* option = FindLong(name);
            if (!option)
                throw TUsageError("unknown option " + Shown(arg));
            std::string value;
            if (equals != std::string::npos) {
                if (!option->TakesValue)
                    throw TUsageError("option " + Shown(name) + " takes no value");
                value = arg.substr(equals + 1);
            } else if (option->TakesValue)
                value = takeValue(name);
            Apply(options, name, value, sizeGiven, size, pixels);
            continue;
        }
        // Letters after one '-': flags ("-bi"), the last of them may take the rest ("-s12").
        for (size_t k = 1; k < arg.size(); ++k) {
            const std::string shown = std::string("-") + arg[k];
            const TOptionInfo* option = FindShort(arg[k]);
            if (!option)
                throw TUsageError("unknown option " + Shown(shown) +
                                  (arg.size() > 2 ? " in " + Shown(arg) : std::string()));
            if (!option->TakesValue) {
                Apply(options, option->Long, {}, sizeGiven, size, pixels);
                continue;
            }
            const std::string value = k + 1 < arg.size() ? arg.substr(k + 1) : takeValue(shown);
            Apply(options, option->Long, value, sizeGiven, size, pixels);
            break;
        }
    }
    if (sizeGiven && pixels > 0)
        throw TUsageError("use either --size or --pixels, not both");
    if (pixels > 0)
        options.Font.Height = -pixels;
    else if (sizeGiven || options.Font.FilePath.empty())
        options.Font.SetSize(size);
    else
        options.Font.Height = 0;
    if (!options.Font.FilePath.empty() && !options.Font.Name.empty())
        throw TUsageError("use either --font or --font-file, not both");
    if (options.Action != TOptions::TAction::Convert)
        return options;
    if (options.Output.empty() && options.Preview.empty())
        throw TUsageError("missing -o FILE (or --preview FILE.png)");
    if (options.Output == "-" && options.Preview == "-")
        throw TUsageError("-o - and --preview - cannot both write to standard output");
    if (!options.Output.empty() && !options.Preview.empty() &&
        SamePath(options.Output, options.Preview))
        throw TUsageError("the preview " + Shown(options.Preview) + " would overwrite the output");
    if (options.Output == "-" && options.Symbol.empty())
        throw TUsageError("-o - writes the table to standard output and needs --symbol NAME");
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
        if (!suffix.empty() && Lower(suffix) != ".png")
            options.Warnings.push_back("the preview " + Shown(options.Preview) +
                                       " is written as a PNG picture whatever its suffix");
    }
    return options;
}

namespace {

// True when both names exist and are one file, through links and hard links alike.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// True when the names are one file, or will be once the first of them is written.
bool SameTarget(const std::string& a, const std::string& b) {
    if (SameFile(a, b))
        return true;
    std::error_code errorA;
    std::error_code errorB;
    const auto canonicalA = std::filesystem::weakly_canonical(a, errorA);
    const auto canonicalB = std::filesystem::weakly_canonical(b, errorB);
    return !errorA && !errorB && canonicalA == canonicalB;
}

} // namespace

void CheckPaths(const TOptions& options) {
    const bool toFile = !options.Output.empty() && options.Output != "-";
    const bool previewToFile = !options.Preview.empty() && options.Preview != "-";
    const std::string& font = options.Font.FilePath;
    if (!font.empty()) {
        if (toFile && SameTarget(options.Output, font))
            throw TUsageError("the output " + Shown(options.Output) +
                              " would overwrite the font file " + Shown(font));
        if (previewToFile && SameTarget(options.Preview, font))
            throw TUsageError("the preview " + Shown(options.Preview) +
                              " would overwrite the font file " + Shown(font));
    }
    if (toFile && previewToFile && SameTarget(options.Output, options.Preview))
        throw TUsageError("the preview " + Shown(options.Preview) + " would overwrite the output");
}

std::string UsageText() {
    return R"(Usage: raskelt-cli [options] -o FILE [--preview FILE.png]
       raskelt-cli [options] --preview FILE.png
Converts the characters of a font into one-bit glyph bitmaps and writes them as a C table.

  -f, --font FAMILY        installed family (default: fontconfig's "sans-serif" face)
      --style STYLE        a style of that family, e.g. "Condensed Bold"
      --font-file PATH     a font file instead of an installed family
  -s, --size POINTS        size in points at 96 dpi, 1..1000 (default 8; a bitmap font file
                           defaults to its own strike)
  -p, --pixels N           size as the em in pixels, 1..1333, instead of --size
  -b, --bold   -i, --italic   --underline   --strikeout
      --charset NAME       western (default), central-european, cyrillic, greek, turkish,
                           hebrew, arabic, baltic, vietnamese, thai
  -r, --range FIRST-LAST   codes in decimal or 0x hex within 0x20..0xFF (default 0x20-0xFF)
  -m, --mode landscape|portrait        (default landscape)
  -t, --storage xmem|root              (default xmem)
      --symbol NAME        use NAME (a C identifier, not a keyword) instead of the name
                           derived from FILE
      --list-fonts         print the installed families, one a line, and exit
  -o, --output FILE        the C table; - writes it to standard output (needs --symbol)
      --preview FILE.png   also draw every glyph as written into a PNG picture, 16 a row,
                           each under its hex code; without -o only the picture is written;
                           - writes it to standard output
  -h, --help   --version

Short options combine (-bi, -s12); values of --charset, --mode and --storage ignore case;
-- ends the options. The output and the preview may not be the font file.
Warnings on stderr name the codes the font lacks and those whose ink the cell cuts off.
Exit status: 0 on success, 1 when the conversion fails, 2 on bad usage.
)";
}

} // namespace Raskelt
