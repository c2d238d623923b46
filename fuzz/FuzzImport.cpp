// Arbitrary text as a C table, a plain array or a GFX header: refused in one line naming the
// file, or glyph edits of one cell covering a range within 0x20..0xFF, which written as a table
// and imported again give the same glyphs and the same text.
//
// The first bytes choose the reader and what a plain array does not say: byte 0 the format,
// bytes 1 and 2 the cell (1..16 each way), byte 3 the layout, byte 4 the first code.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "BlankCanvas.h"
#include "FuzzChecks.h"
#include "GlyphEdits.h"
#include "Import.h"
#include "Writer.h"

using namespace Raskelt;

namespace {

class TTextOutput final : public IOutput {
public:
    std::string Text;
    void Write(std::string_view text) override { Text.append(text); }
};

// The settings' glyphs written as a table without a font.
std::string TableText(const TSettings& settings) {
    TBlankCanvas blank;
    TEditedCanvas edited(blank, settings.Glyphs);
    TConversion conversion(edited);
    conversion.FirstChar = settings.FirstChar;
    conversion.LastChar = settings.LastChar;
    conversion.Cell = settings.Cell;
    conversion.Description = settings.Description;
    conversion.Notes = settings.Comments;
    TTextOutput out;
    conversion.Write(out, settings.Symbol.empty() ? "t" : settings.Symbol, settings.Mode,
                     settings.Storage);
    return out.Text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 5)
        return 0;
    constexpr TImportFormat Formats[] = {TImportFormat::Table, TImportFormat::Array,
                                         TImportFormat::Gfx};
    TImportOptions options;
    options.Format = Formats[data[0] % 3];
    options.Cell = TExtent{data[1] % 16 + 1, data[2] % 16 + 1};
    options.Layout = static_cast<TArrayLayout>(data[3] % 4);
    options.First = data[4];
    const std::string_view text(reinterpret_cast<const char*>(data + 5), size - 5);
    TImported imported;
    try {
        imported = ImportContent(text, options, "in.c");
    } catch (const TImportError& error) {
        Require(IsOneLine(error.Reason()) && error.Path() == "in.c");
        return 0;
    }
    const TSettings& settings = imported.Settings;
    Require(0x20 <= settings.FirstChar && settings.FirstChar <= settings.LastChar &&
            settings.LastChar <= 0xFF);
    Require(settings.Cell.Width >= 1 && settings.Cell.Height >= 1);
    Require(static_cast<int>(settings.Glyphs.size()) == settings.LastChar - settings.FirstChar + 1);
    for (const auto& [code, glyph] : settings.Glyphs)
        Require(code >= settings.FirstChar && code <= settings.LastChar &&
                glyph.Width == settings.Cell.Width && glyph.Height == settings.Cell.Height);
    const std::string table = TableText(settings);
    const TImported again = ImportContent(table, {}, "in.c");
    Require(again.Settings.Glyphs == settings.Glyphs && again.Settings.Mode == settings.Mode &&
            again.Settings.Cell == settings.Cell);
    Require(TableText(again.Settings) == table);
    return 0;
}
