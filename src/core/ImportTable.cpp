/*
 * Reads a font written as a C byte table under a header of comment lines. ImportTable first goes
 * through the content line by line up to the opening brace, collecting mode, cell, range and
 * storage, and checks them against the Init line if there is one. These values fix the packing and
 * the exact number of bytes, so they must be complete before the items are read. A lexer then
 * takes the items from the brace on, and each full run of bytes becomes the glyph of the next
 * code. Malformed input ends in a TImportError, with a line number where one line is to blame.
 */
#include <charconv>
#include <optional>
#include <vector>

#include "CTokens.h"
#include "CodePage.h"
#include "Import.h"
#include "ImportGlyphs.h"
#include "SymbolName.h"

namespace Raskelt {
namespace {

// The lines of the content, without their line ends (LF or CR LF).
std::vector<std::string_view> Lines(std::string_view content) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // A line end at the very end adds no empty line: "a\nb\n" gives two lines.
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string_view::npos)
            end = content.size();
        std::string_view line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Narrows the view over blanks and tabs at both ends; nothing is copied.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The value of a "// Label : value" comment line, or none when the line has another label.
std::optional<std::string_view> LabelValue(std::string_view line, std::string_view label) {
    line = Trimmed(line);
    if (line.rfind("//", 0) != 0)
        return std::nullopt;
    std::string_view rest = Trimmed(line.substr(2));
    if (rest.rfind(label, 0) != 0)
        return std::nullopt;
    // The colon must follow the label directly or after blanks, so "// Width2 : 8" is not taken
    // for Width. A label with nothing after its colon gives an empty value, not none.
    rest = Trimmed(rest.substr(label.size()));
    if (rest.empty() || rest.front() != ':')
        return std::nullopt;
    return Trimmed(rest.substr(1));
}

// "8 Pixels" as 8, within 1..4096.
int PixelsValue(std::string_view text, int line, const char* what, const std::string& path) {
    // from_chars takes no leading blank or plus sign, and reports a number too large for int as an
    // error.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const std::string_view rest = Trimmed(std::string_view(end, text.data() + text.size() - end));
    // The unit may be left out, so "8" reads like "8 Pixels", while "8 px" is refused.
    if (error != std::errc() || (rest != "Pixels" && !rest.empty()) || value < 1 || value > 4096)
        throw TImportError(path,
                           AtLine(line, TMessage(CoreText::TableBadPixels,
                                                 {{"key", what}, {"value", std::string(text)}})));
    return value;
}

} // namespace

