/*
 * Measures and draws character cells on a one-bit surface, using a main face and its fallbacks.
 * SetFont comes first; methods that need a face throw TFontError until then. The char map turns a
 * code or character into a slot of face and glyph index, the cache renders or recalls that glyph,
 * and DrawGlyph puts it on the surface, where the reading methods find its pixels. Measuring needs
 * only a glyph's facts and leaves the surface alone. All drawing shares the one surface, so a cell
 * must be read before the next is drawn.
 */
#include "GlyphCanvas.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "BitSurface.h"
#include "Errors.h"
#include "FreeTypeLibrary.h"
#include "GlyphCache.h"
#include "Messages.h"
#include "SizedFace.h"

namespace Raskelt {
namespace {

constexpr int InitialWidth = 240;
constexpr int InitialHeight = 320;
// Rendered glyphs are kept between the metric pass and the drawing up to this many bytes.
constexpr size_t GlyphCacheBudget = 32u << 20;

} // namespace

// Members are destroyed in reverse order, so their order matters: Library comes first in order to
// outlive the faces opened with its handle, and Chars, built on the main face, goes before Face.
struct TGlyphCanvas::TImpl {
    TFreeTypeLibrary Library;
    TFont Font;
    TRendering Rendering;
    std::unique_ptr<TSizedFace> Face;
    TCharSources Sources;
    std::unique_ptr<TCharMap> Chars;
    TGlyphCache Cache{GlyphCacheBudget};
    TBitSurface Surface{InitialWidth, InitialHeight};

    const TSizedFace& Sized() const {
        if (!Face)
            throw TFontError(CoreText::NoFontSelected);
        return *Face;
    }
    const TCharMap& Map() const {
        // Called for its check: Face and Chars are set together, so a face means there is a map
        // too.
        Sized();
        return *Chars;
    }

