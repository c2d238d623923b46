/*
 * Cuts the bytes of a C array initializer into runs of one glyph each and gives consecutive runs
 * consecutive codes. One token loop finds the opening brace and the array's name; a second gathers
 * bytes and hands each full run to GlyphFromBytes. Inner braces only group values, so a flat array
 * and one with braces around each glyph read alike. SettleImport comes last because it derives the
 * code range from the glyphs stored by then.
 */
#include <vector>

#include "CTokens.h"
#include "CodePage.h"
#include "Import.h"
#include "ImportGlyphs.h"
#include "SymbolName.h"

namespace Raskelt {

TImported ImportArray(std::string_view content, const TImportOptions& options,
                      const std::string& path) {
    if (!options.Cell)
        throw TImportError(path, CoreText::ArrayNoCell);
    TImported imported;
    imported.Format = TImportFormat::Array;
    TSettings& settings = imported.Settings;
    const TExtent cell = *options.Cell;
    const TArrayLayout layout = options.Layout.value_or(TArrayLayout::RowsMsbFirst);
    const bool columns =
        layout == TArrayLayout::ColumnsLsbFirst || layout == TArrayLayout::ColumnsMsbFirst;
    // Just the direction of the lines reaches the settings. The bit order is spent in
    // GlyphFromBytes, which stores each layout in the same form.
    settings.Mode = columns ? TMode::Portrait : TMode::Landscape;
    const int first = options.First.value_or(0x20);
    // Glyphs of codes 0x20..0xFF at most are kept.
    CheckGlyphBudget(0xFF - 0x20 + 1, cell, path);
    const std::uint64_t perGlyph = GlyphBytes(cell, layout);

    // Up to the initializer: the array's name is the last name before its '['.
    TCLexer lexer(content);
    // Set at '[' and cleared at ';', so a declaration that ends without an initializer does not
    // lend its name to the array after it.
    std::string_view name;
    std::string_view lastName;
    TToken token;
    for (;;) {
        token = lexer.Next();
        if (token.Kind == TTokenKind::End)
            throw TImportError(path, CoreText::ArrayNoInitializer);
        if (token.Kind == TTokenKind::Name)
            lastName = token.Text;
        else if (token.Text == "[")
            name = lastName;
        else if (token.Text == ";")
            name = {};
        else if (token.Text == "{")
            break;
    }
    // A name that SymbolFault objects to is left out and the import goes on without it.
    if (SymbolFault(name).Empty())
        settings.Symbol = std::string(name);
    const int openLine = token.Line;

    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<size_t>(perGlyph));
    int index = 0;
    int depth = 1;
    // True where a value may stand: at the start, after '{' and after ','. "1 2" is refused, while
    // a trailing comma before '}' passes.
    bool comma = true;
    while (depth > 0) {
        token = lexer.Next();
        if (token.Kind == TTokenKind::End)
            throw TImportError(
                path, AtLine(lexer.Line(), TMessage(CoreText::ArrayNotClosed,
                                                    {{"line", std::to_string(openLine)}})));
        if (token.Text == "{") {
            ++depth;
            comma = true;
            continue;
        }
        if (token.Text == "}") {
            --depth;
            comma = false;
            continue;
        }
        if (token.Text == ",") {
            comma = true;
            continue;
        }
        const std::optional<long> value = LiteralValue(token);
        if (!value || *value > 0xFF)
            throw TImportError(
                path,
                AtLine(token.Line, TMessage(CoreText::NoByte,
                                            {{"token", std::string(token.Text.substr(0, 40))}})));
        if (!comma)
            throw TImportError(path,
                               AtLine(token.Line, TMessage(CoreText::CommaMissing,
                                                           {{"token", std::string(token.Text)}})));
        comma = false;
        bytes.push_back(static_cast<unsigned char>(*value));
        if (bytes.size() < perGlyph)
            continue;
        // The index also advances for skipped glyphs, which keeps later codes in step: with a
        // first code of 0x10, 16 glyphs are skipped and the 17th becomes 0x20.
        const long code = static_cast<long>(first) + index++;
        if (code >= 0x20 && code <= 0xFF)
            settings.Glyphs[static_cast<int>(code)] = GlyphFromBytes(bytes.data(), cell, layout);
        else
            ++imported.Skipped;
        bytes.clear();
    }
    // A last run that is too short is an error, not a padded glyph: 30 bytes at 13 each leave 4
    // bytes within glyph 3.
    if (!bytes.empty())
        throw TImportError(
            path, AtLine(token.Line, TMessage(CoreText::ArrayEndsWithin,
                                              {{"bytes", std::to_string(bytes.size())},
                                               {"glyph", std::to_string(index + 1)},
                                               {"each", std::to_string(perGlyph)},
                                               {"cell", std::to_string(cell.Width) + " x " +
                                                            std::to_string(cell.Height)}})));
    if (settings.Glyphs.empty())
        throw TImportError(path, index == 0 ? TMessage(CoreText::ArrayNoGlyph)
                                            : TMessage(CoreText::NoneInRange,
                                                       {{"glyphs", std::to_string(index)}}));
    SettleImport(imported, cell, path);
    return imported;
}

} // namespace Raskelt
