#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "GlyphEdits.h"

namespace Raskelt {

// Where the value of a project's top-level "glyphs" key lies in its text, and the edits it spells.
struct TSkimmedGlyphs {
    std::size_t Begin = 0; // the value's '{'
    std::size_t End = 0;   // just past its '}'
    TGlyphEdits Edits;
};

// The glyph edits of a project text in their plain form, read straight from the text: an object
// of codes, each once, whose arrays hold rows of only '#' and '.', no escapes anywhere in it and
// none in the top-level keys. Gives nothing for any other text (no such key, another form, rows
// GlyphFromRows refuses), which the JSON parser then reads and judges.
std::optional<TSkimmedGlyphs> SkimGlyphs(std::string_view text);

} // namespace Raskelt
