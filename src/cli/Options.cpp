#include "Options.h"

#include <charconv>
#include <filesystem>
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

TOptions ParseOptions(const std::vector<std::string>& args) {
    TOptions options;
    bool sizeGiven = false;
    int size = 8;
    int pixels = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            if (auto equals = arg.find('='); equals != std::string::npos) {
                value = arg.substr(equals + 1);
                arg = arg.substr(0, equals);
                inlineValue = true;
            }
        } else if (arg.size() > 2 && arg[0] == '-') {
            value = arg.substr(2);
            arg = arg.substr(0, 2);
            inlineValue = true;
        }
        auto is = [&](const char* shortName, const char* longName) {
            return (shortName && arg == shortName) || arg == longName;
        };
        auto takeValue = [&]() -> std::string {
            if (inlineValue)
                return value;
            if (i + 1 >= args.size())
                throw TUsageError("option " + Shown(arg) + " needs a value");
            return args[++i];
        };
        auto flag = [&](bool& target) {
            if (inlineValue)
                throw TUsageError("option " + Shown(arg) + " takes no value");
            target = true;
        };
        bool ignored = false;
        if (is("-h", "--help")) {
            flag(ignored);
            options.Action = TOptions::TAction::Help;
        } else if (is(nullptr, "--version")) {
            flag(ignored);
            options.Action = TOptions::TAction::Version;
        } else if (is(nullptr, "--list-fonts")) {
            flag(ignored);
            options.Action = TOptions::TAction::ListFonts;
        } else if (is("-f", "--font")) {
            options.Font.Name = takeValue();
            if (options.Font.Name.empty())
                throw TUsageError("empty font family");
        } else if (is(nullptr, "--style")) {
            options.Font.StyleName = takeValue();
        } else if (is(nullptr, "--font-file")) {
            options.Font.FilePath = takeValue();
            if (options.Font.FilePath.empty())
                throw TUsageError("empty font file name");
        } else if (is("-s", "--size")) {
            size = ParseSize(takeValue());
            sizeGiven = true;
        } else if (is("-p", "--pixels")) {
            pixels = ParsePixels(takeValue());
        } else if (is("-b", "--bold")) {
            flag(options.Font.Bold);
        } else if (is("-i", "--italic")) {
            flag(options.Font.Italic);
        } else if (is(nullptr, "--underline")) {
            flag(options.Font.Underline);
        } else if (is(nullptr, "--strikeout")) {
            flag(options.Font.StrikeOut);
        } else if (is(nullptr, "--charset")) {
            std::string name = takeValue();
            auto charset = FindCharset(name);
            if (!charset)
                throw TUsageError("unknown charset " + Shown(name));
            options.Font.Charset = *charset;
        } else if (is("-r", "--range")) {
            std::tie(options.FirstChar, options.LastChar) = ParseRange(takeValue());
        } else if (is("-m", "--mode")) {
            std::string name = takeValue();
            if (name == "landscape")
                options.Mode = TMode::Landscape;
            else if (name == "portrait")
                options.Mode = TMode::Portrait;
            else
                throw TUsageError("unknown mode " + Shown(name) + " (use landscape or portrait)");
        } else if (is("-t", "--storage")) {
            std::string name = takeValue();
            if (name == "xmem")
                options.Storage = TStorage::Xmem;
            else if (name == "root")
                options.Storage = TStorage::Root;
            else
                throw TUsageError("unknown storage " + Shown(name) + " (use xmem or root)");
        } else if (is(nullptr, "--symbol")) {
            options.Symbol = takeValue();
            if (!IsIdentifier(options.Symbol))
                throw TUsageError("invalid symbol " + Shown(options.Symbol) +
                                  " (use a C identifier)");
        } else if (is("-o", "--output")) {
            options.Output = takeValue();
            if (options.Output.empty())
                throw TUsageError("empty output file name");
        } else if (is(nullptr, "--preview")) {
            options.Preview = takeValue();
            if (options.Preview.empty())
                throw TUsageError("empty preview file name");
        } else {
            throw TUsageError("unknown option " + Shown(args[i]));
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
    if (!options.Output.empty() && !options.Preview.empty() &&
        SamePath(options.Output, options.Preview))
        throw TUsageError("the preview " + Shown(options.Preview) + " would overwrite the output");
    if (options.Symbol.empty() && !options.Output.empty()) {
        try {
            options.Symbol = SymbolName(options.Output);
        } catch (const TSymbolError& error) {
            throw TUsageError(std::string(error.what()) + " " + Shown(options.Output));
        }
    }
    return options;
}

std::string UsageText() {
    return R"(Usage: raskelt-cli [options] -o FILE [--preview FILE.png]
       raskelt-cli [options] --preview FILE.png
Converts the characters of a font into one-bit glyph bitmaps and writes them as a C table.

  -f, --font FAMILY        installed family (default: fontconfig's "sans-serif" face)
      --style STYLE        a style of that family, e.g. "Condensed Bold"
      --font-file PATH     a font file instead of an installed family
  -s, --size POINTS        size in points at 96 dpi, 1..1000 (default 8)
  -p, --pixels N           size as the em in pixels, 1..1333, instead of --size
  -b, --bold   -i, --italic   --underline   --strikeout
      --charset NAME       western (default), central-european, cyrillic, greek, turkish,
                           hebrew, arabic, baltic, vietnamese, thai
  -r, --range FIRST-LAST   codes in decimal or 0x hex within 0x20..0xFF (default 0x20-0xFF)
  -m, --mode landscape|portrait        (default landscape)
  -t, --storage xmem|root              (default xmem)
      --symbol NAME        use NAME (a C identifier) instead of the name derived from FILE
      --list-fonts         print the installed families, one a line, and exit
  -o, --output FILE
      --preview FILE.png   also draw every glyph as written into a PNG picture, 16 a row,
                           each under its hex code; without -o only the picture is written
  -h, --help   --version

Warnings on stderr name the codes the font lacks and those whose ink the cell cuts off.
Exit status: 0 on success, 1 when the conversion fails, 2 on bad usage.
)";
}

} // namespace Raskelt
