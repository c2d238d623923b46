/*
 * Turns a PNG held in memory into glyphs. ReadPicture runs libpng and leaves one byte a pixel:
 * palette indices when the palette matches the preview's, composited greys otherwise. With indices
 * and no cell from the caller, ReadPreview measures the layout from the pixels themselves; in the
 * other cases ImportPicture lays the caller's cell, gap and columns over the picture and takes
 * pixels darker than the threshold as ink. Reading the header and reading the rows each sit in a
 * function of their own, which turns libpng's error jump into a false return, while TSource
 * carries the message out to the exception.
 */
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "CodePage.h"
#include "Import.h"
#include "ImportGlyphs.h"
#include "MemoryBudget.h"
#include "Preview.h"

namespace Raskelt {
namespace {

// The PNG read from memory, and the first error libpng reported.
struct TSource {
    std::string_view Data;
    // Never passes Data.size(), so the subtraction in ReadData cannot wrap.
    size_t At = 0;
    char Error[160] = {};
};

// libpng calls this for each run of bytes it wants. It must deliver exactly size bytes or not
// return at all, as there is no way to report a short read.
void ReadData(png_structp png, png_bytep out, png_size_t size) {
    auto* source = static_cast<TSource*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding to At, so a huge size cannot overflow. With 100
    // bytes and At at 96, a request for 8 exceeds the 4 left and ends the decoding.
    if (size > source->Data.size() - source->At)
        png_error(png, "the picture ends early");
    std::memcpy(out, source->Data.data() + source->At, size);
    source->At += size;
}

// libpng requires that an error handler does not return, hence the jump at its end.
void OnError(png_structp png, png_const_charp message) {
    auto* source = static_cast<TSource*>(png_get_error_ptr(png));
    // Copied before the jump, since the text may live in a stack frame the jump discards. A
    // message longer than the array is cut, still with its closing zero.
    std::snprintf(source->Error, sizeof source->Error, "%s", message);
    // Lands at the setjmp last made on this struct, which then returns 1 instead of 0.
    png_longjmp(png, 1);
}

// Warnings are dropped; with no handler given, libpng would print them to stderr.
void OnWarning(png_structp, png_const_charp) {}

// The decoder's structs, freed together.
struct TPngRead {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    // Also right when creation failed half way: libpng returns at once on a null Png and skips a
    // null Info.
    ~TPngRead() { png_destroy_read_struct(&Png, &Info, nullptr); }
};

// A picture as one byte a pixel: its grey composited on white, or its palette indices.
struct TPicture {
    int Width = 0;
    int Height = 0;
    bool Indexed = false; // the bytes are indices into the preview's palette
    std::vector<unsigned char> Pixels;
    // Does not check x and y. ReadPreview and LabelDigit test them first, and ImportPicture has
    // already proven that its grid fits the picture.
    unsigned char At(int x, int y) const {
        return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + x];
    }
};

// The grey of a colour composited on white: 0.299 R + 0.587 G + 0.114 B.
unsigned char Grey(unsigned r, unsigned g, unsigned b, unsigned alpha) {
    // The weights add up to 1000, so white stays 255; the 500 rounds to nearest. Pure red gives
    // (76245 + 500) / 1000 = 76.
    const unsigned grey = (299 * r + 587 * g + 114 * b + 500) / 1000;
    // The 127 rounds the division by 255. Grey 76 at alpha 128 gives (9728 + 32385 + 127) / 255 =
    // 165; at alpha 0 the result is 255 whatever the colour.
    return static_cast<unsigned char>((grey * alpha + 255 * (255 - alpha) + 127) / 255);
}

// True when the palette is the one the preview writes.
bool PreviewColours(png_structp png, png_infop info) {
    png_colorp colours = nullptr;
    int count = 0;
    // A tRNS chunk rules the preview out, because indices alone would then lose the transparency.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
        !png_get_PLTE(png, info, &colours, &count) || png_get_valid(png, info, PNG_INFO_tRNS))
        return false;
    const std::vector<TRgb>& preview = PreviewPalette();
    // A palette may stop short of the full preview palette, but not before PreviewEdited entries;
    // the upper bound keeps preview[i] in range below.
    if (count < PreviewEdited || count > static_cast<int>(preview.size()))
        return false;
    for (int i = 0; i < count; ++i)
        if (!(TRgb{colours[i].red, colours[i].green, colours[i].blue} == preview[i]))
            return false;
    return true;
}

// Steps of the decoding that libpng may leave by its error jump: they hold nothing that needs
// freeing.
bool ReadInfo(TPngRead& read) {
    if (setjmp(png_jmpbuf(read.Png)))
        return false;
    png_read_info(read.Png, read.Info);
    return true;
}

