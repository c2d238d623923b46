#include "GlyphCanvas.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include "CodePage.h"
#include "Errors.h"
#include "FontLookup.h"
#include "FreeTypeLibrary.h"

namespace Raskelt {
namespace {

constexpr int InitialWidth = 240;
constexpr int InitialHeight = 320;
// Rendered glyphs are kept between the metric pass and the drawing up to this many bytes.
constexpr size_t GlyphCacheBudget = 32u << 20;
// A cell or glyph may span at most this many ems (plus a margin for tiny sizes) and never more
// than MaxPixels in either direction; fonts that claim more are refused, not drawn.
constexpr int MaxEms = 8;
constexpr int MaxPixelsMargin = 64;
constexpr int MaxPixels = 12000;

// FreeType's own words for an error code (its builds leave FT_Error_String empty).
const char* FreeTypeMessage(FT_Error error) {
#undef FTERRORS_H_
#define FT_ERROR_START_LIST switch (FT_ERROR_BASE(error)) {
#define FT_ERRORDEF(e, v, s)                                                                       \
    case v:                                                                                        \
        return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
    return nullptr;
}

std::string FreeTypeReason(FT_Error error) {
    if (FT_ERROR_BASE(error) == FT_Err_Out_Of_Memory)
        return MemoryBudgetReason();
    const char* text = FreeTypeMessage(error);
    return text ? text : "FreeType error " + std::to_string(error);
}

// The error for a font file that cannot be used, with the reason why.
TFontError FontFileError(const std::string& shown, const std::string& reason) {
    return TFontError("Unable to read font file: " + shown, reason);
}

struct TFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using TFace = std::unique_ptr<FT_FaceRec_, TFaceDeleter>;

// A rendered glyph: one bit per pixel, 1 for ink, rows of Pitch bytes with the leftmost pixel
// in bit 0x80.
struct TGlyph {
    int Advance = 0;
    int Left = 0; // from the pen to the first column
    int Top = 0;  // from the baseline up to the first row
    int Width = 0;
    int Height = 0;
    int Pitch = 0;
    std::vector<unsigned char> Ink;
};

// For each byte of glyph bits, the eight canvas bytes (1 for ink) it stands for, in memory order.
const std::array<std::uint64_t, 256>& SpreadBits() {
    static const auto Table = [] {
        std::array<std::uint64_t, 256> table{};
        for (int bits = 0; bits < 256; ++bits) {
            unsigned char pixels[8];
            for (int k = 0; k < 8; ++k)
                pixels[k] = static_cast<unsigned char>((bits >> (7 - k)) & 1);
            std::memcpy(&table[bits], pixels, sizeof pixels);
        }
        return table;
    }();
    return Table;
}

// Marks row[left + x] as ink for every ink pixel x of first..last - 1 in a row of glyph bits.
void PaintRow(const unsigned char* bits, int first, int last, unsigned char* row, int left) {
    int x = first;
    for (; x < last && (x & 7) != 0; ++x)
        row[left + x] |= (bits[x >> 3] >> (7 - (x & 7))) & 1;
    const auto& spread = SpreadBits();
    for (; x + 8 <= last; x += 8) {
        if (const unsigned char eight = bits[x >> 3]) {
            std::uint64_t pixels = 0;
            std::memcpy(&pixels, row + left + x, sizeof pixels);
            pixels |= spread[eight];
            std::memcpy(row + left + x, &pixels, sizeof pixels);
        }
    }
    for (; x < last; ++x)
        row[left + x] |= (bits[x >> 3] >> (7 - (x & 7))) & 1;
}

// A face sized for one font, with everything drawing needs to know about it.
struct TSizedFace {
    TFace Face;
    TFont Rendered;
    bool ByteCodes = false; // the charmap is indexed by the byte itself
    bool SynthBold = false;
    bool SynthItalic = false;
    int Ascender = 0; // pixels above the baseline
    int CellHeight = 0;
    int UnderlineTop = 0; // rows, from the top of the cell
    int UnderlineThickness = 1;
    int StrikeTop = 0;
    int StrikeThickness = 1;
    int MaxExtent = 0; // largest cell or glyph extent accepted
    std::string Shown; // how messages name the font
    std::unordered_map<FT_UInt, TGlyph> Cache;
    size_t CacheBytes = 0;
};

// Refuses what FreeType would block on or misreport: a missing, unreadable or special file.
void CheckFontFile(const std::string& file, const std::string& shown) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        throw FontFileError(shown, std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        throw FontFileError(shown, std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode))
        throw FontFileError(shown, "not a regular file");
    int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        throw FontFileError(shown, std::strerror(errno));
    ::close(descriptor);
}

TFace OpenFace(FT_Library library, const std::string& file, int index, const std::string& shown) {
    CheckFontFile(file, shown);
    FT_Face face = nullptr;
    if (FT_Error error = FT_New_Face(library, file.c_str(), index, &face))
        throw FontFileError(shown, FreeTypeReason(error));
    TFace owner(face);
    if (face->num_glyphs <= 0)
        throw TFontError("Font file has no glyphs: " + shown);
    if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes <= 0)
        throw TFontError("Font file has no usable sizes: " + shown);
    return owner;
}

