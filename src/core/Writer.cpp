#include "Writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BitSurface.h"
#include "CodePage.h"
#include "Errors.h"
#include "GlyphCheck.h"

namespace Raskelt {
namespace {

constexpr std::string_view Eol = "\r\n";
// A line buffer is handed to the output once it holds this much; it has room for twice as much,
// so that the output gets whole chunks of at least this size, which a file writes without a copy.
constexpr size_t FlushSize = 1u << 16;

// Length of a table item with its comma: "'\xNN',".
constexpr size_t ItemSize = 7;

// "'\xNN'," for every byte value, padded to 8 characters so that one store writes an item.
const std::array<std::array<char, 8>, 256>& ByteItems() {
    static const auto Items = [] {
        std::array<std::array<char, 8>, 256> items{};
        const char* hex = "0123456789ABCDEF";
        for (int b = 0; b < 256; ++b)
            items[b] = {'\'', '\\', 'x', hex[b >> 4], hex[b & 15], '\'', ',', ' '};
        return items;
    }();
    return Items;
}

class TLineBuffer {
public:
    explicit TLineBuffer(IOutput& out) : FOut(out), FText(2 * FlushSize) {}
    void Append(std::string_view text) {
        std::memcpy(Reserve(text.size()), text.data(), text.size());
        FSize += text.size();
        if (FSize >= FlushSize)
            Flush();
    }
    // Room for size more characters at the end; End then says how many were written.
    char* Reserve(size_t size) {
        if (FText.size() - FSize < size) {
            Flush();
            if (FText.size() < size)
                FText.resize(size);
        }
        return FText.data() + FSize;
    }
    void End(const char* end) {
        FSize = static_cast<size_t>(end - FText.data());
        if (FSize >= FlushSize)
            Flush();
    }
    void EndLine() { Append(Eol); }
    void Flush() {
        if (FSize > 0)
            FOut.Write(std::string_view(FText.data(), FSize));
        FSize = 0;
    }

private:
    IOutput& FOut;
    std::vector<char> FText;
    size_t FSize = 0;
};

} // namespace

std::string CommentText(std::string_view text) {
    std::string safe(text);
    for (char& c : safe)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    // Blanks between a backslash and the line end still splice the lines.
    const size_t last = safe.find_last_not_of(' ');
    if (last != std::string::npos && (safe[last] == '\\' || (safe[last] == '/' && last >= 2 &&
                                                             safe.compare(last - 2, 2, "??") == 0)))
        safe[last] = '?';
    return safe;
}

const char* ModeName(TMode mode) {
    return mode == TMode::Portrait ? "Portrait" : "Landscape";
}

void TConversion::WriteHeader(IOutput& out, const std::string& symbol, const char* modeName,
                              TStorage storage) {
    FDone = 0;
    if (OnProgress && !OnProgress(0, 2 * GlyphCount()))
        throw TCancelledError();
    const TExtent cell = MeasureRange(*FCanvas, FirstChar, LastChar, [this] { Step(); });
    CharWidth = cell.Width;
    CharHeight = cell.Height;
    // A cell without columns or rows has no bytes, and "{ };" is no C.
    const std::string range = CodeText(FirstChar) + ".." + CodeText(LastChar);
    if (GlyphCount() == 0)
        throw TFontError("Unable to convert the range", "the range " + range + " holds no code");
    if (CharWidth <= 0 || CharHeight <= 0)
        throw TFontError("Unable to convert the range",
                         "the cell of " + range + " is " + std::to_string(std::max(CharWidth, 0)) +
                             " x " + std::to_string(std::max(CharHeight, 0)) +
                             " pixels (no glyph advances the pen), which leaves no table");
    const bool xmem = storage == TStorage::Xmem;
    const std::string w = std::to_string(CharWidth);
    const std::string h = std::to_string(CharHeight);
    const std::string first = CodeText(FirstChar);
    const std::string last = CodeText(LastChar);
    std::string text;
    auto line = [&](const std::string& s) { text.append(s).append(Eol); };
    line("/*** BeginHeader " + symbol + " */");
    line(xmem ? "extern unsigned long int " + symbol + ";" : "extern char " + symbol + "[];");
    line("/*** EndHeader */");
    line("");
    line("// Font   : " + CommentText(FontDescription(FCanvas->RenderedFont())));
    line(std::string("// Mode   : ") + modeName);
    line("// Width  : " + w + " Pixels");
    line("// Height : " + h + " Pixels");
    line("// Range  : " + first + ".." + last);
    line(std::string("// Init   : ") + (xmem ? "glXFontInit" : "glFontInit") + " ( &fi," + w + "," +
         h + "," + first + "," + last + "," + symbol + " );");
    for (const std::string& note : Notes)
        line(note);
    if (const std::string note = FCanvas->RenderingNote(); !note.empty())
        line("// Render : " + CommentText(note));
    line("");
    line(xmem ? "xdata " + symbol + " {" : "char " + symbol + "[] = {");
    out.Write(text);
}

void TConversion::Step() {
    ++FDone;
    if (OnProgress && !OnProgress(FDone, 2 * GlyphCount()))
        throw TCancelledError();
}

void TConversion::WriteLandscape(IOutput& out, const std::string& symbol, TStorage storage) {
    WriteHeader(out, symbol, ModeName(TMode::Landscape), storage);
    WriteGlyphs(out, TMode::Landscape);
}

void TConversion::WritePortrait(IOutput& out, const std::string& symbol, TStorage storage) {
    WriteHeader(out, symbol, ModeName(TMode::Portrait), storage);
    WriteGlyphs(out, TMode::Portrait);
}

void TConversion::Write(IOutput& out, const std::string& symbol, TMode mode, TStorage storage) {
    if (mode == TMode::Portrait)
        WritePortrait(out, symbol, storage);
    else
        WriteLandscape(out, symbol, storage);
}

// Packing, worked on a cell 10 wide and 3 high with ink at (0,0), (1,0), (9,0), (0,2), (9,2):
//
//   x: 0123456789      Landscape, rows MSB first:     Portrait, columns LSB first (bit = y):
//   y0 ##.......#        row 0: 11000000 01......      x=0: y0,y2 -> 0x05    x=1: y0 -> 0x01
//   y1 ..........               = 0xC0, 0x40          x=2..8: 0x00
//   y2 #........#        row 1: 0x00, 0x00             x=9: y0,y2 -> 0x05
//                        row 2: 0x80, 0x40
//
// Each group of 8 pixels (or the shorter last group of a line) makes one byte; the unused bits
// of a short group stay 0. Every byte but the table's very last is followed by a comma.
void TConversion::WriteGlyphs(IOutput& out, TMode mode) {
    FLastMode = mode;
    TLineBuffer buffer(out);
    const bool landscape = mode == TMode::Landscape;
    const int width = std::max(CharWidth, 0);
    const int height = std::max(CharHeight, 0);
    const size_t perLine = (static_cast<size_t>(landscape ? width : height) + 7) / 8;
    const auto& items = ByteItems();
    const size_t rowBytes = static_cast<size_t>(PackedBytes(width));
    // Landscape: one row of the cell. Portrait: eight rows, then the bytes of the cell's groups of
    // eight rows, group after group, each as long as a row padded to whole bytes.
    std::vector<unsigned char> rows(landscape ? rowBytes : 8 * rowBytes);
    const size_t groupSize = 8 * rowBytes;
    std::vector<unsigned char> groups(landscape ? 0 : groupSize * perLine);
    // Writes perLine items of the bytes step apart.
    auto writeLine = [&](bool last, const unsigned char* bytes, size_t step) {
        char* text = buffer.Reserve(perLine * ItemSize + 1 + Eol.size());
        for (size_t j = 0; j < perLine; ++j, text += ItemSize)
            std::memcpy(text, items[bytes[j * step]].data(), sizeof items[0]);
        if (last && perLine > 0)
            --text;
        std::memcpy(text, Eol.data(), Eol.size());
        buffer.End(text + Eol.size());
    };
    for (int code = FirstChar; code <= LastChar; ++code) {
        FCanvas->ClearCell(CharWidth, CharHeight);
        FCanvas->DrawChar(code);
        buffer.Append("// Char = " + CodeText(code));
        if (code < 128) {
            const char quoted[4] = {' ', '\'', static_cast<char>(code & 0xFF), '\''};
            buffer.Append(std::string_view(quoted, 4));
        }
        buffer.EndLine();
        if (landscape) {
            for (int y = 0; y < height; ++y) {
                FCanvas->ReadBits(y, width, rows.data());
                writeLine(code == LastChar && y == height - 1, rows.data(), 1);
            }
            Step();
            continue;
        }
        for (size_t group = 0; group < perLine; ++group) {
            for (int k = 0; k < 8; ++k) {
                const int y = static_cast<int>(group) * 8 + k;
                unsigned char* row = rows.data() + k * rowBytes;
                if (y < height)
                    FCanvas->ReadBits(y, width, row);
                else
                    std::fill(row, row + rowBytes, 0);
            }
            unsigned char* columns = groups.data() + group * groupSize;
            for (size_t j = 0; j < rowBytes; ++j, columns += 8) {
                std::uint64_t block = 0;
                for (int k = 0; k < 8; ++k)
                    block |= static_cast<std::uint64_t>(rows[k * rowBytes + j]) << (8 * k);
                if (block != 0)
                    block = ColumnsOfEightRows(block);
                for (int m = 0; m < 8; ++m)
                    columns[m] = static_cast<unsigned char>(block >> (8 * m));
            }
        }
        for (int x = 0; x < width; ++x)
            writeLine(code == LastChar && x == width - 1,
                      groups.empty() ? nullptr : groups.data() + x, groupSize);
        Step();
    }
    FCanvas->ClearCell(CharWidth, CharHeight);
    buffer.Append("};");
    buffer.EndLine();
    buffer.Flush();
}

int TConversion::GlyphCount() const {
    return LastChar >= FirstChar ? LastChar - FirstChar + 1 : 0;
}

std::uint64_t TConversion::TableBytes() const {
    return Raskelt::TableBytes({CharWidth, CharHeight}, GlyphCount(), FLastMode);
}

std::uint64_t TableBytes(TExtent cell, int glyphs, TMode mode) {
    const auto width = static_cast<std::uint64_t>(std::max(cell.Width, 0));
    const auto height = static_cast<std::uint64_t>(std::max(cell.Height, 0));
    const std::uint64_t perGlyph =
        mode == TMode::Portrait ? (height + 7) / 8 * width : (width + 7) / 8 * height;
    return perGlyph * static_cast<std::uint64_t>(std::max(glyphs, 0));
}

} // namespace Raskelt
