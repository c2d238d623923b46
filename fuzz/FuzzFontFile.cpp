// Arbitrary bytes as a font file, through the glyph canvas and the writer in both modes.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "Errors.h"
#include "FuzzFontFile.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "Writer.h"

using namespace Raskelt;

namespace {

// Each input converts one window of sixteen codes starting at one of these.
constexpr int WindowStarts[] = {0x20, 0x40, 0x60, 0xC0};
constexpr int WindowSize = 16;
// Pixels sampled per mode and input, to keep each input well under a second: a window whose
// cells hold more is cut short, a cell larger than this alone is only measured.
constexpr long PixelBudget = 16L * 96 * 96;

// Counts the table's byte items as the writer hands them over.
class TCountingOutput final : public IOutput {
public:
    std::uint64_t Items = 0;
    std::uint64_t Bytes = 0;

    // The writer hands over whole items, so none is split between two calls. Items are counted
    // outside comment lines only: a font's name in "// Font   : ..." may hold "\x" too.
    void Write(std::string_view text) override {
        Bytes += text.size();
        for (size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            if (LineStart)
                InComment = c == '/';
            LineStart = c == '\n';
            if (!InComment && c == '\\' && at + 1 < text.size() && text[at + 1] == 'x')
                ++Items;
        }
    }

private:
    bool LineStart = true;
    bool InComment = false;
};

// The input as a file that lives in memory: the canvas opens fonts by path, and a file in memory
// costs no disk time however slow the machine's disk is.
class TMemoryFile {
public:
    TMemoryFile() : FDescriptor(::memfd_create("raskelt-fuzz-font", MFD_CLOEXEC)) {
        if (FDescriptor < 0) {
            std::perror("memfd_create");
            std::abort();
        }
    }
    ~TMemoryFile() { ::close(FDescriptor); }
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;

    // "/proc/self/fd/N", a path to the file for whoever opens it by name.
    std::string Path() const { return "/proc/self/fd/" + std::to_string(FDescriptor); }

    // Makes the file's content exactly these bytes.
    void Hold(const std::uint8_t* data, size_t size) {
        if (::ftruncate(FDescriptor, 0) != 0 ||
            (size > 0 && ::pwrite(FDescriptor, data, size, 0) != static_cast<ssize_t>(size))) {
            std::perror("memfd");
            std::abort();
        }
    }

private:
    int FDescriptor;
};

} // namespace

TFontFileRun RunFontFile(const std::uint8_t* data, size_t size) {
    static TMemoryFile file;
    TFontFileRun run;
    file.Hold(data, size);
    // The last byte picks the style, the size and the range, so that every path gets its turn.
    const unsigned pick = size > 0 ? data[size - 1] : 0;
    TFont font;
    font.FilePath = file.Path();
    font.Bold = pick & 1;
    font.Italic = pick & 2;
    font.Underline = pick & 4;
    font.StrikeOut = pick & 8;
    if (pick & 16)
        font.Height = 0;
    else
        font.SetSize(12);
    const int first = WindowStarts[(pick >> 5) & 3];
    font.Charset = pick & 128 ? TCharset::Cyrillic : TCharset::Western;

    TGlyphCanvas canvas;
    TConversion conversion(canvas);
    try {
        canvas.SetFont(font);
        const TExtent extent = MeasureRange(canvas, first, first + WindowSize - 1);
        const long cell = std::max<long>(extent.Width, 1) * std::max<long>(extent.Height, 1);
        if (cell > PixelBudget) {
            run.Outcome = TFontFileRun::TOutcome::Measured;
            return run;
        }
        conversion.FirstChar = first;
        conversion.LastChar =
            first + static_cast<int>(std::min<long>(WindowSize, PixelBudget / cell)) - 1;
        CheckGlyphs(canvas, conversion.FirstChar, conversion.LastChar, extent);
        run.EveryByteOnce = true;
        for (TMode mode : {TMode::Landscape, TMode::Portrait}) {
            TCountingOutput out;
            conversion.Write(out, "font", mode,
                             mode == TMode::Portrait ? TStorage::Root : TStorage::Xmem);
            run.EveryByteOnce = run.EveryByteOnce && out.Items == conversion.TableBytes();
        }
        run.Outcome = TFontFileRun::TOutcome::Converted;
        run.Glyphs = conversion.GlyphCount();
    } catch (const TFontError& error) {
        run.Outcome = TFontFileRun::TOutcome::Refused;
        run.Reason = error.Reason();
    }
    return run;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const TFontFileRun run = RunFontFile(data, size);
    if (run.Outcome == TFontFileRun::TOutcome::Converted && !run.EveryByteOnce)
        std::abort();
    return 0;
}