int RoundPixels(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}
int CeilPixels(FT_Pos value) {
    return static_cast<int>((value + 63) >> 6);
}
int FloorPixels(FT_Pos value) {
    return static_cast<int>(value >> 6);
}

// Sets the face to the font's size: the em for scalable faces, the nearest strike otherwise.
// Returns the em in pixels.
int SizeFace(FT_Face face, const TFont& font, const std::string& shown) {
    if (!FT_IS_SCALABLE(face)) {
        int best = 0;
        if (font.Height != 0) {
            auto distance = [&](int i) {
                const FT_Bitmap_Size& size = face->available_sizes[i];
                int have = font.Height < 0 ? RoundPixels(size.y_ppem) : size.height;
                return std::abs(have - std::abs(font.Height));
            };
            for (int i = 1; i < face->num_fixed_sizes; ++i)
                if (distance(i) < distance(best))
                    best = i;
        }
        if (FT_Error error = FT_Select_Size(face, best))
            throw TFontError("Unable to size font: " + shown, FreeTypeReason(error));
        int ppem = RoundPixels(face->available_sizes[best].y_ppem);
        return ppem > 0 ? ppem : face->available_sizes[best].height;
    }
    int em = 0;
    if (font.Height < 0)
        em = -font.Height;
    else if (font.Height == 0)
        em = 11;
    else {
        int units = face->ascender - face->descender;
        if (units <= 0)
            units = face->units_per_EM;
        em = static_cast<int>(
            std::lround(static_cast<double>(font.Height) * face->units_per_EM / units));
    }
    em = std::max(em, 1);
    if (FT_Error error = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)))
        throw TFontError("Unable to size font: " + shown, FreeTypeReason(error));
    return em;
}

void PlaceLines(TSizedFace& sized, int em) {
    FT_Face face = sized.Face.get();
    const int baseline = sized.Ascender;
    int underlineCentre = std::max(1, (em + 9) / 10);
    int underlineThickness = std::max(1, (em + 10) / 20);
    int strikeTop = std::max(0, baseline - std::max(1, (em * 3 + 5) / 10));
    int strikeThickness = underlineThickness;
    if (FT_IS_SCALABLE(face)) {
        FT_Fixed scale = face->size->metrics.y_scale;
        underlineThickness = std::max(1, RoundPixels(FT_MulFix(face->underline_thickness, scale)));
        underlineCentre = -RoundPixels(FT_MulFix(face->underline_position, scale));
        strikeThickness = underlineThickness;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            os2 && os2->version != 0xFFFFu && os2->yStrikeoutSize > 0) {
            strikeThickness = std::max(1, RoundPixels(FT_MulFix(os2->yStrikeoutSize, scale)));
            strikeTop = baseline - RoundPixels(FT_MulFix(os2->yStrikeoutPosition, scale));
        }
    }
    sized.UnderlineThickness = underlineThickness;
    sized.UnderlineTop = baseline + underlineCentre - underlineThickness / 2;
    sized.StrikeThickness = strikeThickness;
    sized.StrikeTop = strikeTop;
}