TImported ImportTable(std::string_view content, const std::string& path) {
    TImported imported;
    imported.Format = TImportFormat::Table;
    TSettings& settings = imported.Settings;
    const std::vector<std::string_view> lines = Lines(content);
    // Lines count from 1, so 0 means that the label has not been seen.
    int widthLine = 0;
    int heightLine = 0;
    int modeLine = 0;
    int rangeLine = 0;
    int initLine = 0;
    TExtent cell;
    std::optional<TStorage> storage;
    // lines.size() stands for "not found yet" and keeps the loop going; the same test afterwards
    // reports a missing table.
    size_t open = lines.size(); // the line of the table's opening brace
    for (size_t i = 0; i < lines.size() && open == lines.size(); ++i) {
        const std::string_view line = Trimmed(lines[i]);
        const int number = static_cast<int>(i) + 1;
        if (line.rfind("/*** BeginHeader", 0) == 0) {
            std::string_view name = Trimmed(line.substr(16));
            if (name.size() >= 2 && name.substr(name.size() - 2) == "*/")
                name = Trimmed(name.substr(0, name.size() - 2));
            // A name that is no valid symbol is passed over without an error, and Symbol keeps its
            // earlier value.
            if (SymbolFault(name).Empty())
                settings.Symbol = std::string(name);
            continue;
        }
        if (line.rfind("extern ", 0) == 0) {
            // A declaration with brackets means Root, one without means Xmem. The table's own line
            // may still override this.
            storage = line.find('[') != std::string_view::npos ? TStorage::Root : TStorage::Xmem;
            continue;
        }
        if (line.rfind("//", 0) == 0) {
            if (auto value = LabelValue(line, "Font")) {
                settings.Description = CommentText(*value);
            } else if (auto value = LabelValue(line, "Mode")) {
                modeLine = number;
                if (*value == "Landscape")
                    settings.Mode = TMode::Landscape;
                else if (*value == "Portrait")
                    settings.Mode = TMode::Portrait;
                else
                    throw TImportError(path,
                                       AtLine(number, TMessage(CoreText::TableBadMode,
                                                               {{"value", std::string(*value)}})));
            } else if (auto value = LabelValue(line, "Width")) {
                widthLine = number;
                cell.Width = PixelsValue(*value, number, "width", path);
            } else if (auto value = LabelValue(line, "Height")) {
                heightLine = number;
                cell.Height = PixelsValue(*value, number, "height", path);
            } else if (auto value = LabelValue(line, "Range")) {
                rangeLine = number;
                try {
                    std::tie(settings.FirstChar, settings.LastChar) =
                        ParseRange(std::string(*value));
                } catch (const TSettingsError& error) {
                    throw TImportError(path, AtLine(number, error.WhatMessage()));
                }
            } else if (LabelValue(line, "Init")) {
                // Only the place is noted, as Width, Height or Range may still follow; the check
                // waits until the header is complete.
                initLine = number;
            } else {
                // Kept as it stands, but never a line that would end its comment early.
                settings.Comments.push_back(CommentText(lines[i]));
            }
            continue;
        }
        // The first line with a brace that none of the tests above took opens the table. Its
        // leading keyword outranks an earlier extern line; with neither keyword, the extern line's
        // storage stands.
        if (line.find('{') != std::string_view::npos) {
            open = i;
            if (line.rfind("xdata ", 0) == 0)
                storage = TStorage::Xmem;
            else if (line.rfind("char ", 0) == 0)
                storage = TStorage::Root;
        }
    }
    // Called in a fixed order, so with several labels missing the first in that order is the one
    // reported.
    const auto missing = [&](int line, const char* what) {
        if (line == 0)
            throw TImportError(path, TMessage(CoreText::TableNoLine, {{"key", what}}));
    };
    missing(modeLine, "Mode");
    missing(widthLine, "Width");
    missing(heightLine, "Height");
    missing(rangeLine, "Range");
    if (open == lines.size())
        throw TImportError(path, CoreText::TableNoOpening);
    settings.Storage = storage.value_or(TStorage::Xmem);
    // The Init line states the cell and the range once more.
    if (initLine > 0) {
        const std::string_view init = lines[initLine - 1];
        const std::string expected =
            std::to_string(cell.Width) + "," + std::to_string(cell.Height) + "," +
            CodeText(settings.FirstChar) + "," + CodeText(settings.LastChar);
        // Blanks and tabs are taken out so that the spacing of the call does not matter.
        std::string packed;
        for (char c : init)
            if (c != ' ' && c != '\t')
                packed += c;
        // The comma after the last value keeps a longer number from passing as a match, and "&fi,"
        // pins the first. A cell of 8 x 16 has to appear as "&fi,8,16," followed by the two codes.
        if (packed.find("&fi," + expected + ",") == std::string::npos)
            throw TImportError(
                path, AtLine(initLine, TMessage(CoreText::TableBadInit, {{"expected", expected}})));
    }
    // Comment lines kept are the header's own, between Init and the table.
    const int glyphs = settings.LastChar - settings.FirstChar + 1;
    // Comes before anything is sized by the cell or the range.
    CheckGlyphBudget(glyphs, cell, path);
    // The mode decides how the bytes are packed: Portrait by columns, Landscape by rows.
    const TArrayLayout layout = settings.Mode == TMode::Portrait ? TArrayLayout::ColumnsLsbFirst
                                                                 : TArrayLayout::RowsMsbFirst;
    const std::uint64_t perGlyph = GlyphBytes(cell, layout);
    // A 10 x 3 cell takes 3 rows of 2 bytes, 6 in all, in Landscape, and 10 columns of 1 byte in
    // Portrait. The 95 codes from 0x20 to 0x7E then need 570 or 950 bytes.
    const std::uint64_t total = perGlyph * static_cast<std::uint64_t>(glyphs);
    const TMessage expected(
        CoreText::TableExpected,
        {{"bytes", std::to_string(total)},
         {"glyphs", std::to_string(glyphs)},
         {"cell", std::to_string(cell.Width) + " x " + std::to_string(cell.Height)},
         {"mode", ModeName(settings.Mode)}},
        glyphs);

    // The items, from the opening brace on.
    const size_t braceAt =
        content.find('{', static_cast<size_t>(lines[open].data() - content.data()));
    TCLexer lexer(content.substr(braceAt + 1));
    // open counts from 0, so adding it to a lexer line that counts from 1 gives the line within
    // the whole content.
    const int lineBase = static_cast<int>(open);
    // Holds the bytes of one glyph at a time and is emptied once they are unpacked.
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<size_t>(perGlyph));
    std::uint64_t count = 0;
    int code = settings.FirstChar;
    // True at the start, so the first item needs no comma before it and a comma in its place is
    // refused.
    bool comma = true; // an item may follow
    for (;;) {
        const TToken token = lexer.Next();
        const int line = token.Line + lineBase;
        if (token.Kind == TTokenKind::End)
            throw TImportError(path, AtLine(lexer.Line() + lineBase, CoreText::TableNotClosed));
        // The comma flag is not looked at here, so a trailing comma before the brace is accepted,
        // as in C.
        if (token.Kind == TTokenKind::Punct && token.Text == "}") {
            if (count < total)
                throw TImportError(path, AtLine(line, TMessage(CoreText::TableEndsAfter,
                                                               {{"done", std::to_string(count)},
                                                                {"expected", expected}})));
            // Reading stops at this semicolon; what follows the table is not looked at.
            const TToken semicolon = lexer.Next();
            if (semicolon.Kind != TTokenKind::Punct || semicolon.Text != ";")
                throw TImportError(path, AtLine(line, CoreText::TableNoSemicolon));
            break;
        }
        if (token.Kind == TTokenKind::Punct && token.Text == ",") {
            if (comma)
                throw TImportError(path, AtLine(line, CoreText::TableCommaFirst));
            comma = true;
            continue;
        }
        const std::optional<long> value = LiteralValue(token);
        if (!value || *value > 0xFF)
            throw TImportError(
                path, AtLine(line, TMessage(CoreText::NoTableByte,
                                            {{"token", std::string(token.Text.substr(0, 40))}})));
        // Two values in a row without a comma between them are refused.
        if (!comma)
            throw TImportError(path, AtLine(line, TMessage(CoreText::CommaMissing,
                                                           {{"token", std::string(token.Text)}})));
        // Tested before the byte is stored, so code never runs past LastChar.
        if (count == total)
            throw TImportError(
                path, AtLine(line, TMessage(CoreText::TableBytePast, {{"expected", expected}})));
        comma = false;
        bytes.push_back(static_cast<unsigned char>(*value));
        ++count;
        // total is a multiple of perGlyph, so at the closing brace no part of a glyph is left
        // over. With 6 bytes a glyph, the 6th, 12th and 18th bytes each complete one.
        if (bytes.size() == perGlyph) {
            settings.Glyphs[code++] = GlyphFromBytes(bytes.data(), cell, layout);
            bytes.clear();
        }
    }
    SettleImport(imported, cell, path);
    return imported;
}

} // namespace Raskelt
