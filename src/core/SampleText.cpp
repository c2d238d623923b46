/*
 * Turns UTF-8 text into a picture of it set in a font's cells. SampleCodes maps the characters to
 * codes, SampleLines wraps the codes into lines, and DrawSample places their cells on a one-bit
 * surface and returns its packed rows. Zooming comes last: SampleBand enlarges one row of bits,
 * WriteSample streams such bands to a PNG so that the enlarged picture is never held whole, and
 * SampleImage joins them in memory. Sizes are checked against the pixel limit, and for drawing and
 * writing against the memory budget, before the large buffers are made.
 */
#include "SampleText.h"

#include <algorithm>
#include <iconv.h>

#include "CodePage.h"
#include "Errors.h"
#include "GlyphCheck.h"
#include "Messages.h"

namespace Raskelt {
namespace {

// Owner of one iconv conversion descriptor from UTF-8 to UTF-32LE.
class TUtf8Decoder {
public:
    // Naming the byte order keeps iconv from writing a byte order mark, which would come out as an
    // extra character.
    TUtf8Decoder() : FHandle(iconv_open("UTF-32LE", "UTF-8")) {
        // Throwing here means the destructor does not run, so iconv_close never gets the failed
        // handle.
        if (FHandle == reinterpret_cast<iconv_t>(-1))
            throw TFontError(CoreText::NoUtf8CodePage);
    }
    ~TUtf8Decoder() { iconv_close(FHandle); }
    TUtf8Decoder(const TUtf8Decoder&) = delete;
    TUtf8Decoder& operator=(const TUtf8Decoder&) = delete;

