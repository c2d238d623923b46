/*
 * Measures a range of codes through a glyph canvas, finds the codes whose ink leaves the cell or
 * whose character is missing, and words the result as messages. MeasureRange gives a cell,
 * CheckGlyphs turns it into one record per code, and GlyphWarnings groups the records into lines
 * with their codes compressed by CodeList. ReadCell stands apart: it draws one glyph and copies
 * its pixels out as packed bits. Nothing is kept here between calls; the state is the canvas's
 * own, and ReadCell replaces what was drawn on it.
 */
#include "GlyphCheck.h"

#include <algorithm>

#include "CodePage.h"
#include "Messages.h"

namespace Raskelt {

// Right and Bottom are exclusive, so ink may end exactly at the cell's size: in a cell 8 wide, a
// box with Left -1 and Right 8 gives EdgeLeft alone, and Right 9 would add EdgeRight.
unsigned CutEdges(const TInkBox& ink, TExtent cell) {
    if (ink.Empty())
        return 0;
    unsigned edges = 0;
    if (ink.Left < 0)
        edges |= EdgeLeft;
    if (ink.Right > cell.Width)
        edges |= EdgeRight;
    if (ink.Top < 0)
        edges |= EdgeTop;
    if (ink.Bottom > cell.Height)
        edges |= EdgeBottom;
    return edges;
}

std::string EdgeNames(unsigned edges) {
    std::vector<const char*> names;
    for (auto [edge, name] : {std::pair{EdgeLeft, "left"}, std::pair{EdgeRight, "right"},
                              std::pair{EdgeTop, "top"}, std::pair{EdgeBottom, "bottom"}})
        if (edges & edge)
            names.push_back(name);
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

TExtent MeasureRange(IGlyphCanvas& canvas, int first, int last, const std::function<void()>& step) {
    TExtent cell;
    for (int code = first; code <= last; ++code) {
        const TExtent extent = canvas.Measure(code);
        // Width and height grow separately, so the cell may match no single glyph: extents of 5 x
        // 12 and 9 x 10 give 9 x 12.
        cell.Width = std::max(cell.Width, extent.Width);
        cell.Height = std::max(cell.Height, extent.Height);
        if (step)
            step();
    }
    return cell;
}

std::vector<TGlyphCheck> CheckGlyphs(IGlyphCanvas& canvas, int first, int last, TExtent cell) {
    std::vector<TGlyphCheck> checks;
    for (int code = first; code <= last; ++code)
        checks.push_back({code, !canvas.HasChar(code), CutEdges(canvas.InkBox(code), cell)});
    return checks;
}

std::string CodeList(const std::vector<int>& codes) {
    std::string text;
    for (size_t i = 0; i < codes.size();) {
        size_t j = i;
        // Extends the run while the next code is exactly one higher. For 0x7F, 0x81, 0x82 the
        // first run ends at once and the second covers two codes, giving "0x7F, 0x81-0x82"; a
        // repeated code would begin a new run.
        while (j + 1 < codes.size() && codes[j + 1] == codes[j] + 1)
            ++j;
        if (!text.empty())
            text += ", ";
        text += CodeText(codes[i]);
        if (j > i)
            text += "-" + CodeText(codes[j]);
        i = j + 1;
    }
    return text;
}

std::string CodesText(const std::vector<int>& codes) {
    return (codes.size() == 1 ? "code " : "codes ") + CodeList(codes);
}

std::vector<TMessage> GlyphWarnings(const std::vector<TGlyphCheck>& checks,
                                    const std::string& fontName, bool fallbacks) {
    std::vector<TMessage> lines;
    std::vector<int> missing;
    for (const auto& check : checks)
        if (check.Missing)
            missing.push_back(check.Code);
    if (!missing.empty())
        lines.push_back(TMessage(fallbacks ? CoreText::FallbacksLack : CoreText::Lacks,
                                 {{"font", fontName}, {"codes", CodeList(missing)}},
                                 static_cast<long long>(missing.size())));

    // A glyph cut at two edges is listed in both lines, since each edge makes its own pass over
    // the checks.
    for (const auto& [edge, text] :
         {std::pair{EdgeLeft, CoreText::CutLeft}, std::pair{EdgeRight, CoreText::CutRight},
          std::pair{EdgeTop, CoreText::CutTop}, std::pair{EdgeBottom, CoreText::CutBottom}}) {
        std::vector<int> cut;
        for (const auto& check : checks)
            if (check.Cut & edge)
                cut.push_back(check.Code);
        if (!cut.empty())
            lines.push_back(
                TMessage(text, {{"codes", CodeList(cut)}}, static_cast<long long>(cut.size())));
    }
    return lines;
}

std::vector<TMessage> FallbackLines(const IGlyphCanvas& canvas, int first, int last) {
    std::vector<std::pair<std::string, std::vector<int>>> sources;
    for (int code = first; code <= last; ++code) {
        const std::string source = canvas.FallbackOf(code);
        if (source.empty())
            continue;
        // A linear search in a vector, not a map, keeps the fallbacks in the order of their first
        // code.
        auto found = std::find_if(sources.begin(), sources.end(),
                                  [&](const auto& known) { return known.first == source; });
        if (found == sources.end())
            found = sources.insert(sources.end(), {source, {}});
        found->second.push_back(code);
    }
    std::vector<TMessage> lines;
    for (const auto& [source, codes] : sources)
        lines.push_back(
            TMessage(CoreText::FromFallback, {{"codes", CodeList(codes)}, {"font", source}}));
    return lines;
}

TBitRows ReadCell(IGlyphCanvas& canvas, int code, TExtent cell) {
    TBitRows bits;
    bits.Width = std::max(cell.Width, 0);
    bits.Height = std::max(cell.Height, 0);
    // Rounds up to whole bytes: 9 pixels take 2 bytes per row.
    bits.Pitch = (bits.Width + 7) / 8;
    bits.Bits.assign(static_cast<size_t>(bits.Pitch) * bits.Height, 0);
    canvas.ClearCell(cell.Width, cell.Height);
    canvas.DrawChar(code);
    for (int y = 0; y < bits.Height; ++y)
        canvas.ReadBits(y, bits.Width, bits.Bits.data() + static_cast<size_t>(y) * bits.Pitch);
    return bits;
}

} // namespace Raskelt
