/*
 * Reads the C source of a GFX font in two stages. The token loop in Read sorts each initializer by
 * the names before its brace and collects bitmap bytes, glyph entries and the font struct's
 * numbers and pointer names. These are matched once the whole content is read, so they may stand
 * in any order. Read then sizes one cell for the glyphs it keeps and copies their bits onto a
 * shared baseline. What does not fit together ends the import with a TImportError, while ink
 * outside the cell is dropped with a warning.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "CTokens.h"
#include "CodePage.h"
#include "GlyphCheck.h"
#include "Import.h"
#include "ImportGlyphs.h"
#include "SymbolName.h"

namespace Raskelt {
namespace {

// "0x41": a glyph's code as the file's font struct gives it, any size.
std::string HexText(long code) {
    // Room for a sign, "0x", 16 digits and the final zero.
    char text[24];
    // The magnitude is taken in unsigned arithmetic, because negating the smallest long would
    // overflow. -5 gives "-0x05".
    std::snprintf(text, sizeof text, code < 0 ? "-0x%02lX" : "0x%02lX",
                  code < 0 ? 0UL - static_cast<unsigned long>(code)
                           : static_cast<unsigned long>(code));
    return text;
}

// One entry of the glyph array: where its bits start, its box and how it stands on the baseline.
struct TGfxGlyph {
    // Counts bytes, not bits, from the start of the bitmap. The fields are long so that a number
    // too large for the font's own types reaches the bounds check in ReadGlyphs unchanged.
    long Offset = 0;
    long Width = 0;
    long Height = 0;
    long Advance = 0;
    long XOffset = 0;
    // From the baseline to the top row, negative upwards: a glyph 9 high with -9 stands right on
    // the baseline.
    long YOffset = 0;
    int Line = 0;
};

// One declaration with an initializer: the names before '=' and where it starts.
struct TDeclaration {
    // Every name since the last ';' or initializer, qualifiers and types included, which is how
    // Has recognizes the kind of declaration.
    std::vector<std::string_view> Names;
    int Line = 0;
    bool Has(std::string_view name) const {
        return std::find(Names.begin(), Names.end(), name) != Names.end();
    }
    // The declared name: the last name before '[' or '=' ("FontBitmaps" of "const uint8_t
    // FontBitmaps[] PROGMEM").
    std::string_view Declared = {};
};

// Good for one Read, since the lexer moves forward and the members pile up what it finds.
// ReadBitmap, ReadGlyphs, ReadFont and SkipInitializer share a contract: the '{' is already taken
// when they start, and they return once its matching '}' is taken. Read relies on that to begin
// the next declaration at the right token.
class TGfxReader {
public:
    TGfxReader(std::string_view content, const std::string& path) : FLexer(content), FPath(path) {}

    TImported Read();

private:
    [[noreturn]] void Fail(int line, const TMessage& text) const {
        throw TImportError(FPath, AtLine(line, text));
    }
    // A whole number, with its sign: "-5", "0x1F".
    long Number(const TToken& first);
    void ReadBitmap(const TDeclaration& declaration);
    void ReadGlyphs();
    void ReadFont(const TDeclaration& declaration);
    // Skips an initializer whose '{' was read.
    void SkipInitializer();

    TCLexer FLexer;
    // A reference, so the caller's path must outlive the reader.
    const std::string& FPath;
    // In the order of the file, which the fallback to the first one depends on.
    std::vector<std::pair<std::string_view, std::vector<unsigned char>>> FBitmaps;
    // The entry at index i belongs to code FFirst + i.
    std::vector<TGfxGlyph> FGlyphs;
    // Stays 0 until a glyph array is met; Read tests it for that.
    int FGlyphsLine = 0;
    bool FFontSeen = false;
    std::string_view FFontName;
    // Each name inside the font struct, including types in casts: "(uint8_t *)TinyBitmaps" adds
    // both names. The extra ones do no harm unless an array bears the same name.
    std::vector<std::string_view> FFontRefs;
    long FFirst = 0;
    long FLast = 0;
    long FLineHeight = 0;
    int FFontLine = 0;
};

// Starts from a token the caller has already read and takes one more after a "-". The separator
// behind the number is left to the caller.
long TGfxReader::Number(const TToken& first) {
    TToken token = first;
    bool negative = false;
    if (token.Text == "-") {
        negative = true;
        token = FLexer.Next();
    }
    const std::optional<long> value = LiteralValue(token);
    if (!value)
        Fail(token.Line,
             TMessage(CoreText::NoWholeNumber, {{"token", std::string(token.Text.substr(0, 40))}}));
    return negative ? -*value : *value;
}

void TGfxReader::SkipInitializer() {
    int depth = 1;
    while (depth > 0) {
        const TToken token = FLexer.Next();
        if (token.Kind == TTokenKind::End)
            Fail(FLexer.Line(), CoreText::GfxInitializerNotClosed);
        depth += token.Text == "{" ? 1 : token.Text == "}" ? -1 : 0;
    }
}

// Takes one flat list of bytes. An inner '{' is refused because it is no byte value, and a
// trailing comma is accepted.
void TGfxReader::ReadBitmap(const TDeclaration& declaration) {
    std::vector<unsigned char> bytes;
    bool comma = true;
    for (;;) {
        const TToken token = FLexer.Next();
        if (token.Kind == TTokenKind::End)
            Fail(FLexer.Line(), TMessage(CoreText::GfxBitmapNotClosed,
                                         {{"line", std::to_string(declaration.Line)}}));
        if (token.Text == "}")
            break;
        if (token.Text == ",") {
            comma = true;
            continue;
        }
        const std::optional<long> value = LiteralValue(token);
        if (!value || *value > 0xFF)
            Fail(token.Line,
                 TMessage(CoreText::NoGfxByte, {{"token", std::string(token.Text.substr(0, 40))}}));
        if (!comma)
            Fail(token.Line,
                 TMessage(CoreText::CommaMissing, {{"token", std::string(token.Text)}}));
        comma = false;
        bytes.push_back(static_cast<unsigned char>(*value));
    }
    FBitmaps.emplace_back(declaration.Declared, std::move(bytes));
}

void TGfxReader::ReadGlyphs() {
    for (;;) {
        TToken token = FLexer.Next();
        if (token.Kind == TTokenKind::End)
            Fail(FLexer.Line(),
                 TMessage(CoreText::GfxGlyphsNotClosed, {{"line", std::to_string(FGlyphsLine)}}));
        if (token.Text == "}")
            return;
        // Commas between entries are passed over without being counted, so one after the last
        // entry is fine.
        if (token.Text == ",")
            continue;
        if (token.Text != "{")
            Fail(token.Line,
                 TMessage(CoreText::GfxEntryStart,
                          {{"opening", "{"}, {"token", std::string(token.Text.substr(0, 40))}}));
        TGfxGlyph glyph;
        glyph.Line = token.Line;
        // In the order the entry lists its numbers; the loop below fills them by position.
        std::array<long*, 6> fields = {&glyph.Offset,  &glyph.Width,   &glyph.Height,
                                       &glyph.Advance, &glyph.XOffset, &glyph.YOffset};
        for (size_t i = 0; i < fields.size(); ++i) {
            token = FLexer.Next();
            if (i > 0) {
                if (token.Text != ",")
                    Fail(token.Line, CoreText::GfxEntryNumbers);
                token = FLexer.Next();
            }
            *fields[i] = Number(token);
        }
        token = FLexer.Next();
        // A comma may follow the sixth number, as in "{0, 5, 7, 6, 0, -7,}", but a seventh number
        // fails.
        if (token.Text == ",")
            token = FLexer.Next();
        if (token.Text != "}")
            Fail(token.Line, CoreText::GfxEntryNumbers);
        // Sizes and advance must fit an unsigned byte and the offsets a signed one. This also
        // keeps the later sums small: width times height is at most 65025. The upper end of Offset
        // is checked in Read, where the bitmap is known.
        if (glyph.Offset < 0 || glyph.Width < 0 || glyph.Width > 255 || glyph.Height < 0 ||
            glyph.Height > 255 || glyph.Advance < 0 || glyph.Advance > 255 ||
            glyph.XOffset < -128 || glyph.XOffset > 127 || glyph.YOffset < -128 ||
            glyph.YOffset > 127)
            Fail(glyph.Line, CoreText::GfxEntryBounds);
        FGlyphs.push_back(glyph);
    }
}

// For "(uint8_t *)TinyBitmaps, (GFXglyph *)TinyGlyphs, 0x20, 0x7E, 13" the first two items have
// several tokens and yield just names, and the other three give the numbers 32, 126 and 13.
// Numbers after the third are ignored.
void TGfxReader::ReadFont(const TDeclaration& declaration) {
    FFontSeen = true;
    FFontName = declaration.Declared;
    FFontLine = declaration.Line;
    // The items between commas; those that are one number, perhaps negative, are the font's
    // numbers in order (first, last, line height), the others its pointers.
    std::vector<long> numbers;
    std::vector<TToken> item;
    const auto endItem = [&] {
        const bool negative = item.size() == 2 && item[0].Text == "-";
        if (item.size() == 1 || negative)
            if (const std::optional<long> value = LiteralValue(item.back()))
                numbers.push_back(negative ? -*value : *value);
        item.clear();
    };
    for (;;) {
        const TToken token = FLexer.Next();
        if (token.Kind == TTokenKind::End)
            Fail(FLexer.Line(),
                 TMessage(CoreText::GfxFontNotClosed, {{"line", std::to_string(FFontLine)}}));
        if (token.Text == "}")
            break;
        if (token.Text == ",") {
            endItem();
            continue;
        }
        // A braced group adds nothing to the item, so numbers inside it cannot shift the order of
        // first, last and line height.
        if (token.Text == "{") {
            SkipInitializer();
            continue;
        }
        if (token.Kind == TTokenKind::Name)
            FFontRefs.push_back(token.Text);
        item.push_back(token);
    }
    // The last item has no comma behind it. After a trailing comma the item is empty and this does
    // nothing.
    endItem();
    if (numbers.size() < 3)
        Fail(FFontLine, CoreText::GfxFontNumbers);
    FFirst = numbers[0];
    FLast = numbers[1];
    FLineHeight = numbers[2];
}

TImported TGfxReader::Read() {
    TDeclaration declaration;
    for (;;) {
        const TToken token = FLexer.Next();
        if (token.Kind == TTokenKind::End)
            break;
        if (declaration.Names.empty())
            declaration.Line = token.Line;
        if (token.Kind == TTokenKind::Name) {
            declaration.Names.push_back(token.Text);
            continue;
        }
        // The name after a struct's type ("Tiny" of "const GFXfont Tiny PROGMEM"), else the last
        // before '[' ("TinyBitmaps" of "const uint8_t TinyBitmaps[] PROGMEM").
        if ((token.Text == "[" || token.Text == "=") && declaration.Declared.empty() &&
            !declaration.Names.empty()) {
            // The first '[' or '=' settles the name: in "TinyBitmaps[] PROGMEM = {" it is fixed at
            // '[', before PROGMEM joins the names.
            const auto type = std::find(declaration.Names.begin(), declaration.Names.end(),
                                        std::string_view("GFXfont"));
            declaration.Declared =
                type != declaration.Names.end() && type + 1 != declaration.Names.end()
                    ? *(type + 1)
                    : declaration.Names.back();
        }
        // Without this reset, the names of a finished declaration would count towards the next one
        // and could change its kind.
        if (token.Text == ";") {
            declaration = {};
            continue;
        }
        if (token.Text != "{")
            continue;
        // A type definition such as "typedef struct { ... } GFXglyph;" has "struct" but not yet
        // the type's name before its brace, so it falls through to SkipInitializer. So does a
        // second GFXfont, as the first one read counts.
        if (declaration.Has("GFXglyph")) {
            FGlyphsLine = declaration.Line;
            ReadGlyphs();
        } else if (declaration.Has("GFXfont") && !FFontSeen)
            ReadFont(declaration);
        else if (!declaration.Has("GFXfont") && !declaration.Has("struct") &&
                 !declaration.Names.empty())
            ReadBitmap(declaration);
        else
            SkipInitializer();
        declaration = {};
    }
    if (!FFontSeen)
        throw TImportError(FPath, CoreText::GfxNoFont);
    if (FGlyphsLine == 0)
        throw TImportError(FPath, CoreText::GfxNoGlyphs);
    // Both ends are included, so 0x20..0x7E needs 95 entries. An empty glyph array fails here too.
    if (FLast < FFirst || FLast - FFirst + 1 != static_cast<long>(FGlyphs.size()))
        Fail(FFontLine, TMessage(CoreText::GfxCodesNotEntries,
                                 {{"first", HexText(FFirst)},
                                  {"last", HexText(FLast)},
                                  {"entries", std::to_string(FGlyphs.size())}},
                                 static_cast<long long>(FGlyphs.size())));
    // The bitmap the font names, else the first.
    const std::vector<unsigned char>* bitmap = nullptr;
    // The first array is taken to begin with, and a later one replaces it if the font struct names
    // it.
    for (const auto& [name, bytes] : FBitmaps)
        if (!bitmap || std::find(FFontRefs.begin(), FFontRefs.end(), name) != FFontRefs.end())
            bitmap = &bytes;
    // With no array at all, glyphs that have no bits and offset 0 still pass the size check below,
    // and others fail it.
    static const std::vector<unsigned char> None;
    if (!bitmap)
        bitmap = &None;

    TImported imported;
    imported.Format = TImportFormat::Gfx;
    TSettings& settings = imported.Settings;
    if (SymbolFault(FFontName).Empty())
        settings.Symbol = std::string(FFontName);
    // The cell over the glyphs kept: the largest advance wide; the baseline as far down as the
    // tallest glyph rises; as high as the line or the tallest extent.
    long baseline = 0;
    // Rows from the baseline down. A glyph 12 high with a YOffset of -9 gives a baseline of 9 and
    // a descent of 3; with a line height of 13 the cell becomes 13 high.
    long descent = 0;
    // Starts at 1 so that the cell has a column even if every advance is 0.
    long width = 1;
    // Points into FGlyphs, which must not grow from here on.
    std::vector<std::pair<int, const TGfxGlyph*>> kept;
    for (size_t i = 0; i < FGlyphs.size(); ++i) {
        const TGfxGlyph& glyph = FGlyphs[i];
        // A glyph's rows are packed without padding and just its end is rounded up: 5 x 7 pixels
        // are 35 bits, so 5 bytes. Skipped codes are checked as well, because the range test comes
        // later.
        const long bits = glyph.Width * glyph.Height;
        if (glyph.Offset + (bits + 7) / 8 > static_cast<long>(bitmap->size()))
            Fail(glyph.Line, TMessage(CoreText::GfxBitsPastEnd,
                                      {{"code", HexText(FFirst + static_cast<long>(i))},
                                       {"offset", std::to_string(glyph.Offset)},
                                       {"size", std::to_string(glyph.Width) + " x " +
                                                    std::to_string(glyph.Height)},
                                       {"bytes", std::to_string(bitmap->size())}},
                                      static_cast<long long>(bitmap->size())));
        const long code = FFirst + static_cast<long>(i);
        if (code < 0x20 || code > 0xFF) {
            ++imported.Skipped;
            continue;
        }
        kept.emplace_back(static_cast<int>(code), &glyph);
        width = std::max(width, glyph.Advance);
        // A glyph without rows has no ink, so its YOffset must not stretch the cell.
        if (glyph.Height > 0) {
            baseline = std::max(baseline, -glyph.YOffset);
            descent = std::max(descent, glyph.YOffset + glyph.Height);
        }
    }
    if (kept.empty())
        throw TImportError(FPath, CoreText::GfxNoneInRange);
    // The 1 keeps a row in the cell when the line height is 0 or less and no glyph has rows.
    const TExtent cell{static_cast<int>(width),
                       static_cast<int>(std::max({FLineHeight, baseline + descent, 1L}))};
    // Baseline and descent reach at most 128 and 382 within the entry bounds, so only the line
    // height can pass this limit, and the message names it.
    if (cell.Height > 4096)
        Fail(FFontLine,
             TMessage(CoreText::GfxLineHeight, {{"height", std::to_string(FLineHeight)}}));
    // Comes before the loop that allocates the glyphs.
    CheckGlyphBudget(static_cast<int>(kept.size()), cell, FPath);
    std::vector<int> cut;
    for (const auto& [code, glyph] : kept) {
        TBitRows bits = BlankGlyph(cell);
        bool lost = false;
        for (long y = 0; y < glyph->Height; ++y)
            for (long x = 0; x < glyph->Width; ++x) {
                // Counts on across row ends. With a width of 5, x = 2 and y = 3 give bit 17: byte
                // 2 of the glyph, shifted right by 6, which is mask 0x40.
                const long bit = y * glyph->Width + x;
                if (!(((*bitmap)[static_cast<size_t>(glyph->Offset + bit / 8)] >> (7 - bit % 8)) &
                      1))
                    continue;
                const long cx = glyph->XOffset + x;
                const long cy = baseline + glyph->YOffset + y;
                // Ink can be lost sideways only, as baseline and descent cover the rows of each
                // kept glyph. In a cell 6 wide, an XOffset of 2 and a width of 5 reach column 6,
                // which is dropped.
                if (cx < 0 || cy < 0 || cx >= cell.Width || cy >= cell.Height)
                    lost = true;
                else
                    SetInk(bits, static_cast<int>(cx), static_cast<int>(cy));
            }
        if (lost)
            cut.push_back(code);
        // A glyph that lost ink is still imported; its code goes into the one warning below.
        settings.Glyphs[code] = std::move(bits);
    }
    if (!cut.empty())
        imported.Warnings.push_back(
            TMessage(CoreText::GfxInkOutside,
                     {{"codes", CodeList(cut)},
                      {"cell", std::to_string(cell.Width) + " x " + std::to_string(cell.Height)}},
                     static_cast<long long>(cut.size())));
    SettleImport(imported, cell, FPath);
    return imported;
}

} // namespace

// The reader ends with this call, so its reference to the path does not outlast the argument.
TImported ImportGfx(std::string_view content, const std::string& path) {
    return TGfxReader(content, path).Read();
}

} // namespace Raskelt
