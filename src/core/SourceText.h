#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Output.h"
#include "Packing.h"

namespace Raskelt {

enum class TStorage;

// What the head of a table's file names.
struct TTableHead {
    std::string Symbol;
    std::string Font;     // the font as rendered, described
    std::string ModeName; // "Landscape"
    TStorage Storage;
    TExtent Cell;
    int FirstChar = 0;
    int LastChar = 0;
    std::vector<std::string> Notes; // comment lines after the Init line, without line ends
    std::string RenderingNote;      // the rendering choices, or empty for the default
};

// The text of a table's file in one format: the header, a comment line per glyph, the items of
// the packed lines and the closing line. Every line ends with CR LF. A further format is one
// more implementation of this.
class ITableText : public ILineSink {
public:
    virtual void Header(const TTableHead& head) = 0;
    // The comment line before the code's lines.
    virtual void Glyph(int code) = 0;
    // Closes the table and hands every remaining byte to the output.
    virtual void Close() = 0;
    // Bytes of the whole text of the table the head describes, lines packed lines a code: what
    // Header, Glyph and Lines of each code, and Close hand to the output in all.
    virtual std::uint64_t Bytes(const TTableHead& head, std::uint64_t lines) const = 0;
};

// The C source: "char font[] = {" and items "'\xNN'," of lineBytes a line, written to out in
// chunks of at least 64 KiB.
std::unique_ptr<ITableText> CSourceText(IOutput& out, std::size_t lineBytes);

// The format of a table's text. A further format is a value here and its case in MakeTableText.
enum class TTableFormat { C = 0 };
// The text unit of the format, writing lines of lineBytes bytes to out.
std::unique_ptr<ITableText> MakeTableText(TTableFormat format, IOutput& out, std::size_t lineBytes);

// The text made safe for the rest of a "//" comment line: every control character (0x00-0x1F,
// 0x7F) becomes '?', and a backslash or "??/" at its end, which would splice the next line into
// the comment, ends in '?' instead ("a\\" gives "a?", "a??/ " gives "a??? ").
std::string CommentText(std::string_view text);

} // namespace Raskelt