    // The characters of the text; a byte that starts no valid sequence gives U+FFFD.
    std::u32string Decode(const std::string& text) {
        std::u32string chars;
        // iconv takes a pointer to non-const input, hence the copy.
        std::string in = text;
        char* inPtr = in.data();
        size_t inLeft = in.size();
        while (inLeft > 0) {
            char32_t out[64];
            char* outPtr = reinterpret_cast<char*>(out);
            size_t outLeft = sizeof out;
            // A result of -1 means either a full output buffer or a bad sequence. Characters
            // converted before the stop are kept, and the error counts only once a pass yields
            // nothing: "ab" and a stray 0xFF give two characters in the first pass and U+FFFD in
            // the second.
            const size_t done = iconv(FHandle, &inPtr, &inLeft, &outPtr, &outLeft);
            const size_t count = (sizeof out - outLeft) / sizeof(char32_t);
            chars.append(out, count);
            if (done == static_cast<size_t>(-1) && count == 0 && inLeft > 0) {
                // An invalid or cut sequence: one byte stands for one unknown character.
                iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
                chars += U'\uFFFD';
                ++inPtr;
                --inLeft;
            }
        }
        return chars;
    }

private:
    iconv_t FHandle;
};

// Packed rows of width x height pixels, all background.
TBitRows EmptyRows(int width, int height) {
    TBitRows rows;
    rows.Width = std::max(width, 0);
    rows.Height = std::max(height, 0);
    rows.Pitch = PackedBytes(rows.Width);
    rows.Bits.assign(static_cast<size_t>(rows.Pitch) * rows.Height, 0);
    return rows;
}

// Refuses a picture of width x height bits at the zoom beyond MaxSamplePixels: throws TFileError
// naming path.
void CheckPicture(std::uint64_t width, std::uint64_t height, int zoom, const std::string& path) {
    const std::uint64_t side = static_cast<std::uint64_t>(std::max(zoom, 1));
    // Each factor is below 2^32, so no product overflows; a * b > max just when a > max / b.
    const bool tooLarge = width > UINT32_MAX || height > UINT32_MAX ||
                          width * side > MaxSamplePixels || height * side > MaxSamplePixels ||
                          (height > 0 && width * side > MaxSamplePixels / (height * side));
    if (tooLarge)
        throw TFileError(
            CoreText::UnableToDrawPicture, path,
            TMessage(CoreText::SampleTooLarge, {{"size", std::to_string(width * side) + " x " +
                                                             std::to_string(height * side)},
                                                {"most", std::to_string(MaxSamplePixels)}}));
}

// Refuses the picture of the bits at the zoom beyond MaxSamplePixels, and one whose band would
// pass the budget: throws TFileError naming path.
void CheckBand(const TBitRows& bits, int zoom, const std::string& path, std::size_t budget) {
    // Negative sizes are raised to 0 first, as the unsigned conversion would make them huge.
    CheckPicture(static_cast<std::uint64_t>(std::max(bits.Width, 0)),
                 static_cast<std::uint64_t>(std::max(bits.Height, 0)), zoom, path);
    // A band is width * zoom pixels wide and zoom high, counted at one byte a pixel: 100 bits at
    // zoom 4 need 1600.
    const auto bytes = static_cast<std::uint64_t>(std::max(bits.Width, 1)) * zoom * zoom;
    if (bytes > budget)
        throw TFileError(
            CoreText::UnableToDrawPicture, path,
            TMessage(CoreText::SampleRowTooLarge, {{"needs", MemoryBudgetReason(budget)}}));
}

} // namespace

// Gives one code for each decoded character: a newline stays '\n', and a character the charset
// lacks becomes -1, which still takes up a cell in the layout.
std::vector<int> SampleCodes(const std::string& text, TCharset charset) {
    TUtf8Decoder decoder;
    std::vector<int> codes;
    for (char32_t ch : decoder.Decode(text)) {
        int code = ch == U'\n' ? '\n' : -1;
        // The search stops at the first match, so a character found at several bytes gets the
        // lowest.
        for (int byte = 0x20; byte <= 0xFF && code < 0; ++byte)
            if (DecodeChar(charset, byte) == ch)
                code = byte;
        codes.push_back(code);
    }
    return codes;
}

std::vector<std::vector<int>> SampleLines(const std::vector<int>& codes, int cellWidth,
                                          int frameWidth) {
    // A frame of 80 and cells of 8 give 10 characters a line. A frame narrower than a cell still
    // gives 1, since with 0 a word could never be placed; without a frame only newlines break.
    const size_t perLine = frameWidth > 0 && cellWidth > 0
                               ? static_cast<size_t>(std::max(frameWidth / cellWidth, 1))
                               : SIZE_MAX;
    // Starting with one empty line keeps lines.back() valid; empty text therefore yields one empty
    // line.
    std::vector<std::vector<int>> lines(1);
    for (size_t at = 0; at < codes.size();) {
        std::vector<int>* line = &lines.back();
        // Growing the vector may move its elements, so the pointer has to be taken again.
        auto breakLine = [&] {
            lines.emplace_back();
            line = &lines.back();
        };
        if (codes[at] == '\n') {
            breakLine();
            ++at;
            continue;
        }
        if (codes[at] == ' ') {
            // A blank that does not fit ends the line and is dropped.
            if (line->size() < perLine)
                line->push_back(' ');
            ++at;
            continue;
        }
        size_t end = at;
        while (end < codes.size() && codes[end] != ' ' && codes[end] != '\n')
            ++end;
        // A word moves whole to the next line if it does not fit, and is cut only when longer than
        // a line: at 5 a line, "ab cdefghi" gives "ab ", "cdefg" and "hi".
        if (!line->empty() && line->size() + (end - at) > perLine)
            breakLine();
        for (; at < end; ++at) {
            if (line->size() == perLine)
                breakLine();
            line->push_back(codes[at]);
        }
    }
    return lines;
}

TBitRows DrawSample(IGlyphCanvas& canvas, int first, int last, TExtent cell,
                    const std::vector<std::vector<int>>& lines, TExtent frame,
                    const std::string& path, int zoom, std::size_t budget) {
    const int cellWidth = std::max(cell.Width, 0);
    const int cellHeight = std::max(cell.Height, 0);
    std::uint64_t width = static_cast<std::uint64_t>(frame.Width);
    std::uint64_t height = static_cast<std::uint64_t>(frame.Height);
    // Without a full frame the picture fits the text, at least 1 x 1; with one, cells starting
    // beyond its right or bottom edge are skipped.
    if (frame.Width <= 0 || frame.Height <= 0) {
        size_t longest = 0;
        for (const auto& line : lines)
            longest = std::max(longest, line.size());
        width = std::max<std::uint64_t>(longest * cellWidth, 1);
        height = std::max<std::uint64_t>(lines.size() * cellHeight, 1);
    }
    CheckPicture(width, height, zoom, path);
    // Rows are counted in whole bytes: 100 x 20 pixels take 13 * 20 = 260. The INT32_MAX bounds
    // keep the casts to int below exact.
    if ((width + 7) / 8 * height > budget || width > INT32_MAX || height > INT32_MAX)
        throw TFileError(
            CoreText::UnableToDrawPicture, path,
            TMessage(CoreText::SampleBitsTooLarge, {{"needs", MemoryBudgetReason(budget)}}));
    TBitSurface surface(static_cast<int>(width), static_cast<int>(height));
    // Cells by code, read once each while they fit a quarter of the budget, else read again.
    std::vector<std::pair<int, TBitRows>> drawn;
    const std::uint64_t cellBytes =
        static_cast<std::uint64_t>(PackedBytes(cellWidth)) * static_cast<std::uint64_t>(cellHeight);
    TBitRows uncached;
    // The reference holds only until the next call, which may grow the cache or overwrite
    // uncached; Place uses it at once.
    auto cellOf = [&](int code) -> const TBitRows& {
        for (const auto& [known, rows] : drawn)
            if (known == code)
                return rows;
        TBitRows rows = EmptyRows(cellWidth, cellHeight);
        // Codes outside the font's range, among them -1 for unknown characters, keep the blank
        // cell.
        if (code >= first && code <= last) {
            const TBitRows bits = ReadCell(canvas, code, cell);
            rows.Bits = bits.Bits;
        }
        // With a budget of 1024 and cells of 16 bytes, 16 cells are cached; further codes are read
        // again at each use.
        if ((drawn.size() + 1) * cellBytes > budget / 4) {
            uncached = std::move(rows);
            return uncached;
        }
        drawn.emplace_back(code, std::move(rows));
        return drawn.back().second;
    };
    for (size_t row = 0; row < lines.size(); ++row) {
        // The product is taken in 64 bits and compared with the height before it is narrowed to
        // int.
        const std::uint64_t top = row * static_cast<std::uint64_t>(cellHeight);
        if (top >= height)
            break;
        for (size_t column = 0; column < lines[row].size(); ++column) {
            const std::uint64_t left = column * static_cast<std::uint64_t>(cellWidth);
            if (left >= width)
                break;
            surface.Place(cellOf(lines[row][column]), static_cast<int>(left),
                          static_cast<int>(top));
        }
    }
    TBitRows bits = EmptyRows(surface.Width(), surface.Height());
    for (int y = 0; y < bits.Height; ++y)
        surface.ReadBits(y, bits.Width, bits.Bits.data() + static_cast<size_t>(y) * bits.Pitch);
    return bits;
}

// Enlarges row y into zoom rows of pixels, each bit a zoom x zoom square. From zoom 4 on, the last
// column and row of a square carry the grid: at zoom 4, bit 2 covers columns 8 to 11, with the
// grid on 11.
TImage SampleBand(const TBitRows& bits, int y, int zoom) {
    zoom = std::max(zoom, 1);
    TImage band(bits.Width * zoom, zoom, PreviewPaper);
    const bool grid = zoom >= 4;
    for (int x = 0; x < bits.Width; ++x) {
        if (bits.At(x, y))
            band.Fill(x * zoom, 0, zoom, zoom, PreviewInk);
        // Drawn after the ink, which would otherwise cover the line.
        if (grid)
            band.Fill(x * zoom + zoom - 1, 0, 1, zoom, PreviewGrid);
    }
    if (grid)
        band.Fill(0, zoom - 1, band.Width, 1, PreviewGrid);
    return band;
}

TImage SampleImage(const TBitRows& bits, int zoom) {
    zoom = std::max(zoom, 1);
    CheckPicture(static_cast<std::uint64_t>(std::max(bits.Width, 0)),
                 static_cast<std::uint64_t>(std::max(bits.Height, 0)), zoom, "the sample");
    TImage image(bits.Width * zoom, bits.Height * zoom, PreviewPaper);
    for (int y = 0; y < bits.Height; ++y) {
        const TImage band = SampleBand(bits, y, zoom);
        // Band y starts y * zoom rows down: with 10 bits a row at zoom 4, band 2 starts at pixel 2
        // * 4 * 40 = 320.
        std::copy(band.Pixels.begin(), band.Pixels.end(),
                  image.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * zoom * image.Width);
    }
    return image;
}

namespace {

// Bands go out from top to bottom, and Commit is reached only after the last one, so an exception
// on the way leaves the PNG uncommitted.
void WriteBands(const TBitRows& bits, int zoom, TPngFile& png) {
    for (int y = 0; y < bits.Height; ++y)
        png.WriteRows(SampleBand(bits, y, zoom));
    png.Commit();
}

} // namespace

void WriteSample(const TBitRows& bits, int zoom, const std::string& path, std::size_t budget) {
    // Checked before the PNG is begun, so a refused picture leaves path alone.
    CheckBand(bits, zoom, path, budget);
    TPngFile png(path, bits.Width * zoom, bits.Height * zoom, PreviewPalette());
    WriteBands(bits, zoom, png);
}

// Takes the same route into an output the caller supplies; shown stands in for the path in errors.
void WriteSample(const TBitRows& bits, int zoom, IOutput& out, std::size_t budget,
                 const std::string& shown) {
    CheckBand(bits, zoom, shown, budget);
    TPngFile png(out, bits.Width * zoom, bits.Height * zoom, PreviewPalette(), shown);
    WriteBands(bits, zoom, png);
}

} // namespace Raskelt
