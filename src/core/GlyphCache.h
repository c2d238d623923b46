#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "SizedFace.h"

namespace Raskelt {

// Rendered glyphs by key (a glyph index, with the face in the high bits where there are several).
// Each is rendered once; its rows are kept while they fit the budget, its advance and ink box
// always.
class TGlyphCache {
public:
    explicit TGlyphCache(size_t budget) : FBudget(budget) {}

    // The glyph with its rows, rendered on first use and again when its rows did not fit; valid
    // until the next call.
    const TGlyph& Glyph(std::uint64_t index, const std::function<TGlyph()>& render);
    // The glyph's advance, placement and ink box; its rows may be missing.
    const TGlyph& Facts(std::uint64_t index, const std::function<TGlyph()>& render);
    // Bytes of rows kept.
    size_t Bytes() const { return FBytes; }

private:
    struct TEntry {
        TGlyph Glyph;
        bool HasRows = false;
    };
    TEntry& Add(std::uint64_t index, TGlyph glyph);

    size_t FBudget;
    size_t FBytes = 0;
    std::unordered_map<std::uint64_t, TEntry> FEntries;
    TGlyph FScratch;
};

} // namespace Raskelt
