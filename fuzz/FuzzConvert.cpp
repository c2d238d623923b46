// One input of the conversion fuzz target through the conversion, and the checks of what it wrote.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CharMap.h"
#include "Convert.h"
#include "Errors.h"
#include "FuzzConvert.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "Settings.h"
#include "SymbolName.h"

using namespace Raskelt;
namespace fs = std::filesystem;

namespace {

// Fonts a fallback may name by number after the main font file (0).
constexpr const char* FallbackFonts[] = {
    "raskelt-symbols-12.bdf", "raskelt-test-12.bdf",       "raskelt-tall-17.bdf",
    "raskelt-inject-8.pcf",   "raskelt-boxes-strike.ttf",  "raskelt-boxes.ttf",
    "raskelt-clip-8.bdf",     "dejavu-a-outline-14em.ttf",
};
constexpr size_t MaxFallbacks = 4;
// Bounds that keep each input well under a second: the em, the bits of the cells converted (a
// bitmap font may open its fallbacks at an em of thousands of pixels), the sample's bytes and the
// screen pixels of its picture, and the display frame each way.
constexpr int MaxEmPixels = 40;
constexpr long CellBudget = 16L * 96 * 96;
constexpr size_t MaxSample = 64;
constexpr long SamplePixels = 4L << 20;
constexpr int MaxFrame = 256;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

const fs::path& WorkFolder() {
    static const fs::path Folder = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/raskelt-fuzz-XXXXXX";
        Require(::mkdtemp(pattern.data()) != nullptr);
        return fs::path(pattern);
    }();
    static const bool Removed = std::atexit([] {
                                    std::error_code ignored;
                                    fs::remove_all(Folder, ignored);
                                }) == 0;
    (void)Removed;
    return Folder;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out));
}

// A file of the work folder named by the value when it is a plain file name, else the fallback
// name: "out.c" stays "out.c", "../x" and "-" become the fallback. The main font is "font" there,
// so a name may meet it.
fs::path WorkFile(const std::string& value, const char* fallback) {
    const bool plain = !value.empty() && value.size() <= 64 && value != "." && value != ".." &&
                       value.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
                       value != "-" && value.front() != '-';
    return WorkFolder() / (plain ? value : fallback);
}

// The fallback font a value names: its number, or a number folded from the bytes of other text.
std::string FallbackFile(const std::string& value, const fs::path& mainFont) {
    unsigned pick = 0;
    for (unsigned char c : value)
        pick = pick * 10 + (c >= '0' && c <= '9' ? c - '0' : c);
    pick %= std::size(FallbackFonts) + 1;
    if (pick == 0)
        return mainFont.string();
    return std::string(RASKELT_FIXTURES) + "/" + FallbackFonts[pick - 1];
}

// The value with each backslash followed by n a line feed: AB\nCD -> "AB", "CD" on two lines.
std::string LineFeeds(std::string_view value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i)
        if (value.compare(i, 2, "\\n") == 0) {
            text += '\n';
            ++i;
        } else
            text += value[i];
    return text;
}

struct TFuzzRequest {
    TConvertRequest Request;
    std::string DepFile;     // the value given, before it is placed in the work folder
    long CancelAt = -1;      // the ask of the progress from which on it cancels; -1 for never
    std::string StringsText; // a strings file written to the work folder; empty for none
};

// The settings of the lines before the first blank line; the bytes after it are the font.
TFuzzRequest ParseInput(std::string_view input, std::string_view& font) {
    TFuzzRequest fuzz;
    TSettings& settings = fuzz.Request.Settings;
    const size_t end = input.starts_with('\n') ? 0 : input.find("\n\n");
    std::string_view lines;
    if (end == 0) {
        font = input.substr(1);
    } else if (end == std::string_view::npos) {
        font = input;
    } else {
        lines = input.substr(0, end + 1);
        font = input.substr(end + 2);
    }
    while (!lines.empty()) {
        const size_t eol = lines.find('\n');
        const std::string_view line = lines.substr(0, eol);
        lines.remove_prefix(eol == std::string_view::npos ? lines.size() : eol + 1);
        const size_t equals = line.find('=');
        const std::string name(line.substr(0, equals));
        const std::string value =
            equals == std::string_view::npos ? "true" : LineFeeds(line.substr(equals + 1));
        if (name == "depfile") {
            fuzz.DepFile = value;
            continue;
        }
        if (name == "strings-text") {
            fuzz.StringsText = value;
            continue;
        }
        if (name == "cancel") {
            fuzz.CancelAt = std::clamp(std::strtol(value.c_str(), nullptr, 10), 0L, 100000L);
            continue;
        }
        const TOption* option = FindOption(name);
        if (!option)
            continue;
        try {
            option->Set(settings, value);
        } catch (const TSettingsError&) {
        }
    }
    return fuzz;
}