// Rows and pixels are allocated by the caller, because a jump out of libpng would skip the
// destructors of vectors made here.
bool ReadRows(TPngRead& read, int passes, unsigned char* rows, size_t rowBytes, bool interlaced,
              TPicture& picture, bool indexed) {
    if (setjmp(png_jmpbuf(read.Png)))
        return false;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < picture.Height; ++y) {
            // Each interlace pass fills in only part of the picture, so all rows are kept from
            // pass to pass. Without interlacing one row buffer is used again for each line.
            unsigned char* row = interlaced ? rows + static_cast<size_t>(y) * rowBytes : rows;
            png_read_row(read.Png, row, nullptr);
            // Pixels are final only in the last pass; earlier ones just fill the rows.
            if (pass + 1 < passes)
                continue;
            unsigned char* out = picture.Pixels.data() + static_cast<size_t>(y) * picture.Width;
            for (int x = 0; x < picture.Width; ++x) {
                const unsigned char* pixel = row + (indexed ? x : 4 * x);
                out[x] = indexed ? pixel[0] : Grey(pixel[0], pixel[1], pixel[2], pixel[3]);
            }
        }
    // Reads on through the closing chunks, so a file cut off after its last row still fails.
    png_read_end(read.Png, nullptr);
    return true;
}

TPicture ReadPicture(std::string_view content, const std::string& path) {
    TSource source{content};
    // Declared after source, so it is destroyed first and libpng's pointers to source stay valid
    // for its whole life.
    TPngRead read;
    read.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
    if (read.Png)
        read.Info = png_create_info_struct(read.Png);
    if (!read.Png || !read.Info)
        throw TImportError(path, CoreText::PngNoDecoder);
    png_set_read_fn(read.Png, &source, ReadData);
    // Reads source.Error when called, so it belongs after a step that returned false.
    const auto fail = [&] {
        return TImportError(path, TMessage(CoreText::PictureNoPng, {{"detail", source.Error}}));
    };
    if (!ReadInfo(read))
        throw fail();
    TPicture picture;
    picture.Width = static_cast<int>(png_get_image_width(read.Png, read.Info));
    picture.Height = static_cast<int>(png_get_image_height(read.Png, read.Info));
    const bool interlaced = png_get_interlace_type(read.Png, read.Info) != PNG_INTERLACE_NONE;
    picture.Indexed = PreviewColours(read.Png, read.Info);
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(picture.Width) * static_cast<std::uint64_t>(picture.Height);
    // Counts one byte a pixel for Pixels, plus four for the RGBA rows an interlaced picture must
    // hold at once: 1000 x 1000 counts as 1,000,000 bytes plain and 5,000,000 interlaced. The
    // check comes before either buffer is allocated.
    if (pixels * (interlaced ? 5 : 1) > MemoryBudget)
        throw TImportError(path, TMessage(CoreText::PictureTooLarge,
                                          {{"size", std::to_string(picture.Width) + " x " +
                                                        std::to_string(picture.Height)},
                                           {"needs", MemoryBudgetReason()}}));
    if (picture.Indexed) {
        // Spreads indices of 1, 2 or 4 bits to a byte each, as ReadRows expects.
        png_set_packing(read.Png);
    } else {
        // Together these bring every colour type to four bytes, R, G, B and alpha: palettes and
        // low depths are expanded, 16 bits cut to 8, grey tripled, and an opaque alpha added where
        // there is none.
        png_set_expand(read.Png);
        png_set_strip_16(read.Png);
        png_set_gray_to_rgb(read.Png);
        png_set_add_alpha(read.Png, 0xFF, PNG_FILLER_AFTER);
    }
    // Has to come before png_read_update_info, which settles the row size from the transformations
    // asked for. It gives 7 passes for an interlaced PNG and 1 otherwise.
    const int passes = png_set_interlace_handling(read.Png);
    png_read_update_info(read.Png, read.Info);
    const size_t rowBytes = png_get_rowbytes(read.Png, read.Info);
    std::vector<unsigned char> rows(rowBytes * (interlaced ? picture.Height : 1));
    picture.Pixels.resize(static_cast<size_t>(pixels));
    if (!ReadRows(read, passes, rows.data(), rowBytes, interlaced, picture, picture.Indexed))
        throw fail();
    // A pixel may hold an index the palette does not have. Refusing it here lets ImportPicture
    // look colours up without a check.
    if (picture.Indexed)
        for (unsigned char& index : picture.Pixels)
            if (index >= PreviewPalette().size())
                throw TImportError(path, CoreText::PngPalette);
    return picture;
}

bool IsCellPixel(unsigned char index) {
    return index == PreviewPaper || index == PreviewInk || index == PreviewMissingPaper;
}

