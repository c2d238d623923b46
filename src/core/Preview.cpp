/*
 * Draws a sheet of labelled glyph boxes and writes it as a palette PNG, holding one band (a row of
 * boxes) in memory at a time. WritePreview computes the layout, refuses a band above the budget,
 * opens a TPngFile and lets DrawPreview paint and hand over band after band. TPngFile packs,
 * filters and compresses each row itself; libpng only writes the header and frames the chunks, and
 * its output comes back through OnWrite to the file or the caller's output. The bands must add up
 * to the full height before Commit, and once a libpng call has failed the picture accepts nothing
 * more.
 */
#include "Preview.h"

#include <algorithm>
#include <array>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <png.h>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Errors.h"
#include "Messages.h"
#include "SafeFile.h"

namespace Raskelt {
namespace {

constexpr int MaxColumns = 16;
constexpr size_t CompressedChunk = 64 * 1024; // the most a PNG's IDAT chunk holds here
constexpr int LabelDot = PreviewLabelDot;
constexpr int LabelHeight = 14; // the strip above a glyph's box
constexpr int MinBoxWidth = 18; // room for two label digits and their margins

// The hex digits 0..F, 3 x 5 dots: one row of three bits a line, the leftmost dot in bit 2.
constexpr unsigned char Digits[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 7, 4, 7}, {7, 4, 7, 4, 4},
};

// digit must be 0..15, as it indexes the table unmasked; callers mask it. The second line of digit
// 1 is 6 = 110, so its left and middle dots are painted.
void DrawDigit(TImage& image, int left, int top, int digit, unsigned char colour) {
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            if (Digits[digit][y] & (4 >> x))
                image.Fill(left + x * LabelDot, top + y * LabelDot, LabelDot, LabelDot, colour);
}

// The ink pixels of one byte of bits as the bytes of a word, pixel 0 first: 0xFF for ink.
const std::array<std::uint64_t, 256>& InkMasks() {
    // Built once, on first use. Byte 0xA0 has pixels 0 and 2 as ink and gives 0xFF00FF: pixel 0 is
    // the lowest byte of the word, which is the first in memory on a little-endian machine.
    static const auto Masks = [] {
        std::array<std::uint64_t, 256> masks{};
        for (int b = 0; b < 256; ++b)
            for (int k = 0; k < 8; ++k)
                if (b & (0x80 >> k))
                    masks[b] |= std::uint64_t{0xFF} << (8 * k);
        return masks;
    }();
    return Masks;
}

// Paints the ink of the first width x height bits as squares of scale pixels, bit (0, 0) at
// (left, top); clipped to the picture.
void DrawBits(TImage& image, int left, int top, int scale, const TBitRows& bits, int width,
              int height) {
    // No square goes past this column, whether the bits or the picture end first.
    const int right = std::min(left + width * scale, image.Width);
    for (int y = 0; y < height; ++y) {
        const int row = top + y * scale;
        if (row < 0 || row >= image.Height)
            continue;
        unsigned char* pixels = image.Pixels.data() + static_cast<size_t>(row) * image.Width;
        const unsigned char* from = bits.Bits.data() + static_cast<size_t>(y) * bits.Pitch;
        for (int i = 0; 8 * i < width; ++i) {
            unsigned bits8 = from[i];
            // Bits past width may hold anything and must not be painted. For width 10 the second
            // byte keeps 10 - 8 = 2 bits: 0xFF00 >> 2 is 0x3FC0, whose low byte is 0xC0.
            if (8 * i + 8 > width)
                bits8 &= 0xFF00u >> (width - 8 * i);
            if (bits8 == 0)
                continue;
            const int x = left + 8 * i * scale;
            // All eight bytes are read and written back, even those whose bits were masked off
            // above, so the whole group has to lie inside the row; groups at the edges take the
            // slower loop below.
            if (scale == 1 && x >= 0 && x + 8 <= image.Width) {
                // Eight pixels at once: ink where the mask has 0xFF, the rest kept.
                const std::uint64_t mask = InkMasks()[bits8];
                std::uint64_t eight;
                std::memcpy(&eight, pixels + x, 8);
                // Puts pixel 0 in the lowest byte, where InkMasks expects it; the second swap
                // restores the memory order.
                if constexpr (std::endian::native == std::endian::big)
                    eight = __builtin_bswap64(eight);
                // The multiplication repeats the ink's palette index in each of the eight bytes.
                eight = (eight & ~mask) | (mask & (0x0101010101010101u * PreviewInk));
                if constexpr (std::endian::native == std::endian::big)
                    eight = __builtin_bswap64(eight);
                std::memcpy(pixels + x, &eight, 8);
                continue;
            }
            for (int k = 0; k < 8; ++k)
                if (bits8 & (0x80u >> k)) {
                    const int from = std::max(x + k * scale, 0);
                    const int to = std::min(x + (k + 1) * scale, right);
                    if (from < to)
                        std::fill(pixels + from, pixels + to, PreviewInk);
                }
        }
        // The other rows of the squares repeat the first.
        const int begin = std::max(left, 0);
        // Copies the paper between the squares as well as the ink, so whatever these rows held
        // from begin to right is replaced. The background must therefore be the same in all rows
        // of a square; DrawPreviewGlyph fills the paper first.
        for (int k = 1; k < scale && row + k < image.Height && begin < right; ++k)
            std::memcpy(pixels + static_cast<size_t>(k) * image.Width + begin, pixels + begin,
                        static_cast<size_t>(right - begin));
    }
}

// Packs width palette indices into depth bits each (1, 2 or 4), the first in the highest bits
// of the first byte, the unused low bits of the last byte 0: indices 1, 3, 2 at depth 2 give
// 01 11 10 00 = 0x78. Returns the largest index.
unsigned char PackPixels(const unsigned char* pixels, int width, int depth, unsigned char* packed) {
    const int perByte = 8 / depth;
    int x = 0;
    int i = 0;
    unsigned char largest = 0;
#if defined(__SSE2__)
    // Pixels 3 and 5 load as the lane 0x0503; shifted left by 4 it is 0x5030, right by 8 it is
    // 0x0005, and the low byte of both ORed is 0x35, the first pixel in the high half.
    if (depth == 4) {
        // Sixteen-bit lanes hold pixels 2k (low byte) and 2k + 1: (lane << 4 | lane >> 8) & 0xFF
        // is their byte, and packing the lanes of two registers gives sixteen bytes.
        const __m128i low = _mm_set1_epi16(0xFF);
        // The maximum is taken from the unpacked bytes, since packing drops the high bits that
        // would show an index too large for four bits.
        __m128i most = _mm_setzero_si128();
        // Each round turns 32 pixels into 16 bytes, so x stays even and the loop after it resumes
        // on a byte boundary of packed.
        for (; x + 32 <= width; x += 32, i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x + 16));
            most = _mm_max_epu8(most, _mm_max_epu8(a, b));
            const __m128i pairsA =
                _mm_and_si128(_mm_or_si128(_mm_slli_epi16(a, 4), _mm_srli_epi16(a, 8)), low);
            const __m128i pairsB =
                _mm_and_si128(_mm_or_si128(_mm_slli_epi16(b, 4), _mm_srli_epi16(b, 8)), low);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(packed + i),
                             _mm_packus_epi16(pairsA, pairsB));
        }
        unsigned char lanes[16];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), most);
        largest = *std::max_element(lanes, lanes + 16);
    }
