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

// True when any of the bytes is not 0.
bool HasInk(const unsigned char* bytes, size_t size) {
    std::uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        any |= word;
    }
    const size_t rest = size - i;
    if (rest >= 4) {
        // Two words of four that overlap cover four to seven bytes (five: 0..3 and 1..4).
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, bytes + i, 4);
        std::memcpy(&tail, bytes + size - 4, 4);
        any |= head | tail;
    } else {
        for (; i < size; ++i)
            any |= bytes[i];
    }
    return any != 0;
}

// Writes the items of count bytes, each with its comma, one 8-byte store each; returns the end.
char* PutItems(char* text, const unsigned char* bytes, size_t count) {
    const std::array<char, 8>* items = ByteItems().data();
    size_t j = 0;
    for (; j + 4 <= count; j += 4, text += 4 * ItemSize) {
        std::memcpy(text, items[bytes[j]].data(), 8);
        std::memcpy(text + ItemSize, items[bytes[j + 1]].data(), 8);
        std::memcpy(text + 2 * ItemSize, items[bytes[j + 2]].data(), 8);
        std::memcpy(text + 3 * ItemSize, items[bytes[j + 3]].data(), 8);
    }
    for (; j < count; ++j, text += ItemSize)
        std::memcpy(text, items[bytes[j]].data(), 8);
    return text;
}

class TLineBuffer {
public:
    explicit TLineBuffer(IOutput& out) : FOut(out), FText(2 * FlushSize) { Reset(); }
    void Append(std::string_view text) {
        char* at = Reserve(text.size());
        std::memcpy(at, text.data(), text.size());
        End(at + text.size());
    }
    // Room for size more characters at the end; End then says how far they were written.
    char* Reserve(size_t size) {
        if (static_cast<size_t>(FLimit - FEnd) < size) {
            Flush();
            if (FText.size() < size) {
                FText.resize(size);
                Reset();
            }
        }
        return FEnd;
    }
    void End(char* end) {
        FEnd = end;
        if (FEnd >= FFlushAt)
            Flush();
    }
    void EndLine() { Append(Eol); }
    void Flush() {
        if (FEnd > FText.data())
            FOut.Write(std::string_view(FText.data(), static_cast<size_t>(FEnd - FText.data())));
        FEnd = FText.data();
    }

private:
    void Reset() {
        FEnd = FText.data();
        FLimit = FEnd + FText.size();
        FFlushAt = FEnd + std::min(FlushSize, FText.size());
    }