// The hex digit whose dots stand at (left, top), or none.
std::optional<int> LabelDigit(const TPicture& picture, int left, int top) {
    // Compares the 3 x 5 dots with each digit in turn, sampling the top left pixel of each dot.
    // Dots beyond the picture count as blank.
    for (int digit = 0; digit < 16; ++digit) {
        const unsigned char* dots = PreviewDigitDots(digit);
        bool same = true;
        for (int y = 0; y < 5 && same; ++y)
            for (int x = 0; x < 3 && same; ++x) {
                const int px = left + x * PreviewLabelDot;
                const int py = top + y * PreviewLabelDot;
                const bool ink = px < picture.Width && py < picture.Height &&
                                 picture.At(px, py) != PreviewPadding;
                // Bit 2 of a row is its left dot: a row of 5 (101) has ink at x 0 and 2.
                same = ink == ((dots[y] & (4 >> x)) != 0);
            }
        if (same)
            return digit;
    }
    return std::nullopt;
}

// The glyphs of a preview this program wrote, whose layout its pixels show; none when they do
// not show one.
std::optional<TImported> ReadPreview(const TPicture& picture, const std::string& path) {
    // Reads beyond the right and bottom edges give padding, which ends the measuring loops below
    // at the border.
    const auto at = [&](int x, int y) {
        return x < picture.Width && y < picture.Height ? picture.At(x, y)
                                                       : static_cast<unsigned char>(PreviewPadding);
    };
    if (at(0, 0) != PreviewGrid || !IsCellPixel(at(2, 16)))
        return std::nullopt;
    // Measured in picture pixels, so this is the cell times a scale still to be found.
    int cellWidth = 0;
    while (IsCellPixel(at(2 + cellWidth, 16)))
        ++cellWidth;
    int cellHeight = 0;
    while (IsCellPixel(at(2, 16 + cellHeight)))
        ++cellHeight;
    std::optional<TPreviewLayout> found;
    // Each bit is scale x scale pixels of one colour: a cell of 7 x 12 at 5 also reads as one
    // of 35 x 60 at 1, so the largest scale whose blocks are whole is taken.
    const auto whole = [&](const TPreviewLayout& layout) {
        for (int i = 0; i < layout.Glyphs; ++i) {
            const int top = (i / 16) * layout.RowHeight;
            for (int y = 0; y < layout.Cell.Height * layout.Scale; ++y)
                for (int x = 0; x < layout.Cell.Width * layout.Scale; ++x)
                    if (at(layout.BitLeft(i % 16, 0) + x, top + layout.BitTop(0) + y) !=
                        at(layout.BitLeft(i % 16, 0) + x / layout.Scale * layout.Scale,
                           top + layout.BitTop(0) + y / layout.Scale * layout.Scale))
                        return false;
        }
        return true;
    };
    // For 35 x 60 measured pixels, 8, 7 and 6 do not divide both sides; 5 does and gives a cell of
    // 7 x 12.
    for (int scale = 8; scale >= 1 && !found; --scale) {
        if (cellWidth % scale != 0 || cellHeight % scale != 0)
            continue;
        const TExtent cell{cellWidth / scale, cellHeight / scale};
        // The number of glyphs is not known yet; a layout for one glyph is enough to get the scale
        // and the column and row steps.
        TPreviewLayout layout = PreviewLayout(cell, 1);
        if (layout.Scale != scale || (picture.Width - 1) % layout.ColumnWidth != 0 ||
            (picture.Height - 1) % layout.RowHeight != 0)
            continue;
        const int columns = (picture.Width - 1) / layout.ColumnWidth;
        const int rows = (picture.Height - 1) / layout.RowHeight;
        // Rows hold up to 16 glyphs, and only a picture of a single row may have fewer columns.
        if (columns < 1 || columns > 16 || rows < 1 || (rows > 1 && columns != 16))
            continue;
        // Counts the filled cells of the last row; the rows above it are full. Two rows with 5
        // cells in the last make 16 + 5 = 21 glyphs.
        int last = 0;
        while (last < columns &&
               IsCellPixel(at(layout.BitLeft(last, 0), (rows - 1) * layout.RowHeight + 16)))
            ++last;
        layout = PreviewLayout(cell, (rows - 1) * columns + last);
        if (layout.Width() == picture.Width && layout.Height() == picture.Height && whole(layout))
            found = layout;
    }
    if (!found)
        return std::nullopt;
    const TPreviewLayout& layout = *found;
    const auto high = LabelDigit(picture, PreviewLabelLeft, PreviewLabelTop);
    // The second digit starts four dots on: three for the first digit and one between them.
    const auto low = LabelDigit(picture, PreviewLabelLeft + 4 * PreviewLabelDot, PreviewLabelTop);
    if (!high || !low)
        return std::nullopt;
    const int first = *high * 16 + *low;
    // The label gives the code of the first glyph; the last must still fit in a byte.
    if (first < 0x20 || first + layout.Glyphs - 1 > 0xFF)
        return std::nullopt;
    TImported imported;
    imported.Format = TImportFormat::Picture;
    for (int i = 0; i < layout.Glyphs; ++i) {
        const int column = i % 16;
        const int top = (i / 16) * layout.RowHeight;
        TBitRows glyph = BlankGlyph(layout.Cell);
        for (int y = 0; y < layout.Cell.Height; ++y)
            for (int x = 0; x < layout.Cell.Width; ++x)
                if (at(layout.BitLeft(column, x), top + layout.BitTop(y)) == PreviewInk)
                    SetInk(glyph, x, y);
        imported.Settings.Glyphs[first + i] = std::move(glyph);
    }
    SettleImport(imported, layout.Cell, path);
    return imported;
}

} // namespace