std::unique_ptr<TSizedFace> LoadFont(FT_Library library, const TFont& font) {
    auto sized = std::make_unique<TSizedFace>();
    sized->Rendered = font;
    if (!font.FilePath.empty()) {
        sized->Face = OpenFace(library, font.FilePath, 0, font.FilePath);
        FT_Face face = sized->Face.get();
        sized->Rendered.Name = face->family_name ? face->family_name : font.FilePath;
        sized->SynthBold = font.Bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
        sized->SynthItalic = font.Italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
    } else {
        TFontLocation location = LocateFont(font);
        sized->Face = OpenFace(library, location.File, location.Index, location.File);
        sized->Rendered.Name = location.Family;
        sized->SynthBold = location.SynthBold;
        sized->SynthItalic = location.SynthItalic;
        if (!font.StyleName.empty()) {
            sized->Rendered.Bold = location.FaceBold;
            sized->Rendered.Italic = location.FaceItalic;
        }
    }
    FT_Face face = sized->Face.get();
    sized->Shown = font.FilePath.empty() ? sized->Rendered.Name : font.FilePath;
    const std::string& shown = sized->Shown;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        if (face->num_charmaps > 0 && FT_Set_Charmap(face, face->charmaps[0]) == 0)
            sized->ByteCodes = true;
    }
    int em = SizeFace(face, font, shown);
    sized->Rendered.Height = -em;
    const FT_Size_Metrics& metrics = face->size->metrics;
    sized->Ascender = CeilPixels(metrics.ascender);
    sized->CellHeight = sized->Ascender - FloorPixels(metrics.descender);
    if (sized->CellHeight <= 0) {
        sized->Ascender = em;
        sized->CellHeight = em;
    }
    sized->MaxExtent = std::min(MaxPixels, MaxEms * em + MaxPixelsMargin);
    if (sized->CellHeight > sized->MaxExtent)
        throw FontFileError(shown, "cell height of " + std::to_string(sized->CellHeight) +
                                       " pixels is out of range");
    PlaceLines(*sized, em);
    return sized;
}

// Renders the code's glyph in monochrome; throws TFontError for a glyph that cannot be loaded or
// is too large to draw. A glyph that FreeType cannot render draws nothing.
TGlyph Render(TSizedFace& sized, FT_UInt index, int code) {
    TGlyph glyph;
    FT_Face face = sized.Face.get();
    auto refuse = [&](const std::string& why) {
        throw FontFileError(sized.Shown, "glyph of code " + CodeText(code) + ": " + why);
    };
    auto tooLarge = [&](FT_Pos width, FT_Pos height) {
        return width > sized.MaxExtent || height > sized.MaxExtent;
    };
    if (FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO))
        refuse(FreeTypeReason(error));
    FT_GlyphSlot slot = face->glyph;
    if (sized.SynthItalic)
        FT_GlyphSlot_Oblique(slot);
    if (sized.SynthBold)
        FT_GlyphSlot_Embolden(slot);
    glyph.Advance = std::max(0, RoundPixels(slot->advance.x));
    if (glyph.Advance > sized.MaxExtent)
        refuse("advance of " + std::to_string(glyph.Advance) + " pixels is out of range");
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box{};
        FT_Outline_Get_CBox(&slot->outline, &box);
        if (tooLarge(CeilPixels(box.xMax) - FloorPixels(box.xMin),
                     CeilPixels(box.yMax) - FloorPixels(box.yMin)))
            refuse("outline is too large to draw");
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return glyph;
    if (tooLarge(bitmap.width, bitmap.rows))
        refuse("bitmap is too large to draw");
    // A bitmap glyph may come without its bits (a BDF character with no BITMAP lines).
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    const unsigned rowBytes = mono ? (bitmap.width + 7) / 8 : bitmap.width;
    const unsigned pitch = bitmap.pitch < 0 ? 0u - static_cast<unsigned>(bitmap.pitch)
                                            : static_cast<unsigned>(bitmap.pitch);
    if (!bitmap.buffer || pitch < rowBytes)
        return glyph;
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    glyph.Width = static_cast<int>(bitmap.width);
    glyph.Height = static_cast<int>(bitmap.rows);
    glyph.Pitch = (glyph.Width + 7) / 8;
    glyph.Ink.assign(static_cast<size_t>(glyph.Pitch) * glyph.Height, 0);
    for (int y = 0; y < glyph.Height; ++y) {
        // A negative pitch stores the rows bottom up.
        const int stored = bitmap.pitch < 0 ? glyph.Height - 1 - y : y;
        const unsigned char* row = bitmap.buffer + static_cast<size_t>(stored) * pitch;
        unsigned char* out = glyph.Ink.data() + static_cast<size_t>(y) * glyph.Pitch;
        if (mono) {
            std::memcpy(out, row, static_cast<size_t>(glyph.Pitch));
            if (glyph.Width % 8 != 0)
                out[glyph.Pitch - 1] &= static_cast<unsigned char>(0xFF00u >> (glyph.Width % 8));
        } else {
            for (int x = 0; x < glyph.Width; ++x)
                if (row[x] == 255)
                    out[x >> 3] |= static_cast<unsigned char>(0x80 >> (x & 7));
        }
    }
    return glyph;
}

} // namespace