    // The code's glyph, with its rows or only its facts; null for a code that stands for no
    // character.
    const TGlyph* Glyph(int code, bool rows) { return SlotGlyph(Map().Slot(code), code, rows); }
    // The glyph of a slot, drawn for the code.
    const TGlyph* SlotGlyph(const TCharMap::TSlot& slot, int code, bool rows) {
        // A negative index draws nothing, while 0 is the font's missing glyph and is drawn like
        // any other.
        if (slot.Index < 0)
            return nullptr;
        const TSizedFace& face = Chars->Face(slot.Face);
        const auto glyph = static_cast<unsigned>(slot.Index);
        // The face number fills the high 32 bits and the glyph index the low ones: glyph 36 of
        // face 1 has the key 0x100000024. Without the face, equal indices in two fonts would share
        // an entry. Codes that map to the same glyph do share one.
        const std::uint64_t key = static_cast<std::uint64_t>(slot.Face) << 32 | glyph;
        auto render = [&] { return face.Render(glyph, code); };
        return rows ? &Cache.Glyph(key, render) : &Cache.Facts(key, render);
    }
};

TGlyphCanvas::TGlyphCanvas() : FImpl(std::make_unique<TImpl>()) {}
TGlyphCanvas::~TGlyphCanvas() = default;

void TGlyphCanvas::SetFont(const TFont& font, const TCharSources& sources,
                           const TRendering& rendering) {
    // Both are built before anything is replaced, so when either throws, the canvas keeps its
    // previous font.
    auto face = std::make_unique<TSizedFace>(FImpl->Library.Handle(), font, rendering);
    auto chars = std::make_unique<TCharMap>(FImpl->Library.Handle(), font, *face, sources);
    // The old map goes before the old face it was built on. Moving the pointer leaves the new face
    // at the address its map was given.
    FImpl->Chars = std::move(chars);
    FImpl->Face = std::move(face);
    // The keys hold only face number and glyph index, so glyphs of the previous font would be
    // taken for the new one's.
    FImpl->Cache = TGlyphCache(GlyphCacheBudget);
    FImpl->Font = font;
    FImpl->Sources = sources;
    FImpl->Rendering = rendering;
}

bool TGlyphCanvas::HasFont() const {
    return FImpl->Face != nullptr;
}
const TFont& TGlyphCanvas::Font() const {
    return FImpl->Font;
}
const TCharSources& TGlyphCanvas::Sources() const {
    return FImpl->Sources;
}
const TRendering& TGlyphCanvas::Rendering() const {
    return FImpl->Rendering;
}
bool TGlyphCanvas::IgnoresRendering() const {
    return FImpl->Face && FImpl->Face->IsBitmap() && !FImpl->Rendering.IsDefault();
}
char32_t TGlyphCanvas::CharOf(int code) const {
    return FImpl->Map().Slot(code).Char;
}
bool TGlyphCanvas::HasChar(int code) const {
    // Only index 0 counts as missing. A code that stands for no character has a negative index and
    // passes here, so MissingCodes does not report it.
    return FImpl->Map().Slot(code).Index != 0;
}
bool TGlyphCanvas::Mapped(int code) const {
    return FImpl->Map().Mapped(code);
}
std::string TGlyphCanvas::FaceName(int code) const {
    return FImpl->Map().Face(FImpl->Map().Slot(code).Face).Rendered().Name;
}
std::string TGlyphCanvas::FallbackOf(int code) const {
    const int face = FImpl->Map().Slot(code).Face;
    return face == 0 ? std::string() : FImpl->Chars->Face(face).Rendered().Name;
}

std::vector<int> TGlyphCanvas::MissingCodes(int first, int last) const {
    std::vector<int> missing;
    for (int code = first; code <= last; ++code)
        if (!HasChar(code))
            missing.push_back(code);
    return missing;
}

int TGlyphCanvas::Baseline() const {
    return FImpl->Sized().Metrics().Ascender;
}

namespace {

// "27 pixels (20pt)" for an em, "27 pixels high" for a cell height.
TMessage SizeText(const TFont& font) {
    if (font.Height > 0)
        return TMessage(CoreText::PixelsHigh, {{"pixels", std::to_string(font.Height)}});
    return TMessage(CoreText::PixelsOfPoints, {{"pixels", std::to_string(-font.Height)},
                                               {"points", std::to_string(font.Size())}});
}

} // namespace

std::vector<TMessage> TGlyphCanvas::StrikeWarnings() const {
    std::vector<TMessage> lines;
    // No font gives no warnings, instead of the error that Map would throw.
    if (!FImpl->Face)
        return lines;
    for (int index = 0; index < FImpl->Chars->FaceCount(); ++index) {
        const TSizedFace& face = FImpl->Chars->Face(index);
        if (!face.OffSize())
            continue;
        lines.push_back(
            TMessage(index == 0 ? CoreText::NoStrikeConverted : CoreText::NoStrikeFallback,
                     {{"font", face.Rendered().Name},
                      {"asked", SizeText(face.Asked())},
                      {"own", SizeText(face.Rendered())}}));
    }
    return lines;
}

std::vector<std::string> TGlyphCanvas::FallbackNames() const {
    std::vector<std::string> names;
    for (int face = 1; face < FImpl->Map().FaceCount(); ++face)
        names.push_back(FImpl->Chars->Face(face).Rendered().Name);
    return names;
}

int TGlyphCanvas::Width() const {
    return FImpl->Surface.Width();
}
int TGlyphCanvas::Height() const {
    return FImpl->Surface.Height();
}

TExtent TGlyphCanvas::Measure(int code) {
    const int height = FImpl->Sized().Metrics().CellHeight;
    const TGlyph* glyph = FImpl->Glyph(code, false);
    return {glyph ? glyph->Advance : 0, height};
}

void TGlyphCanvas::ClearCell(int width, int height) {
    FImpl->Surface.Grow(width, height);
    FImpl->Surface.Fill(0, 0, width, height, false);
}

void TGlyphCanvas::DrawChar(int code) {
    DrawGlyph(FImpl->Glyph(code, true));
}

TExtent TGlyphCanvas::MeasureCharacter(char32_t ch) {
    const TGlyph* glyph = FImpl->SlotGlyph(FImpl->Map().CharSlot(ch), 0, false);
    return {glyph ? glyph->Advance : 0, FImpl->Sized().Metrics().CellHeight};
}

void TGlyphCanvas::DrawCharacter(char32_t ch) {
    DrawGlyph(FImpl->SlotGlyph(FImpl->Map().CharSlot(ch), 0, true));
}

std::vector<char32_t> TGlyphCanvas::Characters() const {
    return FImpl->Map().Characters();
}

std::string TGlyphCanvas::FaceNameOfChar(char32_t ch) const {
    const TCharMap::TSlot slot = FImpl->Map().CharSlot(ch);
    // Stricter than HasChar: the missing glyph and no glyph both give an empty name.
    return slot.Index > 0 ? FImpl->Chars->Face(slot.Face).Rendered().Name : std::string();
}

// The order matters: grow the surface, clear the cell, place the glyph, then lay the lines over
// it, as clearing would wipe whatever came earlier. Row 0 is the cell's top and Top counts up from
// the baseline, so with an ascender of 12 and a Top of 9 the bitmap starts at row 3. A null glyph
// leaves the surface as it was.
void TGlyphCanvas::DrawGlyph(const TGlyph* glyph) {
    const TFaceMetrics& metrics = FImpl->Sized().Metrics();
    if (!glyph)
        return;
    TBitSurface& surface = FImpl->Surface;
    surface.Grow(glyph->Advance, metrics.CellHeight);
    surface.Fill(0, 0, glyph->Advance, metrics.CellHeight, false);
    surface.Place(glyph->Rows, glyph->Left, metrics.Ascender - glyph->Top);
    if (FImpl->Font.Underline)
        surface.Fill(0, metrics.UnderlineTop, glyph->Advance,
                     metrics.UnderlineTop + metrics.UnderlineThickness, true);
    if (FImpl->Font.StrikeOut)
        surface.Fill(0, metrics.StrikeTop, glyph->Advance,
                     metrics.StrikeTop + metrics.StrikeThickness, true);
}

// Works out from the cached facts the ink that DrawGlyph would leave, so the two must place the
// glyph and its lines alike.
TInkBox TGlyphCanvas::InkBox(int code) {
    const TFaceMetrics& metrics = FImpl->Sized().Metrics();
    const TGlyph* glyph = FImpl->Glyph(code, false);
    if (!glyph)
        return {};
    // Starts inside out, so that the first add sets all four edges and a box nothing was added to
    // still counts as empty.
    TInkBox box{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    auto add = [&box](int left, int top, int right, int bottom) {
        box.Left = std::min(box.Left, left);
        box.Top = std::min(box.Top, top);
        box.Right = std::max(box.Right, right);
        box.Bottom = std::max(box.Bottom, bottom);
    };
    const int top = metrics.Ascender - glyph->Top;
    if (!glyph->Ink.Empty())
        add(glyph->Left + glyph->Ink.Left, top + glyph->Ink.Top, glyph->Left + glyph->Ink.Right,
            top + glyph->Ink.Bottom);
    // With no advance there is no line to draw, and adding one would stretch the box to column 0
    // and the line's rows.
    if (glyph->Advance > 0 && FImpl->Font.Underline)
        add(0, metrics.UnderlineTop, glyph->Advance,
            metrics.UnderlineTop + metrics.UnderlineThickness);
    if (glyph->Advance > 0 && FImpl->Font.StrikeOut)
        add(0, metrics.StrikeTop, glyph->Advance, metrics.StrikeTop + metrics.StrikeThickness);
    return box.Empty() ? TInkBox{} : box;
}

bool TGlyphCanvas::IsInk(int x, int y) const {
    return FImpl->Surface.At(x, y);
}

void TGlyphCanvas::ReadBits(int y, int width, unsigned char* bits) const {
    FImpl->Surface.ReadBits(y, width, bits);
}

const unsigned char* TGlyphCanvas::CellBits(int width, int height, size_t& pitch) const {
    // The rows serve as they are unless the byte that holds the cell's last column also holds
    // ink beyond it (the surface may be wider than the cell, and a glyph may pass its edge).
    const TBitSurface& surface = FImpl->Surface;
    const TBitRows& rows = surface.Rows();
    if (width < 1 || rows.Width < width || rows.Height < height || rows.Bits.empty())
        return nullptr;
    // At width 10 the second byte holds columns 8 to 15, so ink with its right edge at 12 would
    // show in it and the rows are refused. At width 16, ink reaching 20 lies in later bytes, which
    // the cell does not use.
    if (width % 8 != 0 && !surface.Ink().Empty() && surface.Ink().Right > width)
        return nullptr;
    // Set only on success. The pointer returned leads into the surface's own rows, so use it
    // before the surface changes.
    pitch = static_cast<size_t>(rows.Pitch);
    return rows.Bits.data();
}

// Writes one byte per pixel, 1 for ink and 0 for none, so the buffer needs room for width bytes.
void TGlyphCanvas::ReadRow(int y, int width, unsigned char* ink) const {
    for (int x = 0; x < width; ++x)
        ink[x] = FImpl->Surface.At(x, y) ? 1 : 0;
}

TInkBox TGlyphCanvas::DrawnInk() const {
    return FImpl->Surface.Ink();
}

TFont TGlyphCanvas::RenderedFont() const {
    return FImpl->Sized().Rendered();
}

std::string TGlyphCanvas::RenderingNote() const {
    // The main face's choices, or, where a bitmap main face leaves them aside, those its outline
    // fallbacks render with.
    const TCharMap& map = FImpl->Map();
    for (int face = 0; face < map.FaceCount(); ++face)
        if (const TRendering& rendering = map.Face(face).Rendering(); !rendering.IsDefault())
            return RenderingText(rendering);
    return {};
}

int TGlyphCanvas::GridPixels(int first, int last) const {
    return FImpl->Sized().GridPixels(first, last);
}

bool TGlyphCanvas::ByteCoded() const {
    return FImpl->Sized().ByteCoded();
}

} // namespace Raskelt