TImported ImportPicture(std::string_view content, const TImportOptions& options,
                        const std::string& path) {
    TPicture picture = ReadPicture(content, path);
    // A cell from the caller wins over the preview's own layout, so a preview can also be cut like
    // a plain picture.
    if (picture.Indexed && !options.Cell) {
        if (auto preview = ReadPreview(picture, path))
            return std::move(*preview);
    }
    if (!options.Cell)
        throw TImportError(path, CoreText::PictureNoCell);
    if (picture.Indexed) {
        // Its palette's greys.
        for (unsigned char& pixel : picture.Pixels) {
            // From here on Pixels holds greys although Indexed stays true. Alpha is 255 because
            // PreviewColours accepts no transparency.
            const TRgb colour = PreviewPalette()[pixel];
            pixel = Grey(colour.R, colour.G, colour.B, 255);
        }
    }
    const TExtent cell = *options.Cell;
    const int gap = options.Gap;
    // n cells have n - 1 gaps between them, so size + gap must be a multiple of step + gap. Three
    // cells of 8 with gap 1 take 26 pixels, and 27 % 9 is 0.
    const auto across = [&](int size, int step) { return (size + gap) % (step + gap) == 0; };
    const std::string picturePixels =
        std::to_string(picture.Width) + " x " + std::to_string(picture.Height);
    const std::string cellSize = std::to_string(cell.Width) + " x " + std::to_string(cell.Height);
    const TMessage cellText = gap > 0 ? TMessage(CoreText::PictureCellGap,
                                                 {{"size", cellSize}, {"gap", std::to_string(gap)}})
                                      : TMessage(CoreText::PictureCell, {{"size", cellSize}});
    int columns = (picture.Width + gap) / (cell.Width + gap);
    if (options.Columns) {
        columns = *options.Columns;
        // The columns must fill the width exactly, so a stated count can confirm the derived one
        // but not change the cut.
        if (static_cast<long>(columns) * (cell.Width + gap) - gap != picture.Width)
            throw TImportError(
                path, TMessage(CoreText::PictureColumns, {{"columns", std::to_string(columns)},
                                                          {"cell", cellText},
                                                          {"size", picturePixels}}));
    } else if (!across(picture.Width, cell.Width) || columns < 1)
        throw TImportError(
            path, TMessage(CoreText::PictureWidth, {{"cell", cellText}, {"size", picturePixels}}));
    if (!across(picture.Height, cell.Height) || picture.Height < cell.Height)
        throw TImportError(
            path, TMessage(CoreText::PictureHeight, {{"cell", cellText}, {"size", picturePixels}}));
    const int rows = (picture.Height + gap) / (cell.Height + gap);
    const int first = options.First.value_or(0x20);
    TImported imported;
    imported.Format = TImportFormat::Picture;
    // At most 224 codes, 0x20 to 0xFF, can receive a glyph, however many cells the picture has.
    CheckGlyphBudget(std::min(rows * columns, 0xFF - 0x20 + 1), cell, path);
    const int threshold = options.Threshold;
    for (int i = 0; i < rows * columns; ++i) {
        const long code = static_cast<long>(first) + i;
        // Cells outside the code range are counted, not refused: 32 cells from 0xF0 give 16 glyphs
        // and 16 skipped.
        if (code < 0x20 || code > 0xFF) {
            ++imported.Skipped;
            continue;
        }
        const int left = (i % columns) * (cell.Width + gap);
        const int top = (i / columns) * (cell.Height + gap);
        TBitRows glyph = BlankGlyph(cell);
        for (int y = 0; y < cell.Height; ++y)
            for (int x = 0; x < cell.Width; ++x)
                if (picture.At(left + x, top + y) < threshold)
                    SetInk(glyph, x, y);
        imported.Settings.Glyphs[static_cast<int>(code)] = std::move(glyph);
    }
    if (imported.Settings.Glyphs.empty())
        throw TImportError(
            path, TMessage(CoreText::NoneInRange, {{"glyphs", std::to_string(rows * columns)}}));
    SettleImport(imported, cell, path);
    return imported;
}

} // namespace Raskelt
