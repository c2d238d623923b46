#include "SourceText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "CodePage.h"
#include "Writer.h"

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

class TCSourceText final : public ITableText {
public:
    TCSourceText(IOutput& out, std::size_t lineBytes)
        : FOut(out), FBuffer(out), FPerLine(lineBytes),
          FLineRoom(lineBytes * ItemSize + 1 + Eol.size()) {
        // A line of zero bytes, each item with its comma.
        FBlank.reserve(FPerLine * ItemSize + Eol.size());
        for (std::size_t j = 0; j < FPerLine; ++j)
            FBlank.append(ByteItems()[0].data(), ItemSize);
        FBlank.append(Eol);
    }

    void Header(const TTableHead& head) override { FOut.Write(HeaderLines(head)); }

    // "// Char = 0x41 'A'" below 0x80, "// Char = 0xC4" from there on.
    void Glyph(int code) override {
        if (code >= 0 && code <= 0xFF) {
            const char* hex = "0123456789ABCDEF";
            char line[] = "// Char = 0x00 ' '\r\n";
            line[12] = hex[code >> 4];
            line[13] = hex[code & 15];
            line[16] = static_cast<char>(code);
            if (code < 128) {
                FBuffer.Append(std::string_view(line, sizeof line - 1));
            } else {
                FBuffer.Append(std::string_view(line, 14));
                FBuffer.EndLine();
            }
        } else {
            FBuffer.Append("// Char = " + CodeText(code));
            FBuffer.EndLine();
        }
    }

    // Writes the items of each line, one store each; a line without ink (all its bytes 0) is the
    // blank one, unless it is the table's last, whose last item has no comma.
    void Lines(const TPackedLine* lines, std::size_t count, bool last) override {
        const std::string_view blank = FBlank;
        const std::size_t perLine = FPerLine;
        const std::size_t room = FLineRoom;
        const std::size_t end = last && count > 0 ? count - 1 : count;
        for (std::size_t i = 0; i < end; ++i) {
            if (!lines[i].Ink) {
                FBuffer.Append(blank);
                continue;
            }
            char* text = PutItems(FBuffer.Reserve(room), lines[i].Bytes, perLine);
            std::memcpy(text, Eol.data(), Eol.size());
            FBuffer.End(text + Eol.size());
        }
        if (end == count)
            return;
        char* text = PutItems(FBuffer.Reserve(room), lines[end].Bytes, perLine);
        if (perLine > 0)
            --text;
        std::memcpy(text, Eol.data(), Eol.size());
        FBuffer.End(text + Eol.size());
    }

    void Close() override {
        FBuffer.Append(Closing);
        FBuffer.Flush();
    }

    // 8 x 2 cells of 1 byte a line, codes 0x41..0x42: the header, then 2 x (20 + 2 x 9) bytes less
    // the last comma, then 4 for "};".
    std::uint64_t Bytes(const TTableHead& head, std::uint64_t lines) const override {
        std::uint64_t bytes = HeaderLines(head).size() + Closing.size();
        for (int code = head.FirstChar; code <= head.LastChar; ++code)
            bytes += code >= 0 && code < 0x80    ? 20
                     : code >= 0 && code <= 0xFF ? 16
                                                 : 12 + CodeText(code).size();
        const std::uint64_t glyphs =
            head.LastChar >= head.FirstChar
                ? static_cast<std::uint64_t>(head.LastChar) - head.FirstChar + 1
                : 0;
        const std::uint64_t lineText = FPerLine * ItemSize + Eol.size();
        bytes += glyphs * lines * lineText;
        if (glyphs > 0 && lines > 0 && FPerLine > 0)
            --bytes; // the table's last item has no comma
        return bytes;
    }

private:
    static constexpr std::string_view Closing = "};\r\n";

    // The lines before the first glyph's.
    static std::string HeaderLines(const TTableHead& head) {
        const bool xmem = head.Storage == TStorage::Xmem;
        const std::string& symbol = head.Symbol;
        const std::string w = std::to_string(head.Cell.Width);
        const std::string h = std::to_string(head.Cell.Height);
        const std::string first = CodeText(head.FirstChar);
        const std::string last = CodeText(head.LastChar);
        std::string text;
        auto line = [&](const std::string& s) { text.append(s).append(Eol); };
        line("/*** BeginHeader " + symbol + " */");
        line(xmem ? "extern unsigned long int " + symbol + ";" : "extern char " + symbol + "[];");
        line("/*** EndHeader */");
        line("");
        line("// Font   : " + CommentText(head.Font));
        line("// Mode   : " + head.ModeName);
        line("// Width  : " + w + " Pixels");
        line("// Height : " + h + " Pixels");
        line("// Range  : " + first + ".." + last);
        line(std::string("// Init   : ") + (xmem ? "glXFontInit" : "glFontInit") + " ( &fi," + w +
             "," + h + "," + first + "," + last + "," + symbol + " );");
        for (const std::string& note : head.Notes)
            line(note);
        if (!head.RenderingNote.empty())
            line("// Render : " + CommentText(head.RenderingNote));
        line("");
        line(xmem ? "xdata " + symbol + " {" : "char " + symbol + "[] = {");
        return text;
    }

    IOutput& FOut;
    TLineBuffer FBuffer;
    std::size_t FPerLine;
    std::size_t FLineRoom;
    std::string FBlank;
};

} // namespace

std::unique_ptr<ITableText> CSourceText(IOutput& out, std::size_t lineBytes) {
    return std::make_unique<TCSourceText>(out, lineBytes);
}

std::unique_ptr<ITableText> MakeTableText(TTableFormat format, IOutput& out,
                                          std::size_t lineBytes) {
    // No default: a further format without its case here is a warning.
    switch (format) {
    case TTableFormat::C:
        return CSourceText(out, lineBytes);
    }
    return CSourceText(out, lineBytes);
}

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

} // namespace Raskelt
