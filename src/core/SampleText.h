#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BitSurface.h"
#include "Canvas.h"
#include "Font.h"
#include "MemoryBudget.h"
#include "Output.h"
#include "Preview.h"

namespace Raskelt {

// The sample text that a conversion is shown on by default.
inline constexpr const char* DefaultSample = "The quick brown fox jumps over 0123456789";

// The most screen pixels a picture of the sample text may have: 8192 x 8192.
inline constexpr std::uint64_t MaxSamplePixels = std::uint64_t{8192} * 8192;

// The codes of UTF-8 text in the charset's code page, one per character; -1 for a character the
// code page lacks or a byte that is not UTF-8; a line feed as '\n'.
std::vector<int> SampleCodes(const std::string& text, TCharset charset);

// The codes in lines as the target draws them, one fixed cell per character: broken at each line
// feed and, for a frame width above 0, before a word that would pass it (a word wider than the
// frame is broken between its characters, and the blank at a break is dropped).
std::vector<std::vector<int>> SampleLines(const std::vector<int>& codes, int cellWidth,
                                          int frameWidth);

// The lines drawn from the table's bits: each code of first..last is its cell as the writer
// samples it, any other code an empty cell; cells side by side, lines one cell high. The bitmap
// is the frame when one is given (width and height above 0), cutting what falls outside it, and
// otherwise just holds the lines. Throws TFileError naming path, before it takes any memory,
// when the picture at the zoom would pass MaxSamplePixels or the bitmap the budget, and what the
// canvas raises.
TBitRows DrawSample(IGlyphCanvas& canvas, int first, int last, TExtent cell,
                    const std::vector<std::vector<int>>& lines, TExtent frame,
                    const std::string& path, int zoom = 1, std::size_t budget = MemoryBudget);

// The rows y * zoom .. y * zoom + zoom - 1 of the picture of the bits, each bit zoom x zoom
// screen pixels of PreviewInk or PreviewPaper; from a zoom of 4 the last row and column of each
// bit are PreviewGrid, a pixel grid.
TImage SampleBand(const TBitRows& bits, int y, int zoom);
// The whole picture of the bits at the zoom; throws TFileError beyond MaxSamplePixels.
TImage SampleImage(const TBitRows& bits, int zoom);

// Writes the picture of the bits at the zoom to path, or to out, band after band; throws what
// TPngFile raises, and TFileError before touching anything when the picture would pass
// MaxSamplePixels or one band the budget.
void WriteSample(const TBitRows& bits, int zoom, const std::string& path,
                 std::size_t budget = MemoryBudget);
void WriteSample(const TBitRows& bits, int zoom, IOutput& out, std::size_t budget = MemoryBudget,
                 const std::string& shown = "standard output");

} // namespace Raskelt
