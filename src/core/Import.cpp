/*
 * Reads a font from a file or standard input and turns it into settings, in the format the caller
 * names or else one guessed from the content. ImportFile gathers the bytes, then ImportContent
 * settles the format, hands the content to that format's reader and marks in the result whether
 * the format was guessed. CheckImportOptions and ImportSummary work from that result, so they can
 * run only after an import. Two constant tables tie formats and options to their names and say
 * which options apply to an array or a picture; the lookups search them.
 */
#include "Import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "CodePage.h"
#include "Convert.h"
#include "Descriptor.h"
#include "MemoryBudget.h"

namespace Raskelt {
namespace {

struct TFormatName {
    TImportFormat Format;
    const char* Name;
    TCoreText Text;
};

// Names, message texts and parsing all come from these rows, so a format without one has an empty
// name and text and cannot be chosen by name.
constexpr TFormatName FormatNames[] = {
    {TImportFormat::Table, "raskelt", CoreText::FormatTable},
    {TImportFormat::Array, "array", CoreText::FormatArray},
    {TImportFormat::Gfx, "gfx", CoreText::FormatGfx},
    {TImportFormat::Picture, "picture", CoreText::FormatPicture},
};

// The order of the rows is also the order in which CheckImportOptions lists the options a format
// takes.
struct TOptionFormats {
    TImportOption Option;
    const char* Name;
    bool Array;   // a plain array is read with it
    bool Picture; // a picture is read with it
};

// A table and a GFX header say all of it themselves.
constexpr TOptionFormats OptionFormats[] = {
    {TImportOption::Cell, "import-cell", true, true},
    {TImportOption::Layout, "import-layout", true, false},
    {TImportOption::First, "import-first", true, true},
    {TImportOption::Columns, "import-columns", false, true},
    {TImportOption::Gap, "import-gap", false, true},
    {TImportOption::Threshold, "import-threshold", false, true},
};

// "--import-cell, --import-gap": the options as the command line names them.
std::string OptionList(const std::vector<TImportOption>& options) {
    std::string list;
    for (TImportOption option : options)
        list += (list.empty() ? "--" : ", --") + std::string(ImportOptionName(option));
    return list;
}

// Shared by the size checks before reading, during reading and before parsing, so that all three
// report alike.
TMessage TooLarge() {
    return TMessage(CoreText::ImportTooLarge, {{"needs", MemoryBudgetReason()}});
}

} // namespace

const char* ImportFormatName(TImportFormat format) {
    for (const TFormatName& name : FormatNames)
        if (name.Format == format)
            return name.Name;
    return "";
}

TMessage ImportFormatText(TImportFormat format) {
    for (const TFormatName& name : FormatNames)
        if (name.Format == format)
            return name.Text;
    return {};
}

// The match is exact, case included; an unknown name throws with the name in the message.
TImportFormat ParseImportFormat(const std::string& name) {
    for (const TFormatName& format : FormatNames)
        if (name == format.Name)
            return format.Format;
    throw TSettingsError(TMessage(CoreText::ImportUnknownFormat, {{"value", name}}));
}

// Two of the four layouts answer to two names: landscape is rows-msb and portrait is columns-lsb.
TArrayLayout ParseArrayLayout(const std::string& name) {
    if (name == "landscape" || name == "rows-msb")
        return TArrayLayout::RowsMsbFirst;
    if (name == "portrait" || name == "columns-lsb")
        return TArrayLayout::ColumnsLsbFirst;
    if (name == "rows-lsb")
        return TArrayLayout::RowsLsbFirst;
    if (name == "columns-msb")
        return TArrayLayout::ColumnsMsbFirst;
    throw TSettingsError(TMessage(CoreText::ImportUnknownLayout, {{"value", name}}));
}

// The order of the tests decides: content with both a table's header mark and a GFX type name
// counts as a table. The text marks may stand anywhere, while the PNG signature must be at the
// very start; rfind from position 0 tries only that place and does not search the rest.
TImportFormat GuessImportFormat(std::string_view content) {
    if (content.rfind("\x89PNG\r\n\x1a\n", 0) == 0)
        return TImportFormat::Picture;
    if (content.find("/*** BeginHeader") != std::string_view::npos)
        return TImportFormat::Table;
    if (content.find("GFXglyph") != std::string_view::npos ||
        content.find("GFXfont") != std::string_view::npos)
        return TImportFormat::Gfx;
    return TImportFormat::Array;
}

TImported ImportContent(std::string_view content, const TImportOptions& options,
                        const std::string& path) {
    // Tested here too, since content can arrive without passing through ReadImportFile. Exactly
    // MemoryBudget bytes are still accepted.
    if (content.size() > MemoryBudget)
        throw TImportError(path, TooLarge());
    const TImportFormat format = options.Format.value_or(GuessImportFormat(content));
    // Guessed as an array only for want of anything else: a font, an empty or a binary file.
    if (!options.Format && format == TImportFormat::Array &&
        (content.find('{') == std::string_view::npos ||
         content.find('\0') != std::string_view::npos))
        throw TImportError(path, CoreText::ImportNoKind);
    TImported imported;
    switch (format) {
    case TImportFormat::Table:
        imported = ImportTable(content, path);
        break;
    case TImportFormat::Array:
        imported = ImportArray(content, options, path);
        break;
    case TImportFormat::Gfx:
        imported = ImportGfx(content, path);
        break;
    case TImportFormat::Picture:
        imported = ImportPicture(content, options, path);
        break;
    }
    // Set after the switch because the reader's result replaces the whole of imported.
    imported.Guessed = !options.Format;
    return imported;
}

std::string ReadImportFile(const std::string& path) {
    const bool standardInput = path == "-";
    // For standard input the owner holds -1 and descriptor 0 is used beside it, so the owner is
    // never given a descriptor that was not opened here.
    const TDescriptor file(standardInput ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    const int fd = standardInput ? STDIN_FILENO : file.Get();
    if (fd < 0)
        throw TImportError(path, errno);
    // Asks the open descriptor rather than the path, so the answers are about the very file that
    // is read, even if the path is replaced meanwhile.
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw TImportError(path, errno);
    // Opening a directory for reading succeeds on Linux, so it has to be turned down separately.
    if (S_ISDIR(status.st_mode))
        throw TImportError(path, EISDIR);
    // Only a regular file's size says how much there is to read, so a large one is refused before
    // any of it is loaded. Pipes and the like are measured in the loop below.
    if (S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) > MemoryBudget)
        throw TImportError(path, TooLarge());
    std::string content;
    content.reserve(S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) : 0);
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any byte arrived, so trying again loses nothing.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw TImportError(path, errno);
        if (got == 0)
            break;
        // Counted before appending, so content never grows past the budget, even for a pipe or for
        // a file that grows after its size was taken.
        if (content.size() + static_cast<size_t>(got) > MemoryBudget)
            throw TImportError(path, TooLarge());
        content.append(chunk, static_cast<size_t>(got));
    }
    return content;
}

