#include "SizedFace.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_IMAGE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include "CodePage.h"
#include "Errors.h"
#include "FontLookup.h"
#include "MemoryBudget.h"
#include "Messages.h"

namespace Raskelt {
namespace {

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

} // namespace

TMessage FreeTypeReason(int error) {
    if (FT_ERROR_BASE(error) == FT_Err_Out_Of_Memory)
        return MemoryBudgetReason();
    const char* text = FreeTypeMessage(static_cast<FT_Error>(error));
    return text ? TMessage(text)
                : TMessage(CoreText::FreeTypeError, {{"number", std::to_string(error)}});
}

namespace {

// The error for a font file that cannot be used, with the reason why or the system's errno.
TFontError FontFileError(const std::string& path, const TMessage& reason) {
    return TFontError(CoreText::UnableToReadFont, path, reason);
}
TFontError FontFileError(const std::string& path, int errorNumber) {
    return TFontError(CoreText::UnableToReadFont, path, errorNumber);
}

struct TFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using TFace = std::unique_ptr<FT_FaceRec_, TFaceDeleter>;

// A face sized for one font, with everything drawing needs to know about it.
struct TSizedFaceImpl {
    TFace Face;
    TFont Font;
    TFont Rendered;
    TFaceMetrics Metrics;
    FT_Int32 LoadFlags = FT_LOAD_TARGET_MONO;
    TRendering Rendering;
    TRendering AskedRendering;
    bool Bitmap = false;
    bool ByteCodes = false; // the charmap is indexed by the byte itself
    bool SynthBold = false;
    bool SynthItalic = false;
    bool OffSize = false; // a bitmap face without a strike of the size asked for
    int MaxExtent = 0;    // largest cell or glyph extent accepted
    std::string Shown;    // how messages name the font
};

// Refuses what FreeType would block on or misreport: a missing, unreadable or special file.
void CheckFontFile(const std::string& file, const std::string& shown) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        throw FontFileError(shown, errno);
    if (S_ISDIR(status.st_mode))
        throw FontFileError(shown, EISDIR);
    if (!S_ISREG(status.st_mode))
        throw FontFileError(shown, CoreText::NotARegularFile);
    int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        throw FontFileError(shown, errno);
    ::close(descriptor);
}

TFace OpenFace(FT_Library library, const std::string& file, int index, const std::string& shown) {
    CheckFontFile(file, shown);
    FT_Face face = nullptr;
    if (FT_Error error = FT_New_Face(library, file.c_str(), index, &face))
        throw FontFileError(shown, FreeTypeReason(error));
    TFace owner(face);
    if (face->num_glyphs <= 0)
        throw TFontError(CoreText::FontHasNoGlyphs, shown, std::string());
    if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes <= 0)
        throw TFontError(CoreText::FontHasNoSizes, shown, std::string());
    return owner;
}

// ASCII letters made small, for comparing style names.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The most faces of a collection that a style is looked for among.
constexpr FT_Long MaxCollectionFaces = 256;

// The face of the file whose style name is the style (ignoring case), among the faces of a
// collection; throws TFontError naming the styles it has when none is.
// The named instances of one variable face looked at, at most.
constexpr FT_Long MaxNamedInstances = 256;

