#include "Writer.h"

#include <array>
#include <cstdio>
#include <vector>

namespace Raskelt {
namespace {

constexpr std::string_view Eol = "\r\n";
// A line buffer is handed to the output once it holds this much.
constexpr size_t FlushSize = 1u << 16;

// "'\xNN'," for every byte value; the table item with its comma.
const std::array<std::array<char, 7>, 256>& ByteItems() {
    static const auto Items = [] {
        std::array<std::array<char, 7>, 256> items{};
        const char* hex = "0123456789ABCDEF";
        for (int b = 0; b < 256; ++b)
            items[b] = {'\'', '\\', 'x', hex[b >> 4], hex[b & 15], '\'', ','};
        return items;
    }();
    return Items;
}

std::string Hex2(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
    return text;
}

class TLineBuffer {
public:
    explicit TLineBuffer(IOutput& out) : FOut(out) { FText.reserve(FlushSize + 4096); }
    void Append(std::string_view text) {
        FText.append(text);
        if (FText.size() >= FlushSize)
            Flush();
    }
    void Byte(int value, bool comma) {
        const auto& item = ByteItems()[value & 0xFF];
        FText.append(item.data(), comma ? 7 : 6);
    }
    void EndLine() { Append(Eol); }
    void Flush() {
        if (!FText.empty())
            FOut.Write(FText);
        FText.clear();
    }

private:
    IOutput& FOut;
    std::string FText;
};

} // namespace

const char* ModeName(TMode mode) {
    return mode == TMode::Portrait ? "Portrait" : "Landscape";
}

void TConversion::WriteHeader(IOutput& out, const std::string& symbol, const char* modeName,
                              TStorage storage) {
    CharWidth = 0;
    CharHeight = 0;
    for (int code = FirstChar; code <= LastChar; ++code) {
        TExtent extent = FCanvas->Measure(code);
        CharWidth = std::max(CharWidth, extent.Width);
        CharHeight = std::max(CharHeight, extent.Height);
    }
    const bool xmem = storage == TStorage::Xmem;
    const std::string w = std::to_string(CharWidth);
    const std::string h = std::to_string(CharHeight);
    const std::string range = "0x" + Hex2(FirstChar) + ",0x" + Hex2(LastChar);
    std::string text;
    auto line = [&](const std::string& s) { text.append(s).append(Eol); };
    line("/*** BeginHeader " + symbol + " */");
    line(xmem ? "extern unsigned long int " + symbol + ";" : "extern char " + symbol + "[];");
    line("/*** EndHeader */");
    line("");
    line("// Font   : " + FontDescription(FCanvas->RenderedFont()));
    line(std::string("// Mode   : ") + modeName);
    line("// Width  : " + w + " Pixels");
    line("// Height : " + h + " Pixels");
    line("// Range  : 0x" + Hex2(FirstChar) + "..0x" + Hex2(LastChar));
    line(std::string("// Init   : ") + (xmem ? "glXFontInit" : "glFontInit") + " ( &fi," + w + "," +
         h + "," + range + "," + symbol + " );");
    line("");
    line(xmem ? "xdata " + symbol + " {" : "char " + symbol + "[] = {");
    out.Write(text);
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
    const int lines = landscape ? CharHeight : CharWidth;
    const int length = landscape ? CharWidth : CharHeight;
    std::vector<unsigned char> ink(static_cast<size_t>(std::max(length, 0)));
    for (int code = FirstChar; code <= LastChar; ++code) {
        FCanvas->ClearCell(CharWidth, CharHeight);
        FCanvas->DrawChar(code);
        buffer.Append("// Char = 0x" + Hex2(code));
        if (code < 128) {
            const char quoted[4] = {' ', '\'', static_cast<char>(code & 0xFF), '\''};
            buffer.Append(std::string_view(quoted, 4));
        }
        buffer.EndLine();
        for (int i = 0; i < lines; ++i) {
            for (int j = 0; j < length; ++j)
                ink[j] = landscape ? FCanvas->IsInk(j, i) : FCanvas->IsInk(i, j);
            for (int start = 0; start < length; start += 8) {
                int value = 0;
                int end = std::min(start + 8, length);
                for (int j = start; j < end; ++j)
                    if (ink[j])
                        value |= landscape ? 0x80 >> (j - start) : 1 << (j - start);
                const bool last = code == LastChar && i == lines - 1 && end == length;
                buffer.Byte(value, !last);
            }
            buffer.EndLine();
        }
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
    const auto width = static_cast<std::uint64_t>(std::max(CharWidth, 0));
    const auto height = static_cast<std::uint64_t>(std::max(CharHeight, 0));
    const std::uint64_t perGlyph =
        FLastMode == TMode::Portrait ? (height + 7) / 8 * width : (width + 7) / 8 * height;
    return perGlyph * static_cast<std::uint64_t>(GlyphCount());
}

} // namespace Raskelt
