/*
 * Checks the glyph editor's bit operations on small pictures written as strings, '#' for ink and
 * '.' for none. Rows turns the strings into TBitRows, an operation is applied, and GlyphRows turns
 * the result back for comparison with the picture expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BitRows.h"
#include "GlyphEdits.h"

using namespace Raskelt;

namespace {

TBitRows Rows(const std::vector<std::string>& rows) {
    return GlyphFromRows(0x41, rows);
}

} // namespace

TEST(BitRows, TheEditorsOperationsGiveTheRowsDrawnByHand) {
    // Ten columns do not fill whole bytes, so a shift has to carry between bytes and an inversion
    // has to spare the spare bits.
    const TBitRows glyph = Rows({"##......#.", "..........", "#........#"});
    const struct {
        const char* Name;
        TBitRows Result;
        std::vector<std::string> Expected;
    } cases[] = {
        {"right", Shifted(glyph, 1, 0), {".##......#", "..........", ".#........"}},
        {"left", Shifted(glyph, -1, 0), {"#......#..", "..........", "........#."}},
        {"down", Shifted(glyph, 0, 1), {"..........", "##......#.", ".........."}},
        {"up", Shifted(glyph, 0, -1), {"..........", "#........#", ".........."}},
        {"far off", Shifted(glyph, 10, 0), {"..........", "..........", ".........."}},
        {"invert", Inverted(glyph), {"..######.#", "##########", ".########."}},
        {"clear", BlankRows({10, 3}), {"..........", "..........", ".........."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphRows(c.Result), c.Expected) << c.Name;
        // The unused bits of each row stay 0, so that equal pictures compare equal.
        EXPECT_EQ(c.Result, Rows(c.Expected)) << c.Name;
    }
}

TEST(BitRows, LinesAndBitsStayInsideTheRows) {
    // The first two cases join the same points in opposite directions and differ: at x = 1 the
    // line lies halfway between rows 0 and 1, and the tie goes to the row nearer the end point.
    const struct {
        int X0, Y0, X1, Y1;
        bool Ink;
        std::vector<std::string> Expected;
    } cases[] = {
        {0, 0, 4, 2, true, {"#....", ".##..", "...##"}},
        {4, 2, 0, 0, true, {"##...", "..##.", "....#"}},
        {2, 1, 2, 1, true, {".....", "..#..", "....."}},
        // A line running off the rows sets what lies inside.
        {-2, 1, 7, 1, true, {".....", "#####", "....."}},
        {0, 0, 4, 0, false, {".....", "#####", "#####"}},
    };
    for (const auto& c : cases) {
        // Ink is drawn on blank rows and erased from full ones, so that either change shows.
        TBitRows rows = c.Ink ? BlankRows({5, 3}) : Rows({"#####", "#####", "#####"});
        SetLine(rows, c.X0, c.Y0, c.X1, c.Y1, c.Ink);
        EXPECT_EQ(GlyphRows(rows), c.Expected) << c.X0 << "," << c.Y0 << "-" << c.X1 << "," << c.Y1;
    }
    // In a 3 x 2 glyph, column 3 and row 2 are the first ones outside; setting them changes
    // nothing.
    TBitRows rows = BlankRows({3, 2});
    SetBit(rows, 3, 0, true);
    SetBit(rows, -1, 0, true);
    SetBit(rows, 0, 2, true);
    EXPECT_EQ(rows, BlankRows({3, 2}));
    EXPECT_FALSE(rows.InkAt(5, 5));
}