struct TGlyphCanvas::TImpl {
    TFreeTypeLibrary Library;
    TFont Font;
    std::unique_ptr<TSizedFace> Sized;
    int Width = InitialWidth;
    int Height = InitialHeight;
    std::vector<unsigned char> Pixels = std::vector<unsigned char>(InitialWidth * InitialHeight, 0);

    TSizedFace& Face() const {
        if (!Sized)
            throw TFontError("No font selected");
        return *Sized;
    }

    // The glyph index for a code, or -1 for a code that stands for no character.
    long GlyphIndex(int code) const {
        TSizedFace& sized = Face();
        char32_t ch = CharOf(code);
        if (ch == 0)
            return -1;
        return static_cast<long>(FT_Get_Char_Index(sized.Face.get(), ch));
    }

    char32_t CharOf(int code) const {
        if (Face().ByteCodes)
            return static_cast<unsigned>(code) & 0xFFu;
        return DecodeChar(Font.Charset, code);
    }

    const TGlyph& Glyph(FT_UInt index, int code, TGlyph& scratch) const {
        TSizedFace& sized = Face();
        if (auto found = sized.Cache.find(index); found != sized.Cache.end())
            return found->second;
        scratch = Render(sized, index, code);
        size_t bytes = scratch.Ink.size() + sizeof(TGlyph);
        if (sized.CacheBytes + bytes > GlyphCacheBudget)
            return scratch;
        sized.CacheBytes += bytes;
        return sized.Cache.emplace(index, std::move(scratch)).first->second;
    }

    void Grow(int width, int height) {
        if (width <= Width && height <= Height)
            return;
        int newWidth = std::max(Width, width);
        int newHeight = std::max(Height, height);
        std::vector<unsigned char> pixels(static_cast<size_t>(newWidth) * newHeight, 0);
        for (int y = 0; y < Height; ++y)
            std::memcpy(pixels.data() + static_cast<size_t>(y) * newWidth,
                        Pixels.data() + static_cast<size_t>(y) * Width, Width);
        Pixels.swap(pixels);
        Width = newWidth;
        Height = newHeight;
    }

    void Fill(int left, int top, int right, int bottom, unsigned char value) {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, Width);
        bottom = std::min(bottom, Height);
        if (left >= right)
            return;
        for (int y = top; y < bottom; ++y)
            std::memset(Pixels.data() + static_cast<size_t>(y) * Width + left, value, right - left);
    }
};

TGlyphCanvas::TGlyphCanvas() : FImpl(std::make_unique<TImpl>()) {}
TGlyphCanvas::~TGlyphCanvas() = default;

void TGlyphCanvas::SetFont(const TFont& font) {
    auto sized = LoadFont(FImpl->Library.Handle(), font);
    FImpl->Sized = std::move(sized);
    FImpl->Font = font;
}

bool TGlyphCanvas::HasFont() const {
    return FImpl->Sized != nullptr;
}
const TFont& TGlyphCanvas::Font() const {
    return FImpl->Font;
}
char32_t TGlyphCanvas::CharOf(int code) const {
    return FImpl->CharOf(code);
}
bool TGlyphCanvas::HasChar(int code) const {
    return FImpl->GlyphIndex(code) != 0;
}

std::vector<int> TGlyphCanvas::MissingCodes(int first, int last) const {
    std::vector<int> missing;
    for (int code = first; code <= last; ++code)
        if (!HasChar(code))
            missing.push_back(code);
    return missing;
}

int TGlyphCanvas::Width() const {
    return FImpl->Width;
}
int TGlyphCanvas::Height() const {
    return FImpl->Height;
}