TFace OpenStyle(FT_Library library, const std::string& file, const std::string& style) {
    TFace first = OpenFace(library, file, 0, file);
    const FT_Long count = std::min(first->num_faces, MaxCollectionFaces);
    std::string styles;
    for (FT_Long index = 0; index < count; ++index) {
        TFace face = index == 0 ? std::move(first) : OpenFace(library, file, index, file);
        const std::string name = face->style_name ? face->style_name : "";
        if (LowerAscii(name) == LowerAscii(style))
            return face;
        styles += (styles.empty() ? "" : ", ") + name;
        // A variable face's named instances are faces too: instance i of face n opens as the
        // index (i << 16) | n, its style_name the instance's ("Bold" of Inter's wght axis).
        const FT_Long instances = std::min<FT_Long>(face->style_flags >> 16, MaxNamedInstances);
        for (FT_Long instance = 1; instance <= instances; ++instance) {
            TFace named = OpenFace(library, file, (instance << 16) | index, file);
            const std::string instanceName = named->style_name ? named->style_name : "";
            if (LowerAscii(instanceName) == LowerAscii(style))
                return named;
            if (instanceName != name)
                styles += ", " + instanceName;
        }
    }
    throw TFontError(CoreText::StyleMissing, file,
                     TMessage(CoreText::StyleNone, {{"style", style}, {"styles", styles}}));
}

// Whether the face is bold, and whether it is italic or oblique. FreeType gives a named instance
// of a variable font the style flags of the font's default face; the instance tells by its
// coordinates, read as fontconfig reads them: a weight of 600 or more is bold, and where the font
// has a slant or italic axis, a slant other than upright is italic.
std::pair<bool, bool> BoldAndItalic(FT_Face face) {
    bool bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    bool italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    FT_MM_Var* axes = nullptr;
    if ((face->face_index >> 16) == 0 || !FT_HAS_MULTIPLE_MASTERS(face) ||
        FT_Get_MM_Var(face, &axes) != 0)
        return {bold, italic};
    std::vector<FT_Fixed> coordinates(axes->num_axis);
    if (FT_Get_Var_Design_Coordinates(face, axes->num_axis, coordinates.data()) == 0) {
        bool slantAxis = false;
        bool slanted = false;
        for (FT_UInt i = 0; i < axes->num_axis; ++i) {
            const double value = coordinates[i] / 65536.0;
            switch (axes->axis[i].tag) {
            case FT_MAKE_TAG('w', 'g', 'h', 't'):
                bold = value >= 600;
                break;
            case FT_MAKE_TAG('i', 't', 'a', 'l'):
                slantAxis = true;
                slanted = slanted || value >= 0.5;
                break;
            case FT_MAKE_TAG('s', 'l', 'n', 't'):
                slantAxis = true;
                slanted = slanted || value != 0;
                break;
            default:
                break;
            }
        }
        if (slantAxis)
            italic = slanted;
    }
    FT_Done_MM_Var(face->glyph->library, axes);
    return {bold, italic};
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

// Sets the face to the font's size: the em for scalable faces, the nearest strike otherwise,
// telling in offSize whether that strike is of another size. Returns the em in pixels.
int SizeFace(FT_Face face, const TFont& font, const std::string& shown, bool& offSize) {
    offSize = false;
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
            offSize = distance(best) != 0;
        }
        if (FT_Error error = FT_Select_Size(face, best))
            throw TFontError(CoreText::UnableToSizeFont, shown, FreeTypeReason(error));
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
        throw TFontError(CoreText::UnableToSizeFont, shown, FreeTypeReason(error));
    return em;
}

void PlaceLines(TSizedFaceImpl& sized, int em) {
    FT_Face face = sized.Face.get();
    const int baseline = sized.Metrics.Ascender;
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
    sized.Metrics.UnderlineThickness = underlineThickness;
    sized.Metrics.UnderlineTop = baseline + underlineCentre - underlineThickness / 2;
    sized.Metrics.StrikeThickness = strikeThickness;
    sized.Metrics.StrikeTop = strikeTop;
}

// True when a scalable face at em pixels draws from an embedded strike, as FreeType picks one: a
// strike whose rounded ppem is the em both ways.
bool DrawsFromStrike(FT_Face face, int em) {
    if (!FT_IS_SCALABLE(face) || !FT_HAS_FIXED_SIZES(face))
        return false;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const FT_Bitmap_Size& size = face->available_sizes[i];
        if (RoundPixels(size.x_ppem) == em && RoundPixels(size.y_ppem) == em)
            return true;
    }
    return false;
}