#endif
    // Handles the other depths and what the vector loop left over. Past width it feeds zeros to
    // fill the last byte, and the mask keeps an oversized index from spilling into its neighbours;
    // largest still records it, for the caller to reject.
    for (; x < width; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < perByte; ++k, ++x) {
            const unsigned char pixel = x < width ? pixels[x] : 0;
            largest = std::max(largest, pixel);
            byte = byte << depth | (pixel & ((1u << depth) - 1));
        }
        packed[i] = static_cast<unsigned char>(byte);
    }
    return largest;
}

// Writes the Up filter of row under the row above it (PNG filter type 2): each byte less the byte
// above, modulo 256; 0x05 under 0x07 gives 0xFE.
void FilterUp(const unsigned char* row, const unsigned char* above, size_t bytes,
              unsigned char* filtered) {
    // Both loops give the same bytes: the vector subtraction wraps within each byte, and the cast
    // in the scalar loop reduces the int difference modulo 256.
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= bytes; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(filtered + i), _mm_sub_epi8(a, b));
    }
#endif
    for (; i < bytes; ++i)
        filtered[i] = static_cast<unsigned char>(row[i] - above[i]);
}

} // namespace

// Negative sizes become 0. Pixels is sized from the members Width and Height, not the arguments,
// so those two must be declared before it; the product is taken in size_t because it can exceed an
// int.
TImage::TImage(int width, int height, unsigned char colour)
    : Width(std::max(width, 0)), Height(std::max(height, 0)),
      Pixels(static_cast<size_t>(Width) * Height, colour) {}