    IOutput& FOut;
    std::vector<char> FText;
    char* FEnd = nullptr;     // where the next character goes
    char* FLimit = nullptr;   // the end of the room
    char* FFlushAt = nullptr; // text up to here is handed over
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
    TExtent cell = Cell;
    if (cell.Width > 0 && cell.Height > 0)
        for (int code = FirstChar; code <= LastChar; ++code)
            Step();
    else
        cell = MeasureRange(*FCanvas, FirstChar, LastChar, [this] { Step(); });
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
    line("// Font   : " +
         CommentText(Description.empty() ? FontDescription(FCanvas->RenderedFont()) : Description));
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
    // A line of zero bytes, each item with its comma.
    std::string blank;
    blank.reserve(perLine * ItemSize + Eol.size());
    for (size_t j = 0; j < perLine; ++j)
        blank.append(items[0].data(), ItemSize);
    blank.append(Eol);
    // Landscape: one row of the cell. Portrait: eight rows, then the cell's columns, each the
    // perLine bytes of one line, and whether each column has ink.
    // Portrait's rows are padded to whole words.
    const size_t rowStride = (rowBytes + 7) / 8 * 8;
    std::vector<unsigned char> rows(landscape ? rowBytes : 8 * rowStride);
    std::vector<unsigned char> columns(landscape ? 0 : 8 * rowBytes * perLine);
    std::vector<unsigned char> inked(landscape ? 0 : 8 * rowBytes);
    std::vector<unsigned char> merged(landscape ? 0 : rowStride);
    const std::vector<unsigned char> zeros(perLine);
    // Writes the perLine items of the bytes, one store each; a line without ink (all its bytes 0)
    // is the blank one, unless it is the table's last.
    const std::string_view blankLine = blank;
    const size_t lineRoom = perLine * ItemSize + 1 + Eol.size();
    auto writeLine = [&buffer, blankLine, lineRoom, perLine](bool last, bool ink,
                                                             const unsigned char* bytes) {
        if (!last && !ink) {
            buffer.Append(blankLine);
            return;
        }
        char* text = PutItems(buffer.Reserve(lineRoom), bytes, perLine);
        if (last && perLine > 0)
            --text;
        std::memcpy(text, Eol.data(), Eol.size());
        buffer.End(text + Eol.size());
    };
    for (int code = FirstChar; code <= LastChar; ++code) {
        FCanvas->ClearCell(CharWidth, CharHeight);
        FCanvas->DrawChar(code);
        if (code >= 0 && code <= 0xFF) {
            // "// Char = 0x41 'A'" below 0x80, "// Char = 0xC4" from there on.
            const char* hex = "0123456789ABCDEF";
            char line[] = "// Char = 0x00 ' '\r\n";
            line[12] = hex[code >> 4];
            line[13] = hex[code & 15];
            line[16] = static_cast<char>(code);
            if (code < 128) {
                buffer.Append(std::string_view(line, sizeof line - 1));
            } else {
                buffer.Append(std::string_view(line, 14));
                buffer.EndLine();
            }
        } else {
            buffer.Append("// Char = " + CodeText(code));
            buffer.EndLine();
        }
        // Only the rows top..bottom - 1 and the bytes first..end - 1 of each can hold ink.
        const TInkBox ink = FCanvas->DrawnInk();
        const int top = std::clamp(ink.Top, 0, height);
        const int bottom = ink.Empty() ? top : std::clamp(ink.Bottom, top, height);
        const size_t first =
            ink.Empty() ? 0 : static_cast<size_t>(std::clamp(ink.Left, 0, width)) / 8;
        const size_t end = ink.Empty() ? 0
                                       : std::max(first, static_cast<size_t>(PackedBytes(
                                                             std::clamp(ink.Right, 0, width))));
        const bool last = code == LastChar;
        if (landscape) {
            // The canvas's own rows where it lends them, else each row copied out.
            size_t pitch = 0;
            const unsigned char* cell = FCanvas->CellBits(width, height, pitch);
            for (int y = 0; y < height; ++y) {
                const bool drawn = y >= top && y < bottom;
                const unsigned char* row = rows.data();
                if (cell && (drawn || (last && y == height - 1)))
                    row = cell + static_cast<size_t>(y) * pitch;
                else if (drawn || (last && y == height - 1))
                    FCanvas->ReadBits(y, width, rows.data());
                writeLine(last && y == height - 1, drawn && HasInk(row + first, end - first), row);
            }
            Step();
            continue;
        }
        std::fill(inked.begin() + 8 * first, inked.begin() + 8 * end, 0);
        std::fill(columns.begin() + 8 * first * perLine, columns.begin() + 8 * end * perLine, 0);
        for (size_t group = static_cast<size_t>(top) / 8; static_cast<int>(group) * 8 < bottom;
             ++group) {
            bool any = false;
            for (int k = 0; k < 8; ++k) {
                const int y = static_cast<int>(group) * 8 + k;
                unsigned char* row = rows.data() + k * rowStride;
                if (y >= top && y < bottom) {
                    FCanvas->ReadBits(y, width, row);
                    any = any || HasInk(row + first, end - first);
                } else {
                    std::fill(row, row + rowBytes, 0);
                }
            }
            if (!any)
                continue;
            // The bytes of the eight rows ORed, eight at a time, to skip the blocks without ink.
            for (size_t j = first / 8 * 8; j < end; j += 8) {
                std::uint64_t word = 0;
                for (int k = 0; k < 8; ++k) {
                    std::uint64_t part;
                    std::memcpy(&part, rows.data() + k * rowStride + j, 8);
                    word |= part;
                }
                std::memcpy(merged.data() + j, &word, 8);
            }
            for (size_t j = first; j < end; ++j) {
                if (merged[j] == 0)
                    continue;
                std::uint64_t block = 0;
                for (int k = 0; k < 8; ++k)
                    block |= static_cast<std::uint64_t>(rows[k * rowStride + j]) << (8 * k);
                block = ColumnsOfEightRows(block);
                unsigned char* column = columns.data() + 8 * j * perLine + group;
                for (int m = 0; m < 8; ++m, column += perLine) {
                    *column = static_cast<unsigned char>(block >> (8 * m));
                    inked[8 * j + m] |= *column;
                }
            }
        }
        for (int x = 0; x < width; ++x) {
            const auto at = static_cast<size_t>(x);
            const bool drawn = at >= 8 * first && at < 8 * end;
            writeLine(last && x == width - 1, drawn && inked[at] != 0,
                      drawn ? columns.data() + at * perLine : zeros.data());
        }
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
