/*
 * Keeps rendered glyphs by key, with their rows while the budget lasts and otherwise only their
 * measurements. A glyph whose rows are not kept passes through a single scratch slot, which the
 * next such glyph overwrites.
 */
#include "GlyphCache.h"

namespace Raskelt {

TGlyphCache::TEntry& TGlyphCache::Add(std::uint64_t index, TGlyph glyph) {
    TEntry entry;
    // The entry's own size is charged along with the rows, but entries stored without rows are not
    // charged.
    const size_t bytes = glyph.Rows.Bits.size() + sizeof(TEntry);
    if (FBytes + bytes <= FBudget) {
        FBytes += bytes;
        entry.HasRows = true;
    } else {
        // The full glyph moves to the scratch slot, and a copy with the same measurements but no
        // bits goes into the map.
        FScratch = std::move(glyph);
        const TBitRows& rows = FScratch.Rows;
        glyph = {FScratch.Advance,
                 FScratch.Left,
                 FScratch.Top,
                 {rows.Width, rows.Height, rows.Pitch, {}},
                 FScratch.Ink};
    }
    entry.Glyph = std::move(glyph);
    return FEntries.insert_or_assign(index, std::move(entry)).first->second;
}

const TGlyph& TGlyphCache::Glyph(std::uint64_t index, const std::function<TGlyph()>& render) {
    auto found = FEntries.find(index);
    if (found == FEntries.end()) {
        TEntry& entry = Add(index, render());
        // Add has just left the complete glyph in the scratch slot if its rows were not kept.
        return entry.HasRows ? entry.Glyph : FScratch;
    }
    if (found->second.HasRows)
        return found->second.Glyph;
    FScratch = render();
    return FScratch;
}

const TGlyph& TGlyphCache::Facts(std::uint64_t index, const std::function<TGlyph()>& render) {
    if (auto found = FEntries.find(index); found != FEntries.end())
        return found->second.Glyph;
    return Add(index, render()).Glyph;
}

} // namespace Raskelt