// Clips the rectangle to the picture: x = -2 with width 5 paints columns 0 to 2. A rectangle
// wholly outside paints nothing, as either no row is left or the count is raised from negative to
// 0.
void TImage::Fill(int x, int y, int width, int height, unsigned char colour) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, Width);
    const int bottom = std::min(y + height, Height);
    for (int row = top; row < bottom; ++row)
        std::fill_n(Pixels.begin() + static_cast<std::ptrdiff_t>(row) * Width + left,
                    std::max(right - left, 0), colour);
}

// The mask keeps any int inside the table, so only the low hex digit counts. The five bytes
// returned belong to a constant table and stay valid.
const unsigned char* PreviewDigitDots(int digit) {
    return Digits[digit & 15];
}

// A pixel holds the position of its colour in this list, so the order has to match the Preview
// colour constants that the drawing code writes.
const std::vector<TRgb>& PreviewPalette() {
    static const std::vector<TRgb> Palette = {
        {0xE0, 0xE0, 0xE0}, {0x80, 0x80, 0x80}, {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00},
        {0xE0, 0x00, 0x00}, {0xFF, 0xD0, 0xD0}, {0x00, 0x90, 0x30},
    };
    return Palette;
}

// Without an edited glyph the colours from PreviewEdited on are dropped. DrawPreviewGlyph uses
// that index only for a check with Edited set; any other use would make WriteRows throw, since the
// index would lie outside the palette.
std::vector<TRgb> PreviewPaletteFor(const std::vector<TGlyphCheck>& checks) {
    std::vector<TRgb> palette = PreviewPalette();
    if (std::none_of(checks.begin(), checks.end(), [](const auto& check) { return check.Edited; }))
        palette.resize(PreviewEdited);
    return palette;
}

// Worked for 100 glyphs of 8 x 16: scale 64 / 16 = 4, 16 columns, (100 + 15) / 16 = 7 rows, column
// width 8 * 4 + 2 + 1 = 35 and row height 1 + 14 + 64 + 2 = 81.
TPreviewLayout PreviewLayout(TExtent cell, int glyphs) {
    TPreviewLayout layout;
    layout.Cell = {std::max(cell.Width, 0), std::max(cell.Height, 0)};
    layout.Glyphs = std::max(glyphs, 0);
    // The longer side aims at 64 pixels. A side above 64 divides to 0 and is raised to 1, one of 8
    // or less gets the full 8, and the 1 in the maximum avoids dividing by zero for an empty cell.
    layout.Scale = std::clamp(64 / std::max({layout.Cell.Width, layout.Cell.Height, 1}), 1, 8);
    layout.Columns = std::min(layout.Glyphs, MaxColumns);
    layout.Rows = (layout.Glyphs + MaxColumns - 1) / MaxColumns;
    // The 2 is the one-pixel frame on both sides of the cell, the final 1 the grid line at the
    // left of the box.
    layout.ColumnWidth = std::max(layout.Cell.Width * layout.Scale + 2, MinBoxWidth) + 1;
    layout.RowHeight = 1 + LabelHeight + layout.Cell.Height * layout.Scale + 2;
    return layout;
}

TImage PreviewBand(const TPreviewLayout& layout, int row) {
    TImage band(layout.Width(), layout.BandHeight(row), PreviewPadding);
    band.Fill(0, 0, band.Width, 1, PreviewGrid);
    // A band draws only the line above it, and the next band's line closes it; the last band has
    // no successor and closes itself.
    if (row + 1 == layout.Rows)
        band.Fill(0, band.Height - 1, band.Width, 1, PreviewGrid);
    // The bound is inclusive: the extra step draws the line at the right of the last column.
    for (int column = 0; column <= layout.Columns; ++column)
        band.Fill(column * layout.ColumnWidth, 0, 1, band.Height, PreviewGrid);
    return band;
}