TImported ImportFile(const std::string& path, const TImportOptions& options) {
    return ImportContent(ReadImportFile(path), options, path);
}

const char* ImportOptionName(TImportOption option) {
    for (const TOptionFormats& entry : OptionFormats)
        if (entry.Option == option)
            return entry.Name;
    return "";
}

// Names are compared without leading dashes: "import-gap" is found, "--import-gap" is not.
std::optional<TImportOption> FindImportOption(const std::string& name) {
    for (const TOptionFormats& entry : OptionFormats)
        if (name == entry.Name)
            return entry.Option;
    return std::nullopt;
}

// False for tables and GFX headers whatever the option. The threshold, for instance, is taken for
// a picture but not for an array.
bool ImportFormatTakes(TImportFormat format, TImportOption option) {
    for (const TOptionFormats& entry : OptionFormats)
        if (entry.Option == option)
            return format == TImportFormat::Array     ? entry.Array
                   : format == TImportFormat::Picture ? entry.Picture
                                                      : false;
    return false;
}

// Throws when an option was given that the format read does not use. For an array given
// --import-gap twice and --import-cell once, the message lists --import-gap once as unused, and
// --import-cell, --import-layout and --import-first as those it takes.
void CheckImportOptions(const std::vector<TImportOption>& given, const TImported& imported,
                        const std::string& path) {
    std::vector<TImportOption> unused;
    // Keeps the order in which the options were given and drops repeats, so the count passed with
    // the message is of distinct options.
    for (TImportOption option : given)
        if (!ImportFormatTakes(imported.Format, option) &&
            std::find(unused.begin(), unused.end(), option) == unused.end())
            unused.push_back(option);
    if (unused.empty())
        return;
    std::vector<TImportOption> takes;
    for (const TOptionFormats& entry : OptionFormats)
        if (ImportFormatTakes(imported.Format, entry.Option))
            takes.push_back(entry.Option);
    throw TUsageError(TMessage(
        takes.empty() ? CoreText::ImportTakesNoOptions : CoreText::ImportTakesOptions,
        {{"file", path == "-" ? TMessage(CoreText::StandardInput) : TMessage(path)},
         {"format", ImportFormatText(imported.Format)},
         {"how",
          TMessage(imported.Guessed ? CoreText::ImportFormatGuessed : CoreText::ImportFormatNamed)},
         {"takes", OptionList(takes)},
         {"options", OptionList(unused)}},
        static_cast<long long>(unused.size())));
}

TMessage ImportSummary(const TImported& imported, const std::string& path) {
    const TSettings& settings = imported.Settings;
    TMessage read(imported.Guessed ? CoreText::ImportReadGuessed : CoreText::ImportRead,
                  {{"file", path == "-" ? TMessage(CoreText::StandardInput) : TMessage(path)},
                   {"format", ImportFormatText(imported.Format)},
                   {"glyphs", Counted(CoreText::GlyphsCount, static_cast<size_t>(imported.Glyphs))},
                   {"first", CodeText(settings.FirstChar)},
                   {"last", CodeText(settings.LastChar)},
                   {"cell", std::to_string(settings.Cell.Width) + " x " +
                                std::to_string(settings.Cell.Height)}});
    if (imported.Skipped == 0)
        return read;
    // The finished message about what was read becomes a part of this one, so both cases share its
    // wording.
    return TMessage(
        CoreText::ImportSkipped,
        {{"read", std::move(read)},
         {"skipped", Counted(CoreText::GlyphsCount, static_cast<size_t>(imported.Skipped))}});
}

} // namespace Raskelt