// The load flags of the choices: the hinting, and the target that matches the render mode.
FT_Int32 LoadFlagsOf(const TRendering& rendering) {
    const FT_Int32 target = rendering.Threshold > 0 ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    switch (rendering.Hinting) {
    case THinting::Native:
        return target;
    case THinting::Auto:
        return FT_LOAD_FORCE_AUTOHINT | target;
    case THinting::None:
        return FT_LOAD_NO_HINTING;
    }
    return target;
}

// Sets count bits of a one-bit row from bit from on, bit 0 the top bit of byte 0: from 6,
// count 5 sets 0x03 in byte 0 and 0xE0 in byte 1.
void SetBits(unsigned char* row, int from, int count) {
    const int last = from + count - 1;
    const auto head = static_cast<unsigned char>(0xFFu >> (from & 7));
    const auto tail = static_cast<unsigned char>(0xFF00u >> ((last & 7) + 1));
    unsigned char* first = row + (from >> 3);
    unsigned char* end = row + (last >> 3);
    if (first == end) {
        *first |= head & tail;
        return;
    }
    *first |= head;
    std::memset(first + 1, 0xFF, static_cast<size_t>(end - first - 1));
    *end |= tail;
}

// The one-bit rows a span callback draws into: raster row 0 is the bottom row.
struct TCoverageTarget {
    TBitRows* Rows;
    int Threshold;
};

// Makes ink of the pixels of a raster row whose coverage is at least the threshold.
void InkSpans(int y, int count, const FT_Span* spans, void* user) {
    const auto& target = *static_cast<const TCoverageTarget*>(user);
    TBitRows& rows = *target.Rows;
    if (y < 0 || y >= rows.Height)
        return;
    unsigned char* row = rows.Bits.data() + static_cast<size_t>(rows.Height - 1 - y) * rows.Pitch;
    for (int i = 0; i < count; ++i) {
        const FT_Span& span = spans[i];
        if (span.coverage >= target.Threshold && span.len > 0 && span.x >= 0 &&
            span.x + span.len <= rows.Width)
            SetBits(row, span.x, span.len);
    }
}

// The result of drawing an outline's coverage straight into one-bit rows.
enum class TCoverage { Drawn, Nothing, Unsupported };

// Draws the slot's outline as FT_Render_Glyph's FT_RENDER_MODE_NORMAL would, in the box that
// renderer gives it, but keeps only the pixels whose coverage reaches threshold, as one-bit rows,
// so that no 8-bit picture is cleared and read again. Unsupported for outlines that renderer
// draws another way (overlapping contours, which it oversamples).
TCoverage RenderCoverage(FT_GlyphSlot slot, int threshold, TGlyph& glyph,
                         const std::function<void(FT_Pos, FT_Pos)>& checkSize) {
    FT_Outline& outline = slot->outline;
    if (outline.flags & FT_OUTLINE_OVERLAP)
        return TCoverage::Unsupported;
    // The smooth renderer's box: the control box, out to whole pixels.
    FT_BBox box{};
    FT_Outline_Get_CBox(&outline, &box);
    const FT_Pos left = (box.xMin >> 6) + ((box.xMin & 63) >> 6);
    const FT_Pos bottom = (box.yMin >> 6) + ((box.yMin & 63) >> 6);
    const FT_Pos right = (box.xMax >> 6) + (((box.xMax & 63) + 63) >> 6);
    const FT_Pos top = (box.yMax >> 6) + (((box.yMax & 63) + 63) >> 6);
    if (left < -0x8000 || right > 0x7FFF || bottom < -0x8000 || top > 0x7FFF)
        return TCoverage::Nothing;
    const FT_Pos width = right - left;
    const FT_Pos height = top - bottom;
    if (width <= 0 || height <= 0)
        return TCoverage::Nothing;
    checkSize(width, height);
    TBitRows rows;
    rows.Width = static_cast<int>(width);
    rows.Height = static_cast<int>(height);
    rows.Pitch = PackedBytes(rows.Width);
    rows.Bits.assign(static_cast<size_t>(rows.Pitch) * rows.Height, 0);
    TCoverageTarget target{&rows, threshold};
    FT_Raster_Params params{};
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = InkSpans;
    params.user = &target;
    params.clip_box = {0, 0, width, height};
    // Drawn where the renderer draws it: the box's bottom-left corner at the origin.
    FT_Outline_Translate(&outline, -64 * left, -64 * bottom);
    const FT_Error error = FT_Outline_Render(slot->library, &outline, &params);
    FT_Outline_Translate(&outline, 64 * left, 64 * bottom);
    if (error != 0)
        return TCoverage::Nothing;
    glyph.Left = static_cast<int>(left);
    glyph.Top = static_cast<int>(top);
    glyph.Rows = std::move(rows);
    glyph.Ink = InkBoxOf(glyph.Rows);
    return TCoverage::Drawn;
}