TExtent TGlyphCanvas::Measure(int code) {
    TSizedFace& sized = FImpl->Face();
    long index = FImpl->GlyphIndex(code);
    if (index < 0)
        return {0, sized.CellHeight};
    TGlyph scratch;
    return {FImpl->Glyph(static_cast<FT_UInt>(index), code, scratch).Advance, sized.CellHeight};
}

void TGlyphCanvas::ClearCell(int width, int height) {
    FImpl->Grow(width, height);
    FImpl->Fill(0, 0, width, height, 0);
}

void TGlyphCanvas::DrawChar(int code) {
    TSizedFace& sized = FImpl->Face();
    long index = FImpl->GlyphIndex(code);
    if (index < 0)
        return;
    TGlyph scratch;
    const TGlyph& glyph = FImpl->Glyph(static_cast<FT_UInt>(index), code, scratch);
    FImpl->Grow(glyph.Advance, sized.CellHeight);
    FImpl->Fill(0, 0, glyph.Advance, sized.CellHeight, 0);
    const int top = sized.Ascender - glyph.Top;
    const int first = std::clamp(-glyph.Left, 0, glyph.Width);
    const int last = std::clamp(FImpl->Width - glyph.Left, first, glyph.Width);
    for (int y = std::max(0, -top); y < glyph.Height && top + y < FImpl->Height; ++y)
        PaintRow(glyph.Ink.data() + static_cast<size_t>(y) * glyph.Pitch, first, last,
                 FImpl->Pixels.data() + static_cast<size_t>(top + y) * FImpl->Width, glyph.Left);
    if (FImpl->Font.Underline)
        FImpl->Fill(0, sized.UnderlineTop, glyph.Advance,
                    sized.UnderlineTop + sized.UnderlineThickness, 1);
    if (FImpl->Font.StrikeOut)
        FImpl->Fill(0, sized.StrikeTop, glyph.Advance, sized.StrikeTop + sized.StrikeThickness, 1);
}

TInkBox TGlyphCanvas::InkBox(int code) {
    TSizedFace& sized = FImpl->Face();
    long index = FImpl->GlyphIndex(code);
    if (index < 0)
        return {};
    TGlyph scratch;
    const TGlyph& glyph = FImpl->Glyph(static_cast<FT_UInt>(index), code, scratch);
    TInkBox box{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    auto add = [&box](int left, int top, int right, int bottom) {
        box.Left = std::min(box.Left, left);
        box.Top = std::min(box.Top, top);
        box.Right = std::max(box.Right, right);
        box.Bottom = std::max(box.Bottom, bottom);
    };
    const int top = sized.Ascender - glyph.Top;
    for (int y = 0; y < glyph.Height; ++y) {
        const unsigned char* bits = glyph.Ink.data() + static_cast<size_t>(y) * glyph.Pitch;
        int first = -1;
        int last = -1;
        for (int x = 0; x < glyph.Width; ++x)
            if ((bits[x >> 3] >> (7 - (x & 7))) & 1) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first >= 0)
            add(glyph.Left + first, top + y, glyph.Left + last + 1, top + y + 1);
    }
    if (glyph.Advance > 0 && FImpl->Font.Underline)
        add(0, sized.UnderlineTop, glyph.Advance, sized.UnderlineTop + sized.UnderlineThickness);
    if (glyph.Advance > 0 && FImpl->Font.StrikeOut)
        add(0, sized.StrikeTop, glyph.Advance, sized.StrikeTop + sized.StrikeThickness);
    return box.Empty() ? TInkBox{} : box;
}

bool TGlyphCanvas::IsInk(int x, int y) const {
    if (x < 0 || y < 0 || x >= FImpl->Width || y >= FImpl->Height)
        return false;
    return FImpl->Pixels[static_cast<size_t>(y) * FImpl->Width + x] != 0;
}

void TGlyphCanvas::ReadRow(int y, int width, unsigned char* ink) const {
    const int inside = y < 0 || y >= FImpl->Height ? 0 : std::clamp(width, 0, FImpl->Width);
    if (inside > 0)
        std::memcpy(ink, FImpl->Pixels.data() + static_cast<size_t>(y) * FImpl->Width, inside);
    if (width > inside)
        std::memset(ink + inside, 0, static_cast<size_t>(width - inside));
}

TFont TGlyphCanvas::RenderedFont() const {
    return FImpl->Face().Rendered;
}

} // namespace Raskelt