// Puts every file of the request in the work folder and bounds what is drawn.
void PlaceFiles(TFuzzRequest& fuzz, const fs::path& font) {
    TSettings& settings = fuzz.Request.Settings;
    settings.Font.Name.clear();
    settings.Font.FilePath = font.string();
    if (settings.Font.Height < -MaxEmPixels || settings.Font.Height > MaxEmPixels)
        settings.Font.Height = -(std::abs(settings.Font.Height % MaxEmPixels) + 1);
    settings.Output = WorkFile(settings.Output, "out.c").string();
    if (!settings.Preview.empty())
        settings.Preview = WorkFile(settings.Preview, "preview.png").string();
    if (!fuzz.DepFile.empty())
        fuzz.Request.DepFile = WorkFile(fuzz.DepFile, "out.d").string();
    if (!settings.Header.empty())
        settings.Header = WorkFile(settings.Header, "out.h").string();
    // Strings come only from the input's own text, never from a file elsewhere.
    settings.Strings.clear();
    if (!fuzz.StringsText.empty()) {
        settings.Strings = {(WorkFolder() / "strings.txt").string()};
        WriteAll(settings.Strings.front(), fuzz.StringsText);
    }
    if (settings.Fallbacks.size() > MaxFallbacks)
        settings.Fallbacks.resize(MaxFallbacks);
    for (TFallback& fallback : settings.Fallbacks)
        fallback = {"",
                    FallbackFile(fallback.File.empty() ? fallback.Family : fallback.File, font)};
    if (!settings.Symbol.empty() && !SymbolFault(settings.Symbol).Empty())
        settings.Symbol.clear();
    if (settings.Sample.size() > MaxSample)
        settings.Sample.resize(MaxSample);
    if (settings.DisplayWidth > MaxFrame)
        settings.DisplayWidth = settings.DisplayWidth % MaxFrame + 1;
    if (settings.DisplayHeight > MaxFrame)
        settings.DisplayHeight = settings.DisplayHeight % MaxFrame + 1;
}

// Narrows the range to the codes whose cell stays within the cell budget, measured code by code
// since one may take milliseconds at a large em, and the sample to its picture's budget.
void BoundWork(TSettings& settings, IGlyphCanvas& canvas) {
    const auto area = [](TExtent cell) {
        return std::max<long>(cell.Width, 1) * std::max<long>(cell.Height, 1);
    };
    TExtent cell;
    int last = settings.FirstChar;
    for (int code = settings.FirstChar; code <= settings.LastChar; ++code) {
        const TExtent extent = canvas.Measure(code);
        const TExtent grown = {std::max(cell.Width, extent.Width),
                               std::max(cell.Height, extent.Height)};
        if (code > settings.FirstChar && area(grown) * (code - settings.FirstChar + 1) > CellBudget)
            break;
        cell = grown;
        last = code;
    }
    settings.LastChar = last;
    const long zoomed = area(cell) * settings.Zoom * settings.Zoom;
    const auto sampled = static_cast<long>(settings.Sample.size());
    if (sampled * zoomed > SamplePixels)
        settings.Sample.resize(static_cast<size_t>(std::max(SamplePixels / zoomed, 1L)));
}

