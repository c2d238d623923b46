/*
 * Builds a complete TrueType file as a byte string, so that tests can have a font whose every
 * pixel they spelled out. Bytes first turns the glyph rows into outlines, noting their offsets and
 * the largest point and contour counts, because later tables repeat these. It then fills the
 * remaining tables and joins them behind a directory. Glyph numbers follow the order of the Glyphs
 * map, and the outlines and the character map both depend on that same order.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A TrueType font drawn on a pixel grid, built in memory: each glyph is rows of '#' (ink) and
// '.', top row first, its bottom row on the baseline; each '#' is a square of Step font units.
// The ascender is Ascent squares, the descender one; every advance is Advance squares. Off, when
// set, moves one point of the first glyph by half a square, off the grid.
struct TGridFont {
    // With the defaults an em is 1024 / 128 = 8 squares, the same as 7 above the baseline and 1
    // below, so at 8 pixels per em each square covers one pixel.
    int UnitsPerEm = 1024;
    int Step = 128;
    int Ascent = 7;
    int Advance = 6;
    std::map<char32_t, std::vector<std::string>> Glyphs;
    bool Off = false;

    // Codes must lie below 0xFFFF: the character map stores 16 bits of each and keeps 0xFFFF for
    // its closing segment.
    std::string Bytes() const;
};

namespace GridFontDetail {

// High byte first, as TrueType stores its numbers. Negative values come out in two's complement:
// -128 becomes FF 80.
inline void Put16(std::string& out, int value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}
inline void Put32(std::string& out, std::uint32_t value) {
    Put16(out, static_cast<int>(value >> 16));
    Put16(out, static_cast<int>(value & 0xFFFF));
}

// floor(log2(n)) for n >= 1.
inline int Log2(int n) {
    int log = 0;
    // For n = 3, 2 fits and 4 does not, giving 1; for n = 8, 2, 4 and 8 fit, giving 3.
    while ((2 << log) <= n)
        ++log;
    return log;
}

} // namespace GridFontDetail

inline std::string TGridFont::Bytes() const {
    using namespace GridFontDetail;
    // Glyph 0 is the empty .notdef; then the glyphs in code order.
    std::string glyf;
    // Each later entry is the end of one glyph and the start of the next, so the table has one
    // entry more than there are glyphs.
    std::vector<std::uint32_t> loca{0, 0}; // the empty .notdef from 0 to 0
    int maxPoints = 0, maxContours = 0;
    bool first = true;
    for (const auto& [ch, rows] : Glyphs) {
        std::vector<std::pair<int, int>> points; // four per square, clockwise
        for (size_t row = 0; row < rows.size(); ++row)
            for (size_t col = 0; col < rows[row].size(); ++col)
                if (rows[row][col] == '#') {
                    const int x = static_cast<int>(col) * Step;
                    // Rows count down from the top but y grows upwards: with 7 rows and a Step of
                    // 128, row 0 starts at 768 and row 6 at 0.
                    const int y = static_cast<int>(rows.size() - 1 - row) * Step;
                    points.insert(points.end(),
                                  {{x, y}, {x, y + Step}, {x + Step, y + Step}, {x + Step, y}});
                }
        if (Off && first && !points.empty())
            points[0].first += Step / 2;
        // Cleared even if the glyph had no ink, so Off never moves a point of a later glyph.
        first = false;
        const int contours = static_cast<int>(points.size() / 4);
        maxPoints = std::max(maxPoints, static_cast<int>(points.size()));
        maxContours = std::max(maxContours, contours);
        // A glyph without ink adds no bytes; its two equal offsets in loca mark it as empty.
        if (!points.empty()) {
            int x0 = points[0].first, y0 = points[0].second, x1 = x0, y1 = y0;
            for (const auto& [x, y] : points) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
            }
            Put16(glyf, contours);
            Put16(glyf, x0), Put16(glyf, y0), Put16(glyf, x1), Put16(glyf, y1);
            // The last point of each contour: 3, 7, 11 and so on, as every square has four.
            for (int c = 0; c < contours; ++c)
                Put16(glyf, c * 4 + 3);
            Put16(glyf, 0);                     // no instructions
            glyf.append(points.size(), '\x01'); // on the curve, two-byte deltas
            // Points are stored as steps from the one before, all x first and then all y. The
            // square at the origin gives x steps 0, 0, 128, 0 and y steps 0, 128, 0, -128.
            int last = 0;
            for (const auto& point : points)
                Put16(glyf, point.first - last), last = point.first;
            last = 0;
            for (const auto& point : points)
                Put16(glyf, point.second - last), last = point.second;
            while (glyf.size() % 4)
                glyf += '\0';
        }
        loca.push_back(static_cast<std::uint32_t>(glyf.size()));
    }
    const int glyphs = static_cast<int>(Glyphs.size()) + 1;
    const int advance = Advance * Step;

    std::string head;
    Put32(head, 0x00010000), Put32(head, 0x00010000), Put32(head, 0), Put32(head, 0x5F0F3CF5);
    Put16(head, 0x000B), Put16(head, UnitsPerEm);
    head.append(16, '\0'); // created, modified
    Put16(head, 0), Put16(head, -Step), Put16(head, advance), Put16(head, Ascent * Step);
    // The 1 before the last field selects 32-bit glyph offsets, which is why loca is written with
    // Put32.
    Put16(head, 0), Put16(head, 8), Put16(head, 2), Put16(head, 1), Put16(head, 0);

    std::string hhea;
    Put32(hhea, 0x00010000), Put16(hhea, Ascent * Step), Put16(hhea, -Step), Put16(hhea, 0);
    Put16(hhea, advance), Put16(hhea, 0), Put16(hhea, 0), Put16(hhea, advance);
    Put16(hhea, 1), Put16(hhea, 0), Put16(hhea, 0);
    hhea.append(8, '\0');
    // One metric per glyph is announced here, so hmtx must hold a pair for every glyph, .notdef
    // included.
    Put16(hhea, 0), Put16(hhea, glyphs);

    std::string maxp;
    Put32(maxp, 0x00010000), Put16(maxp, glyphs), Put16(maxp, maxPoints), Put16(maxp, maxContours);
    Put16(maxp, 0), Put16(maxp, 0), Put16(maxp, 2);
    maxp.append(16, '\0');

    std::string hmtx;
    for (int g = 0; g < glyphs; ++g)
        Put16(hmtx, advance), Put16(hmtx, 0);

    std::string locaTable;
    for (std::uint32_t offset : loca)
        Put32(locaTable, offset);

    // A format 4 map of one segment per character, and the closing 0xFFFF.
    std::vector<int> codes;
    for (const auto& glyph : Glyphs)
        codes.push_back(static_cast<int>(glyph.first));
    codes.push_back(0xFFFF);
    const int segments = static_cast<int>(codes.size());
    std::string sub;
    // The length is 16 fixed bytes plus four arrays of two bytes per segment.
    Put16(sub, 4), Put16(sub, 16 + 8 * segments), Put16(sub, 0), Put16(sub, 2 * segments);
    // For 3 segments the search fields are 4, 1 and 2.
    const int searchRange = 2 << Log2(segments);
    Put16(sub, searchRange), Put16(sub, Log2(segments)), Put16(sub, 2 * segments - searchRange);
    for (int code : codes)
        Put16(sub, code);
    Put16(sub, 0);
    for (int code : codes)
        Put16(sub, code);
    // The delta added to a code, modulo 65536, gives its glyph. If A (65) comes first, its delta
    // is 1 - 65 = 0xFFC0, and 65 + 0xFFC0 wraps to 1. The closing 0xFFFF plus 1 wraps to 0, the
    // .notdef.
    for (int i = 0; i < segments; ++i)
        Put16(sub, i + 1 < segments ? (i + 1 - codes[i]) & 0xFFFF : 1);
    for (int i = 0; i < segments; ++i)
        Put16(sub, 0);
    std::string cmap;
    Put16(cmap, 0), Put16(cmap, 1), Put16(cmap, 3), Put16(cmap, 1), Put32(cmap, 12);
    cmap += sub;

    const std::string family = "Raskelt Grid";
    std::string name;
    // The text starts at 18, after a 6-byte header and one 12-byte record.
    Put16(name, 0), Put16(name, 1), Put16(name, 18);
    Put16(name, 3), Put16(name, 1), Put16(name, 0x0409), Put16(name, 1);
    Put16(name, static_cast<int>(2 * family.size())), Put16(name, 0);
    for (char c : family)
        Put16(name, c);

    // Kept in ascending order of tag, as the table directory requires.
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"cmap", cmap}, {"glyf", glyf},      {"head", head}, {"hhea", hhea},
        {"hmtx", hmtx}, {"loca", locaTable}, {"maxp", maxp}, {"name", name}};
    std::string font;
    const int count = static_cast<int>(tables.size());
    Put32(font, 0x00010000), Put16(font, count), Put16(font, 16 << Log2(count));
    Put16(font, Log2(count)), Put16(font, count * 16 - (16 << Log2(count)));
    // The data follows the 12-byte header and 16 bytes per table: with 8 tables the first one
    // starts at 140.
    std::uint32_t offset = 12 + 16 * static_cast<std::uint32_t>(count);
    std::string data;
    for (const auto& [tag, table] : tables) {
        font += tag;
        Put32(font, 0), Put32(font, offset), Put32(font, static_cast<std::uint32_t>(table.size()));
        data += table;
        while (data.size() % 4)
            data += '\0';
        // Taken after the padding, so each table starts on a multiple of four, while the directory
        // keeps its unpadded length.
        offset =
            12 + 16 * static_cast<std::uint32_t>(count) + static_cast<std::uint32_t>(data.size());
    }
    return font + data;
}
