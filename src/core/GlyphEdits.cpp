/*
 * Turns hand-drawn glyphs between text and packed bits, and lays them over another canvas.
 * ParseGlyphEdits splits the text into entries and hands their rows to GlyphFromRows;
 * GlyphEditsText goes the other way through GlyphRows. The edited canvas looks a code up when it
 * is drawn: for an edit it remembers a pointer to the stored bits and answers the reads from them,
 * otherwise it passes the call to the canvas beneath. ClearCell has to come before DrawChar,
 * because the reads clip an edit to the cell size it recorded.
 */
#include "GlyphEdits.h"

#include <algorithm>
#include <cstring>

#include "CodePage.h"
#include "Messages.h"
#include "Settings.h"

namespace Raskelt {
namespace {

// A character of a row as a message shows it: '#', or '\xE2' for a byte that is no plain
// character.
std::string ShownChar(char c) {
    // Plain char may be signed; without the cast a byte such as 0xE2 could be negative and index
    // outside the hex digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F)
        return std::string("'") + c + "'";
    const char* hex = "0123456789ABCDEF";
    return std::string("'\\x") + hex[byte >> 4] + hex[byte & 15] + "'";
}

// "1 pixel", "5 pixels".
TMessage Pixels(size_t count) {
    return Counted(CoreText::PixelsCount, count);
}

// Copies the first width pixels of a packed row into to, PackedBytes(width) bytes whose unused
// bits are 0.
void CopyPixels(const unsigned char* from, int width, unsigned char* to) {
    const int bytes = PackedBytes(width);
    std::memcpy(to, from, static_cast<size_t>(bytes));
    // Clears the pixels past the width that came along in the last byte: for width 5 the mask is
    // 0xFF << 3, cut to 0xF8, which keeps the five leftmost. A multiple of 8 fills its last byte
    // and needs no mask.
    if (width % 8)
        to[bytes - 1] &= static_cast<unsigned char>(0xFF << (8 - width % 8));
}

} // namespace

int ParseGlyphCode(const std::string& text) {
    try {
        return ParseCode(text);
    } catch (const TSettingsError& error) {
        // "invalid code 'A' ..." or "code '0x1F' is outside ...", of a glyph.
        const TMessage& what = error.WhatMessage();
        // The template may be null, so it is tested before it is converted. An error other than
        // InvalidCode is worded as a code outside the range, with the original arguments kept.
        const bool invalid = what.Template() && TCoreText(what.Template()) == CoreText::InvalidCode;
        throw TSettingsError(TMessage(
            invalid ? CoreText::InvalidGlyphCode : CoreText::GlyphCodeOutside, what.Args()));
    }
}

TBitRows GlyphFromRows(int code, const std::vector<std::string>& rows) {
    TBitRows glyph;
    // The first row sets the width that the others must match. No rows, or nothing but empty ones,
    // give a 0 x 0 glyph.
    glyph.Width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    glyph.Height = glyph.Width > 0 ? static_cast<int>(rows.size()) : 0;
    glyph.Pitch = PackedBytes(glyph.Width);
    glyph.Bits.assign(static_cast<size_t>(glyph.Pitch) * glyph.Height, 0);
    for (size_t y = 0; y < rows.size(); ++y) {
        const std::string& row = rows[y];
        if (static_cast<int>(row.size()) != glyph.Width)
            throw TSettingsError(
                TMessage(CoreText::GlyphRowWidth, {{"code", CodeText(code)},
                                                   {"row", std::to_string(y + 1)},
                                                   {"width", Pixels(row.size())},
                                                   {"first", Pixels(glyph.Width)}}));
        for (size_t x = 0; x < row.size(); ++x) {
            // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2, or 0x20, in the row's
            // second byte.
            if (row[x] == '#')
                glyph.Bits[y * glyph.Pitch + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
            else if (row[x] != '.')
                throw TSettingsError(
                    TMessage(CoreText::GlyphRowHolds, {{"code", CodeText(code)},
                                                       {"row", std::to_string(y + 1)},
                                                       {"character", ShownChar(row[x])}}));
        }
    }
    return glyph;
}

std::vector<std::string> GlyphRows(const TBitRows& glyph) {
    std::vector<std::string> rows;
    for (int y = 0; y < glyph.Height; ++y) {
        std::string row;
        for (int x = 0; x < glyph.Width; ++x)
            row += glyph.At(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::string GlyphEditsText(const TGlyphEdits& edits) {
    std::string text;
    for (const auto& [code, glyph] : edits) {
        if (!text.empty())
            text += ' ';
        text += CodeText(code) + "=";
        const std::vector<std::string> rows = GlyphRows(glyph);
        for (size_t y = 0; y < rows.size(); ++y)
            text += (y ? "/" : "") + rows[y];
    }
    return text;
}

TGlyphEdits ParseGlyphEdits(const std::string& text) {
    TGlyphEdits edits;
    size_t start = 0;
    while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string entry = text.substr(start, end - start);
        start = end;
        const size_t equals = entry.find('=');
        if (equals == std::string::npos)
            throw TSettingsError(TMessage(CoreText::GlyphEditInvalid, {{"entry", entry}}));
        const int code = ParseGlyphCode(entry.substr(0, equals));
        std::vector<std::string> rows;
        const std::string body = entry.substr(equals + 1);
        for (size_t from = 0; !body.empty();) {
            const size_t slash = body.find('/', from);
            // Without a further slash the count exceeds what is left, and substr stops at the end.
            // A trailing slash yields an empty last row, which GlyphFromRows refuses if the first
            // row has pixels.
            rows.push_back(body.substr(from, slash - from));
            if (slash == std::string::npos)
                break;
            from = slash + 1;
        }
        // emplace does not replace an existing entry, so its false result shows the duplicate,
        // also when one code is spelled 65 and the other 0x41.
        if (!edits.emplace(code, GlyphFromRows(code, rows)).second)
            throw TSettingsError(TMessage(CoreText::GlyphTwice, {{"code", CodeText(code)}}));
    }
    return edits;
}

TBitRows FitGlyph(const TBitRows& glyph, TExtent cell) {
    TBitRows fitted;
    fitted.Width = std::max(cell.Width, 0);
    fitted.Height = std::max(cell.Height, 0);
    fitted.Pitch = PackedBytes(fitted.Width);
    fitted.Bits.assign(static_cast<size_t>(fitted.Pitch) * fitted.Height, 0);
    const int width = std::min(glyph.Width, fitted.Width);
    // Copies the overlap of glyph and cell; the rest was filled with 0. A 10 x 4 glyph in an 8 x 6
    // cell loses two columns and gains two blank rows.
    for (int y = 0; y < std::min(glyph.Height, fitted.Height) && width > 0; ++y)
        CopyPixels(glyph.Row(y), width, fitted.Bits.data() + static_cast<size_t>(y) * fitted.Pitch);
    return fitted;
}

std::vector<int> MisfitEdits(const TGlyphEdits& edits, int first, int last, TExtent cell) {
    std::vector<int> codes;
    for (auto it = edits.lower_bound(first); it != edits.end() && it->first <= last; ++it)
        if (it->second.Width != cell.Width || it->second.Height != cell.Height)
            codes.push_back(it->first);
    return codes;
}

TMessage MisfitWarning(const std::vector<int>& codes, TExtent cell) {
    return TMessage(CoreText::Misfits,
                    {{"codes", CodeList(codes)},
                     {"cell", std::to_string(cell.Width) + " x " + std::to_string(cell.Height)}},
                    static_cast<long long>(codes.size()));
}

void MarkEdited(std::vector<TGlyphCheck>& checks, const TGlyphEdits& edits) {
    for (TGlyphCheck& check : checks)
        if (edits.count(check.Code)) {
            check.Edited = true;
            check.Missing = false;
            check.Cut = 0;
        }
}

TEditedCanvas::TEditedCanvas(IGlyphCanvas& canvas, const TGlyphEdits& edits)
    : FCanvas(canvas), FEdits(edits) {}

// Extents come from the canvas beneath even for an edited code, so an edit does not change the
// measured cell.
TExtent TEditedCanvas::Measure(int code) {
    return FCanvas.Measure(code);
}

void TEditedCanvas::ClearCell(int width, int height) {
    FCell = {width, height};
    FDrawn = nullptr;
    FCanvas.ClearCell(width, height);
}

void TEditedCanvas::DrawChar(int code) {
    const auto edit = FEdits.find(code);
    if (edit != FEdits.end()) {
        // Points into the caller's map, so this edit must stay there until the next ClearCell or
        // DrawChar. The canvas beneath is not drawn on.
        FDrawn = &edit->second;
        return;
    }
    FDrawn = nullptr;
    FCanvas.DrawChar(code);
}

bool TEditedCanvas::IsInk(int x, int y) const {
    if (!FDrawn)
        return FCanvas.IsInk(x, y);
    return x >= 0 && y >= 0 && x < std::min(FDrawn->Width, FCell.Width) &&
           y < std::min(FDrawn->Height, FCell.Height) && FDrawn->At(x, y);
}

void TEditedCanvas::ReadRow(int y, int width, unsigned char* ink) const {
    if (!FDrawn)
        return FCanvas.ReadRow(y, width, ink);
    for (int x = 0; x < width; ++x)
        ink[x] = IsInk(x, y) ? 1 : 0;
}

void TEditedCanvas::ReadBits(int y, int width, unsigned char* bits) const {
    if (!FDrawn)
        return FCanvas.ReadBits(y, width, bits);
    // CopyPixels writes just the bytes of the pixels it copies, so the whole row is blanked first;
    // a y outside the edit or the cell leaves it blank.
    std::fill_n(bits, PackedBytes(width), 0);
    const int pixels = std::min({width, FDrawn->Width, FCell.Width});
    if (y >= 0 && y < std::min(FDrawn->Height, FCell.Height) && pixels > 0)
        CopyPixels(FDrawn->Row(y), pixels, bits);
}

const unsigned char* TEditedCanvas::CellBits(int width, int height, size_t& pitch) const {
    if (!FDrawn)
        return FCanvas.CellBits(width, height, pitch);
    // Rows can be lent just when they need no clipping or padding on the right and reach down far
    // enough: in a cell of 8 x 16, an 8 x 12 edit serves a request of 8 x 10 but not one of 8 x
    // 16. On nullptr the pitch is left as it was.
    if (width < 1 || width != FDrawn->Width || width > FCell.Width || height > FDrawn->Height ||
        height > FCell.Height || FDrawn->Bits.empty())
        return nullptr;
    pitch = static_cast<size_t>(FDrawn->Pitch);
    return FDrawn->Bits.data();
}

std::string TEditedCanvas::FallbackOf(int code) const {
    return FEdits.count(code) ? std::string() : FCanvas.FallbackOf(code);
}

std::vector<std::string> TEditedCanvas::FallbackNames() const {
    return FCanvas.FallbackNames();
}

TInkBox TEditedCanvas::DrawnInk() const {
    if (!FDrawn)
        return FCanvas.DrawnInk();
    return {0, 0, std::min(FDrawn->Width, FCell.Width), std::min(FDrawn->Height, FCell.Height)};
}

bool TEditedCanvas::HasChar(int code) const {
    return FEdits.count(code) || FCanvas.HasChar(code);
}

TInkBox TEditedCanvas::InkBox(int code) {
    const auto edit = FEdits.find(code);
    // For an edit the box comes from its bits alone, not clipped to FCell, so it can reach past
    // the cell and needs no ClearCell before it.
    return edit != FEdits.end() ? InkBoxOf(edit->second) : FCanvas.InkBox(code);
}

TFont TEditedCanvas::RenderedFont() const {
    return FCanvas.RenderedFont();
}

std::string TEditedCanvas::RenderingNote() const {
    return FCanvas.RenderingNote();
}

} // namespace Raskelt