// What is wrong with one comment line of the table; empty when it stays one comment.
std::string CommentFault(std::string_view line) {
    for (unsigned char c : line)
        // The glyph line of code 0x7F quotes its byte, as ever.
        if (c < 0x20 || (c == 0x7F && line != "// Char = 0x7F '\x7F'"))
            return "a control character in the comment '" + std::string(line) + "'";
    const size_t last = line.find_last_not_of(' ');
    const std::string_view kept = line.substr(0, last == std::string_view::npos ? 0 : last + 1);
    if (kept.ends_with('\\') || kept.ends_with("?\?/"))
        return "the comment '" + std::string(line) + "' runs on into the next line";
    return {};
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

std::string TableFault(std::string_view text, const std::string& symbol, TStorage storage,
                       std::uint64_t tableBytes) {
    if (!IsIdentifier(symbol) || !SymbolFault(symbol).Empty())
        return "the symbol '" + symbol + "' is no identifier";
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t eol = text.find("\r\n");
        if (eol == std::string_view::npos)
            return "the last line does not end with CR LF";
        lines.push_back(text.substr(0, eol));
        text.remove_prefix(eol + 2);
    }
    for (std::string_view line : lines)
        if (line.find_first_of("\r\n") != std::string_view::npos)
            return "a line break other than CR LF";
    const bool xmem = storage == TStorage::Xmem;
    const std::vector<std::string> head = {"/*** BeginHeader " + symbol + " */",
                                           xmem ? "extern unsigned long int " + symbol + ";"
                                                : "extern char " + symbol + "[];",
                                           "/*** EndHeader */", ""};
    size_t at = 0;
    for (; at < head.size(); ++at)
        if (at >= lines.size() || lines[at] != head[at])
            return "header line " + std::to_string(at + 1) + " is not '" + head[at] + "'";
    for (; at < lines.size() && lines[at].starts_with("//"); ++at)
        if (std::string fault = CommentFault(lines[at]); !fault.empty())
            return fault;
    const std::string declaration = xmem ? "xdata " + symbol + " {" : "char " + symbol + "[] = {";
    if (at + 1 >= lines.size() || lines[at] != "" || lines[at + 1] != declaration)
        return "no blank line and '" + declaration + "' after the header comments";
    std::uint64_t items = 0;
    bool ended = false; // an item without a comma was written: the table's last
    for (at += 2; at < lines.size() && lines[at] != "};"; ++at) {
        std::string_view line = lines[at];
        if (line.starts_with("//")) {
            if (std::string fault = CommentFault(line); !fault.empty())
                return fault;
            continue;
        }
        do {
            if (ended)
                return "an item after the last one in '" + std::string(line) + "'";
            if (line.size() < 6 || !line.starts_with("'\\x") || !IsHex(line[3]) ||
                !IsHex(line[4]) || line[5] != '\'')
                return "the item line '" + std::string(line) + "' holds no '\\xNN' item";
            ++items;
            line.remove_prefix(6);
            if (line.starts_with(','))
                line.remove_prefix(1);
            else
                ended = true;
        } while (!line.empty());
    }
    if (at + 1 != lines.size())
        return "the table does not end with its last line '};'";
    if (items == 0)
        return "no items: \"{ };\" is no C";
    if (!ended)
        return "a comma after the last item";
    if (items != tableBytes)
        return std::to_string(items) + " items for " + std::to_string(tableBytes) + " table bytes";
    return {};
}

TConvertRun RunConvert(const std::uint8_t* data, std::size_t size) {
    TConvertRun run;
    std::string_view font;
    TFuzzRequest fuzz =
        ParseInput(std::string_view(reinterpret_cast<const char*>(data), size), font);
    const fs::path fontFile = WorkFolder() / "font";
    WriteAll(fontFile, font);
    PlaceFiles(fuzz, fontFile);
    TSettings& settings = fuzz.Request.Settings;

    // An output there before, which only a finished conversion replaces.
    const std::string old = "old table\r\n";
    const bool keepsOld = settings.Output != fontFile.string();
    if (keepsOld)
        WriteAll(settings.Output, old);
    long asked = 0;
    TProgress progress;
    if (fuzz.CancelAt >= 0)
        progress = [&](std::int64_t, std::int64_t) { return asked++ < fuzz.CancelAt; };

    TGlyphCanvas canvas;
    try {
        canvas.SetFont(settings.Font, CharSources(settings), settings.Rendering);
        BoundWork(settings, canvas);
        const TConvertReport report = Convert(fuzz.Request, canvas, progress);
        run.Converted = true;
        run.Fault = TableFault(ReadAll(settings.Output), report.Table.Symbol, settings.Storage,
                               report.Table.TableBytes);
        if (run.Fault.empty() && !settings.Preview.empty() &&
            !ReadAll(settings.Preview).starts_with("\x89PNG\r\n\x1A\n"))
            run.Fault = "the preview is no PNG picture";
    } catch (const TRaskeltError& error) {
        run.Refusal = error.what();
        if (keepsOld && ReadAll(settings.Output) != old)
            run.Fault = "a conversion that did not finish replaced the output";
    }

    // Only the font, the output and the files reported written are left.
    std::set<std::string> expected = {fontFile.string()};
    expected.insert(settings.Strings.begin(), settings.Strings.end());
    if (keepsOld)
        expected.insert(settings.Output);
    if (run.Converted) {
        expected.insert(settings.Output);
        if (!settings.Preview.empty())
            expected.insert(settings.Preview);
        if (!fuzz.Request.DepFile.empty())
            expected.insert(fuzz.Request.DepFile);
        if (!settings.Header.empty())
            expected.insert(settings.Header);
    }
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(WorkFolder()))
        found.insert(entry.path().string());
    if (run.Fault.empty() && found != expected)
        run.Fault = run.Converted ? "other files than those written are left"
                                  : "a refused conversion left files behind";
    for (const std::string& path : found)
        fs::remove(path);
    return run;
}