void DrawPreviewGlyph(TImage& band, const TPreviewLayout& layout, int column,
                      const TGlyphCheck& check, const TBitRows& bits) {
    const int left = column * layout.ColumnWidth;
    const int s = layout.Scale;
    const int width = layout.Cell.Width * s;
    const int height = layout.Cell.Height * s;
    // Edited wins over Missing when both are set.
    const unsigned char label = check.Edited    ? PreviewEdited
                                : check.Missing ? PreviewMark
                                                : PreviewInk;
    // The high hex digit comes first; the low one starts 4 dots further on, 3 for the digit and 1
    // for the gap. Code 0x4A reads "4A".
    DrawDigit(band, left + PreviewLabelLeft, PreviewLabelTop, (check.Code >> 4) & 15, label);
    DrawDigit(band, left + PreviewLabelLeft + 4 * LabelDot, PreviewLabelTop, check.Code & 15,
              label);
    const int frameLeft = left + 1;
    const int frameTop = 1 + LabelHeight;
    // The frame is a ring one pixel wide around the cell that keeps the padding colour except on
    // the sides flagged in Cut. For a cell drawn 32 wide the right side lies at left + 34, just
    // before the next grid line at left + 35.
    if (check.Cut & EdgeLeft)
        band.Fill(frameLeft, frameTop, 1, height + 2, PreviewMark);
    if (check.Cut & EdgeRight)
        band.Fill(frameLeft + width + 1, frameTop, 1, height + 2, PreviewMark);
    if (check.Cut & EdgeTop)
        band.Fill(frameLeft, frameTop, width + 2, 1, PreviewMark);
    if (check.Cut & EdgeBottom)
        band.Fill(frameLeft, frameTop + height + 1, width + 2, 1, PreviewMark);
    // Must come before DrawBits, which paints ink only and leaves the paper to this fill.
    band.Fill(frameLeft + 1, frameTop + 1, width, height,
              check.Missing ? PreviewMissingPaper : PreviewPaper);
    // The bits may be larger or smaller than the cell; the smaller size bounds what is read and
    // what is painted.
    DrawBits(band, layout.BitLeft(column, 0), layout.BitTop(0), s, bits,
             std::min(bits.Width, layout.Cell.Width), std::min(bits.Height, layout.Cell.Height));
}

// Holds what the libpng callbacks need. libpng keeps this object's address as its error and I/O
// pointer, so it must not move while Png lives. Out points into File in the first constructor,
// which requires File to be declared before it.
struct TPngFile::TImpl {
    explicit TImpl(const std::string& path) : File(std::in_place, path), Out(&*File), Path(path) {}
    TImpl(IOutput& out, const std::string& shown) : Out(&out), Path(shown) {}
    // Also cleans up after a Start that threw halfway: the flag tells whether the deflate stream
    // was set up, and png_destroy_write_struct accepts pointers that are still null.
    ~TImpl() {
        if (DeflateStarted)
            deflateEnd(&Stream);
        png_destroy_write_struct(&Png, &Info);
    }

    // Runs libpng calls; turns an error it reports, or one the file raised within it, into an
    // exception. The calls must hold no object with a destructor: an error jumps out of them.
    template <class TCalls> void Run(TCalls&& calls) {
        // libpng's state is not usable after a jump out of it, so Failed is never reset and each
        // later call ends here.
        if (Failed)
            throw TWriteFileError(Path, CoreText::PictureIncomplete);
        if (!Guarded(calls)) {
            Failed = true;
            // Comes before the libpng message: a failed write also sets Error to "write failed",
            // while Thrown holds the real cause. The exchange leaves no second reference behind in
            // the member.
            if (Thrown)
                std::rethrow_exception(std::exchange(Thrown, nullptr));
            throw TWriteFileError(Path, Error.empty() ? TMessage(CoreText::PngEncoderFailed)
                                                      : TMessage(Error));
        }
    }
    // The frame that called setjmp must still be active when libpng jumps back, so calls runs
    // inside this function. Returns false after such a jump.
    template <class TCalls> bool Guarded(TCalls& calls) {
        if (setjmp(png_jmpbuf(Png)))
            return false;
        calls();
        return true;
    }

