#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"
#include "ErrorText.h"
#include "Errors.h"
#include "Messages.h"
#include "Settings.h"

namespace Raskelt {

// A file that cannot be imported: Path() is the file, what() "Unable to import the file" and
// Reason() the culprit, with its line where it has one ("line 14: ...").
class TImportError : public TRaskeltError {
public:
    // The reason quotes the file's text, so its control characters are shown escaped.
    TImportError(std::string path, const TMessage& reason)
        : TRaskeltError(CoreText::UnableToImport, std::move(path), OneLine(reason)) {}
    TImportError(std::string path, int errorNumber)
        : TRaskeltError(CoreText::UnableToImport, std::move(path), errorNumber) {}
};

// The kinds of file an import reads.
enum class TImportFormat {
    Table,   // a table this program writes, also after hand edits
    Array,   // a plain array of fixed-size glyphs
    Gfx,     // a header of a bitmap array, a glyph array and a font struct of proportional glyphs
    Picture, // a PNG picture of glyphs on a grid
};

// How a plain array packs a glyph's pixels into its bytes.
enum class TArrayLayout {
    RowsMsbFirst,    // a line per row, the leftmost pixel in 0x80, as Landscape writes
    ColumnsLsbFirst, // a line per column, the top pixel in 0x01, as Portrait writes
    RowsLsbFirst,    // a line per row, the leftmost pixel in 0x01
    ColumnsMsbFirst, // a line per column, the top pixel in 0x80
};

// What the user tells about a file that its content does not say; none: the reader's default.
struct TImportOptions {
    std::optional<TImportFormat> Format; // none: guessed from the content
    std::optional<TExtent> Cell;         // an array's or a picture's cell
    std::optional<TArrayLayout> Layout;  // an array's: rows MSB first
    std::optional<int> First;            // the code of the first glyph: 0x20
    std::optional<int> Columns;          // a picture's glyphs a row: as many as fit
    int Gap = 0;                         // pixels between a picture's cells, each way
    int Threshold = 128;                 // a picture's pixel darker than this is ink, 1..255
};

// What a user may tell of an imported file beside its format, each an --import-... option.
enum class TImportOption { Cell, Layout, First, Columns, Gap, Threshold };

// "import-cell": the option as the command line names it.
const char* ImportOptionName(TImportOption option);
// The option of the command line's name ("import-cell"); none for another.
std::optional<TImportOption> FindImportOption(const std::string& name);
// Whether a file of the format is read with the option: an array with its cell, layout and
// first code; a picture with its cell, first code, columns, gap and threshold; a table and a
// GFX header state all of it themselves.
bool ImportFormatTakes(TImportFormat format, TImportOption option);

// What an import found.
struct TImported {
    TImportFormat Format = TImportFormat::Table;
    bool Guessed = false; // the format was guessed from the content
    // The glyph edits of every imported code, the range they cover, the cell they share, and
    // the mode, storage, symbol and comment lines where the file states them.
    TSettings Settings;
    int Glyphs = 0;  // glyphs imported
    int Skipped = 0; // glyphs of codes outside 0x20..0xFF left out
    std::vector<TMessage> Warnings;
};

// The name of the format as --import-format takes it: "raskelt", "array", "gfx", "picture".
const char* ImportFormatName(TImportFormat format);
// The format of the name; throws TSettingsError for another.
TImportFormat ParseImportFormat(const std::string& name);
// The layout of "landscape" (rows-msb), "portrait" (columns-lsb), "rows-lsb" or "columns-msb";
// throws TSettingsError for another.
TArrayLayout ParseArrayLayout(const std::string& name);
// "a Raskelt table", "a plain array", "a GFX header", "a picture".
TMessage ImportFormatText(TImportFormat format);

// The format the content looks like: a PNG signature a picture, a BeginHeader line a table, a
// GFXglyph or GFXfont type a GFX header, anything else an array.
TImportFormat GuessImportFormat(std::string_view content);

// Reads the content of the file shown as path; throws TImportError naming what is wrong, and
// refuses content whose glyphs would pass the memory budget.
TImported ImportContent(std::string_view content, const TImportOptions& options,
                        const std::string& path);
// The content of the file at path ("-" is standard input); a file larger than the memory budget
// is refused before it is read. Throws TImportError.
std::string ReadImportFile(const std::string& path);
// ImportContent of ReadImportFile.
TImported ImportFile(const std::string& path, const TImportOptions& options);

// Throws TUsageError naming the options given that the imported file's format does not take,
// and what it takes: an option that changes nothing is a mistake of the command, or of the guess.
void CheckImportOptions(const std::vector<TImportOption>& given, const TImported& imported,
                        const std::string& path);

// One line of what an import read: "read font.h as a GFX header (guessed from its content): 95
// glyphs 0x20..0x7E in a 9 x 13 pixel cell".
TMessage ImportSummary(const TImported& imported, const std::string& path);

// The readers, each of a content known to be of its format.
TImported ImportTable(std::string_view content, const std::string& path);
TImported ImportArray(std::string_view content, const TImportOptions& options,
                      const std::string& path);
TImported ImportGfx(std::string_view content, const std::string& path);
TImported ImportPicture(std::string_view content, const TImportOptions& options,
                        const std::string& path);

} // namespace Raskelt