// Renders the code's glyph in one-bit pixels; throws TFontError for a glyph that cannot be loaded
// or is too large to draw. A glyph that FreeType cannot render draws nothing.
TGlyph RenderGlyph(const TSizedFaceImpl& sized, FT_UInt index, int code) {
    TGlyph glyph;
    FT_Face face = sized.Face.get();
    auto refuse = [&](const TMessage& why) {
        throw FontFileError(sized.Shown, TMessage(CoreText::GlyphOfCode,
                                                  {{"code", CodeText(code)}, {"problem", why}}));
    };
    auto tooLarge = [&](FT_Pos width, FT_Pos height) {
        return width > sized.MaxExtent || height > sized.MaxExtent;
    };
    if (FT_Error error = FT_Load_Glyph(face, index, sized.LoadFlags))
        refuse(FreeTypeReason(error));
    FT_GlyphSlot slot = face->glyph;
    if (sized.SynthItalic)
        FT_GlyphSlot_Oblique(slot);
    if (sized.SynthBold)
        FT_GlyphSlot_Embolden(slot);
    const TRendering& rendering = sized.Rendering;
    if (rendering.Embolden > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&slot->outline, rendering.Embolden);
    glyph.Advance = std::max(0, RoundPixels(slot->advance.x));
    if (glyph.Advance > sized.MaxExtent)
        refuse(TMessage(CoreText::AdvanceOutOfRange, {{"pixels", std::to_string(glyph.Advance)}}));
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box{};
        FT_Outline_Get_CBox(&slot->outline, &box);
        if (tooLarge(CeilPixels(box.xMax) - FloorPixels(box.xMin),
                     CeilPixels(box.yMax) - FloorPixels(box.yMin)))
            refuse(CoreText::OutlineTooLarge);
    }
    // Coverage from an outline meets the threshold; a strike's grey pixels count only when black.
    int threshold = 255;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && rendering.Threshold > 0) {
        const TCoverage drawn =
            RenderCoverage(slot, rendering.Threshold, glyph, [&](FT_Pos width, FT_Pos height) {
                if (tooLarge(width, height))
                    refuse(CoreText::BitmapTooLarge);
            });
        if (drawn != TCoverage::Unsupported)
            return glyph;
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) {
        const bool coverage = rendering.Threshold > 0;
        if (FT_Render_Glyph(slot, coverage ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
            return glyph;
        if (coverage)
            threshold = rendering.Threshold;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return glyph;
    if (tooLarge(bitmap.width, bitmap.rows))
        refuse(CoreText::BitmapTooLarge);
    // A bitmap glyph may come without its bits (a BDF character with no BITMAP lines).
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    const unsigned rowBytes = mono ? (bitmap.width + 7) / 8 : bitmap.width;
    const unsigned pitch = bitmap.pitch < 0 ? 0u - static_cast<unsigned>(bitmap.pitch)
                                            : static_cast<unsigned>(bitmap.pitch);
    if (!bitmap.buffer || pitch < rowBytes)
        return glyph;
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    TBitRows& rows = glyph.Rows;
    rows.Width = static_cast<int>(bitmap.width);
    rows.Height = static_cast<int>(bitmap.rows);
    rows.Pitch = PackedBytes(rows.Width);
    if (mono && bitmap.pitch == rows.Pitch) {
        // FreeType's rows as they are, in one copy, the bits past the width cleared.
        rows.Bits.assign(bitmap.buffer, bitmap.buffer + static_cast<size_t>(pitch) * rows.Height);
        if (rows.Width % 8 != 0) {
            const auto keep = static_cast<unsigned char>(0xFF00u >> (rows.Width % 8));
            for (int y = 0; y < rows.Height; ++y)
                rows.Bits[static_cast<size_t>(y) * pitch + pitch - 1] &= keep;
        }
        glyph.Ink = InkBoxOf(rows);
        return glyph;
    }
    rows.Bits.assign(static_cast<size_t>(rows.Pitch) * rows.Height, 0);
    for (int y = 0; y < rows.Height; ++y) {
        // A negative pitch stores the rows bottom up.
        const int stored = bitmap.pitch < 0 ? rows.Height - 1 - y : y;
        const unsigned char* row = bitmap.buffer + static_cast<size_t>(stored) * pitch;
        unsigned char* out = rows.Bits.data() + static_cast<size_t>(y) * rows.Pitch;
        if (mono) {
            std::memcpy(out, row, static_cast<size_t>(rows.Pitch));
            if (rows.Width % 8 != 0)
                out[rows.Pitch - 1] &= static_cast<unsigned char>(0xFF00u >> (rows.Width % 8));
        } else {
            PackCoverage(row, rows.Width, threshold, out);
        }
    }
    glyph.Ink = InkBoxOf(rows);
    return glyph;
}

} // namespace

struct TSizedFace::TImpl : TSizedFaceImpl {};

TSizedFace::TSizedFace(FT_LibraryRec_* library, const TFont& font, const TRendering& rendering)
    : FImpl(std::make_unique<TImpl>()) {
    TImpl* sized = FImpl.get();
    sized->Font = font;
    sized->Rendered = font;
    sized->AskedRendering = rendering;
    if (!font.FilePath.empty()) {
        sized->Face = font.StyleName.empty() ? OpenFace(library, font.FilePath, 0, font.FilePath)
                                             : OpenStyle(library, font.FilePath, font.StyleName);
        FT_Face face = sized->Face.get();
        const auto [faceBold, faceItalic] = BoldAndItalic(face);
        if (!font.StyleName.empty()) {
            sized->Rendered.Bold = faceBold;
            sized->Rendered.Italic = faceItalic;
        }
        // A face without a family name (a PCF font may have an empty one) is named by its file.
        sized->Rendered.Name =
            face->family_name && *face->family_name ? face->family_name : font.FilePath;
        sized->SynthBold = font.Bold && !faceBold;
        sized->SynthItalic = font.Italic && !faceItalic;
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
    int em = SizeFace(face, font, shown, sized->OffSize);
    sized->Rendered.Height = -em;
    const FT_Size_Metrics& metrics = face->size->metrics;
    sized->Metrics.Ascender = CeilPixels(metrics.ascender);
    sized->Metrics.CellHeight = sized->Metrics.Ascender - FloorPixels(metrics.descender);
    if (sized->Metrics.CellHeight <= 0) {
        sized->Metrics.Ascender = em;
        sized->Metrics.CellHeight = em;
    }
    sized->MaxExtent = std::min(MaxPixels, MaxEms * em + MaxPixelsMargin);
    if (sized->Metrics.CellHeight > sized->MaxExtent)
        throw FontFileError(shown,
                            TMessage(CoreText::CellHeightOutOfRange,
                                     {{"pixels", std::to_string(sized->Metrics.CellHeight)}}));
    PlaceLines(*sized, em);
    sized->Bitmap = !FT_IS_SCALABLE(face) || DrawsFromStrike(face, em);
    if (!sized->Bitmap) {
        sized->Rendering = rendering;
        sized->LoadFlags = LoadFlagsOf(rendering);
    }
}

TSizedFace::~TSizedFace() = default;

const TFont& TSizedFace::Rendered() const {
    return FImpl->Rendered;
}
const TFaceMetrics& TSizedFace::Metrics() const {
    return FImpl->Metrics;
}

char32_t TSizedFace::CharOf(int code) const {
    if (FImpl->ByteCodes)
        return static_cast<unsigned>(code) & 0xFFu;
    return DecodeChar(FImpl->Font.Charset, code);
}

long TSizedFace::GlyphIndex(int code) const {
    const char32_t ch = CharOf(code);
    if (ch == 0)
        return -1;
    return static_cast<long>(FT_Get_Char_Index(FImpl->Face.get(), ch));
}

bool TSizedFace::IsBitmap() const {
    return FImpl->Bitmap;
}
const TFont& TSizedFace::Asked() const {
    return FImpl->Font;
}
bool TSizedFace::OffSize() const {
    return FImpl->OffSize;
}
const TRendering& TSizedFace::Rendering() const {
    return FImpl->Rendering;
}
const TRendering& TSizedFace::AskedRendering() const {
    return FImpl->AskedRendering;
}
int TSizedFace::GridPixels(int first, int last) const {
    constexpr long MaxGridPixels = 64;
    FT_Face face = FImpl->Face.get();
    if (FImpl->Bitmap || !FT_IS_SCALABLE(face) || face->units_per_EM <= 0)
        return 0;
    const long unitsPerEm = face->units_per_EM;
    // The largest step every coordinate is a multiple of, 0 while no point was seen. A step that
    // makes the grid finer than MaxGridPixels ends the search: most fonts end it at once.
    long step = 0;
    bool drawn = false;
    for (int code = first; code <= last; ++code) {
        const long index = GlyphIndex(code);
        if (index <= 0 ||
            FT_Load_Glyph(face, static_cast<FT_UInt>(index),
                          FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            continue;
        const FT_Outline& outline = face->glyph->outline;
        for (int i = 0; i < outline.n_points; ++i) {
            step = std::gcd(step, std::gcd(static_cast<long>(outline.points[i].x),
                                           static_cast<long>(outline.points[i].y)));
            drawn = true;
        }
        if (drawn && (step == 0 ? false : unitsPerEm / step > MaxGridPixels))
            return 0;
    }
    if (!drawn || step == 0 || unitsPerEm % step != 0 || unitsPerEm / step < 2)
        return 0;
    return static_cast<int>(unitsPerEm / step);
}

bool TSizedFace::ByteCoded() const {
    return FImpl->ByteCodes;
}

long TSizedFace::CharIndex(char32_t ch) const {
    if (FImpl->ByteCodes || ch == 0)
        return 0;
    return static_cast<long>(FT_Get_Char_Index(FImpl->Face.get(), ch));
}

std::vector<char32_t> TSizedFace::Characters() const {
    std::vector<char32_t> characters;
    if (FImpl->ByteCodes)
        return characters;
    FT_Face face = FImpl->Face.get();
    FT_UInt index = 0;
    for (FT_ULong ch = FT_Get_First_Char(face, &index); index != 0;
         ch = FT_Get_Next_Char(face, ch, &index))
        characters.push_back(static_cast<char32_t>(ch));
    return characters;
}

TGlyph TSizedFace::Render(unsigned index, int code) const {
    return RenderGlyph(*FImpl, index, code);
}

} // namespace Raskelt