    // libpng requires that this does not return. Copying the message can run out of memory; Error
    // then stays empty and Run uses its general text. The jump is made outside the try block, with
    // no exception in flight.
    static void OnError(png_structp png, png_const_charp message) {
        auto* impl = static_cast<TImpl*>(png_get_error_ptr(png));
        try {
            impl->Error = message;
        } catch (...) {
        }
        png_longjmp(png, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}
    // An exception must not unwind through libpng's C frames, so it is stored for Run to rethrow.
    // png_error is called after the handler has ended, because its jump would otherwise skip the
    // end of the catch.
    static void OnWrite(png_structp png, png_bytep data, size_t length) {
        auto* impl = static_cast<TImpl*>(png_get_io_ptr(png));
        try {
            impl->Out->Write(std::string_view(reinterpret_cast<const char*>(data), length));
            return;
        } catch (...) {
            impl->Thrown = std::current_exception();
        }
        png_error(png, "write failed");
    }
    // Deliberately empty but needed: given a null flush function, libpng may fall back to its own,
    // which takes the I/O pointer for a FILE.
    static void OnFlush(png_structp) {}

    std::optional<TSafeFile> File; // only when the picture replaces a file
    IOutput* Out;
    std::string Path;
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    int Width = 0;
    int Height = 0;
    int RowsWritten = 0;
    int Depth = 8;
    // The palette's size; WriteRows rejects a pixel equal to or above it.
    int Colours = 0;
    std::vector<unsigned char> Packed;   // one row at Depth bits a pixel
    std::vector<unsigned char> Above;    // the row before, as Packed holds it; zeros above the top
    std::vector<unsigned char> Filtered; // the filter's type byte and the filtered row
    std::vector<unsigned char> Compressed; // the IDAT chunk being filled
    z_stream Stream{};
    bool DeflateStarted = false;
    bool Failed = false;
    std::string Error;
    std::exception_ptr Thrown;
};

TPngFile::TPngFile(const std::string& path, int width, int height, const std::vector<TRgb>& palette)
    : FImpl(std::make_unique<TImpl>(path)) {
    Start(width, height, palette);
}

// out is borrowed and has to outlive the writing. shown serves only as the name in error messages.
TPngFile::TPngFile(IOutput& out, int width, int height, const std::vector<TRgb>& palette,
                   const std::string& shown)
    : FImpl(std::make_unique<TImpl>(out, shown)) {
    Start(width, height, palette);
}

void TPngFile::Start(int width, int height, const std::vector<TRgb>& palette) {
    if (width < 1 || height < 1 || palette.empty() || palette.size() > 256)
        throw std::invalid_argument("TPngFile: empty picture or bad palette");
    TImpl& impl = *FImpl;
    impl.Width = width;
    impl.Height = height;
    impl.Png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &impl, TImpl::OnError, TImpl::OnWarning);
    if (impl.Png)
        impl.Info = png_create_info_struct(impl.Png);
    // One test covers both failures, as Info also stays null when Png could not be made.
    if (!impl.Info)
        throw TWriteFileError(impl.Path, CoreText::PngEncoderMemory);
    // As few bits a pixel as the palette needs; libpng packs the bytes it is given.
    const int depth = palette.size() <= 2    ? 1
                      : palette.size() <= 4  ? 2
                      : palette.size() <= 16 ? 4
                                             : 8;
    // Built outside Run, since an error jump would skip the vector's destructor if it lived inside
    // the calls.
    std::vector<png_color> colours;
    for (const TRgb& rgb : palette)
        colours.push_back({rgb.R, rgb.G, rgb.B});
    impl.Run([&] {
        png_set_write_fn(impl.Png, &impl, TImpl::OnWrite, TImpl::OnFlush);
        // Raises libpng's default limit of a million pixels a side, which a large sheet could
        // exceed.
        png_set_user_limits(impl.Png, 0x7FFFFFFF, 0x7FFFFFFF);
        png_set_IHDR(impl.Png, impl.Info, static_cast<png_uint_32>(width),
                     static_cast<png_uint_32>(height), depth, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(impl.Png, impl.Info, colours.data(), static_cast<int>(colours.size()));
        png_write_info(impl.Png, impl.Info);
    });
    impl.Depth = depth;
    impl.Colours = static_cast<int>(palette.size());
    // Rounds up to whole bytes: 35 pixels at 4 bits are 140 bits, so 147 / 8 = 18 bytes. The wider
    // type keeps width * depth from overflowing an int.
    const auto rowBytes = static_cast<size_t>((static_cast<long long>(width) * depth + 7) / 8);
    impl.Packed.resize(rowBytes);
    impl.Above.assign(rowBytes, 0);
    impl.Filtered.resize(rowBytes + 1);
    impl.Compressed.resize(CompressedChunk);
    // The rows are filtered and compressed here and libpng frames them as IDAT chunks: its own
    // row filter costs more than the compression. Rows that repeat the row above, as most of a
    // picture of big square pixels does, become runs of zeros under the Up filter, which
    // run-length coding keeps short; a small hash table, which run-length coding does not use,
    // is cheap to slide.
    if (deflateInit2(&impl.Stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 4, Z_RLE) != Z_OK)
        throw TWriteFileError(impl.Path, CoreText::PngEncoderMemory);
    // Set only after success, so the destructor never ends a stream that was not started.
    impl.DeflateStarted = true;
    // From here on the stream has free output space whenever Deflate is entered; Deflate renews it
    // each time the buffer fills.
    impl.Stream.next_out = impl.Compressed.data();
    impl.Stream.avail_out = static_cast<uInt>(impl.Compressed.size());
}

// Feeds size bytes to the compressor and returns once all are consumed, so the caller may reuse
// its buffer. Output gathers in Compressed across rows and leaves as an IDAT chunk only when the
// buffer is full or, with last, when the stream ends.
void TPngFile::Deflate(const unsigned char* bytes, size_t size, bool last) {
    TImpl& impl = *FImpl;
    z_stream& stream = impl.Stream;
    stream.next_in = const_cast<unsigned char*>(bytes);
    stream.avail_in = static_cast<uInt>(size);
    for (;;) {
        const int result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        // Z_BUF_ERROR is no failure here: it only says that a call could make no progress, as when
        // a full buffer was emptied and nothing more was waiting.
        if (result == Z_STREAM_ERROR)
            throw TWriteFileError(impl.Path, CoreText::PngEncoderFailed);
        const bool full = stream.avail_out == 0;
        const bool done = last && result == Z_STREAM_END;
        if (full || done) {
            const size_t length = impl.Compressed.size() - stream.avail_out;
            // An IDAT chunk without data is not written.
            if (length > 0)
                impl.Run([&] {
                    png_write_chunk(impl.Png, reinterpret_cast<png_const_bytep>("IDAT"),
                                    impl.Compressed.data(), length);
                });
            stream.next_out = impl.Compressed.data();
            stream.avail_out = static_cast<uInt>(impl.Compressed.size());
        }
        // A buffer that came out full may mean more output is pending, so another round follows
        // even when the input is used up. With last, only the end of the stream finishes the loop.
        if (done || (!last && stream.avail_in == 0 && !full))
            return;
    }
}

// Defined here because destroying FImpl needs the complete TImpl.
TPngFile::~TPngFile() = default;

// Bands may have any height as long as their rows fit in what is left of the picture. If a pixel
// outside the palette stops a band, the rows before it have already been compressed and counted.
void TPngFile::WriteRows(const TImage& band) {
    TImpl& impl = *FImpl;
    if (band.Width != impl.Width || band.Height > impl.Height - impl.RowsWritten)
        throw std::invalid_argument("TPngFile: band does not fit the picture");
    impl.Run([] {}); // refuses a picture that failed before
    for (int y = 0; y < band.Height; ++y) {
        const unsigned char* row = band.Pixels.data() + static_cast<size_t>(y) * band.Width;
        const size_t rowBytes = impl.Packed.size();
        if (impl.Depth < 8) {
            if (PackPixels(row, band.Width, impl.Depth, impl.Packed.data()) >= impl.Colours)
                throw std::invalid_argument("TPngFile: a pixel outside the palette");
        } else {
            // At depth 8 a row has one byte per pixel, so rowBytes equals the width.
            if (*std::max_element(row, row + rowBytes) >= impl.Colours)
                throw std::invalid_argument("TPngFile: a pixel outside the palette");
            std::memcpy(impl.Packed.data(), row, rowBytes);
        }
        // Each row names the Up filter, the first included: Above starts as zeros, as PNG defines
        // the row over the top, so that row passes unchanged.
        impl.Filtered[0] = PNG_FILTER_VALUE_UP;
        FilterUp(impl.Packed.data(), impl.Above.data(), rowBytes, impl.Filtered.data() + 1);
        // Must follow FilterUp: the unfiltered row becomes the reference for the next one, and the
        // old reference becomes the buffer to overwrite.
        impl.Packed.swap(impl.Above);
        Deflate(impl.Filtered.data(), impl.Filtered.size(), false);
        ++impl.RowsWritten;
    }
}

void TPngFile::Commit() {
    TImpl& impl = *FImpl;
    if (impl.RowsWritten != impl.Height)
        throw std::invalid_argument("TPngFile: picture incomplete");
    // Drains the compressor with no new input, writing the rest of the data as the last IDAT
    // chunks; they have to precede IEND.
    Deflate(nullptr, 0, true);
    // Written by hand like the IDAT chunks, since png_write_end expects rows that went through
    // libpng's own row functions.
    impl.Run(
        [&] { png_write_chunk(impl.Png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0); });
    // Comes last, so an error in any earlier step leaves the file uncommitted. An output passed in
    // by the caller is not committed here.
    if (impl.File)
        impl.File->Commit();
}

namespace {

// The layout of the picture; throws TFileError naming path when one band would pass the budget.
TPreviewLayout BoundedLayout(TExtent cell, std::size_t glyphs, const std::string& path,
                             std::size_t budget) {
    const TPreviewLayout layout = PreviewLayout(cell, static_cast<int>(glyphs));
    // The limit applies to one band, not the whole sheet, because only one is held at a time; a
    // band exactly as large as the budget passes.
    if (layout.BandBytes() > budget)
        throw TFileError(CoreText::UnableToDrawPicture, path,
                         TMessage(CoreText::PreviewRowTooLarge,
                                  {{"cell", std::to_string(layout.Cell.Width) + " x " +
                                                std::to_string(layout.Cell.Height)},
                                   {"needs", MemoryBudgetReason(budget)}}));
    return layout;
}

// Draws the preview band after band into png, which the layout's size started.
void DrawPreview(IGlyphCanvas& canvas, const std::vector<TGlyphCheck>& checks, TExtent cell,
                 const TPreviewLayout& layout, TPngFile& png) {
    // Without glyphs the loop below does nothing, so the whole picture is written here as one
    // plain image; Commit would otherwise find rows missing.
    if (layout.Rows == 0)
        png.WriteRows(TImage(layout.Width(), layout.Height(), PreviewGrid));
    for (int row = 0; row < layout.Rows; ++row) {
        TImage band = PreviewBand(layout, row);
        for (int column = 0; column < layout.Columns; ++column) {
            // With 20 checks the second row covers indices 16 to 31; 16 to 19 are drawn and the
            // other twelve boxes stay as PreviewBand left them.
            const size_t index = static_cast<size_t>(row) * layout.Columns + column;
            if (index < checks.size())
                DrawPreviewGlyph(band, layout, column, checks[index],
                                 ReadCell(canvas, checks[index].Code, cell));
        }
        png.WriteRows(band);
    }
    png.Commit();
}

} // namespace

TPreviewLayout WritePreview(IGlyphCanvas& canvas, const std::vector<TGlyphCheck>& checks,
                            TExtent cell, const std::string& path, std::size_t budget) {
    // Done before the TPngFile is made, so a band over the budget throws before the output is
    // opened.
    const TPreviewLayout layout = BoundedLayout(cell, checks.size(), path, budget);
    TPngFile png(path, layout.Width(), layout.Height(), PreviewPaletteFor(checks));
    DrawPreview(canvas, checks, cell, layout, png);
    return layout;
}

TPreviewLayout WritePreview(IGlyphCanvas& canvas, const std::vector<TGlyphCheck>& checks,
                            TExtent cell, IOutput& out, std::size_t budget,
                            const std::string& shown) {
    const TPreviewLayout layout = BoundedLayout(cell, checks.size(), shown, budget);
    TPngFile png(out, layout.Width(), layout.Height(), PreviewPaletteFor(checks), shown);
    // If this throws, png is destroyed without its Commit having finished, and out may already
    // have received part of the picture.
    DrawPreview(canvas, checks, cell, layout, png);
    return layout;
}

} // namespace Raskelt
