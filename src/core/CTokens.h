#pragma once

#include <optional>
#include <string_view>

namespace Raskelt {

// The kinds of token the table readers tell apart.
enum class TTokenKind {
    End,    // no more text
    Number, // "0x41", "65", "0101", "0b1000001", "1.5", with any suffix
    Char,   // a character literal with its quotes: "'A'", "'\\x41'"
    String, // a string literal with its quotes
    Name,   // an identifier or keyword
    Punct,  // one other character: "{", ",", "="
};

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    std::string_view Text;
    int Line = 0; // 1 for the first line of the text
};

// The tokens of C text one at a time, skipping blanks, comments and preprocessor lines; the text
// is not copied and must outlive the lexer. A comment or literal left open ends the text.
class TCLexer {
public:
    explicit TCLexer(std::string_view text) : FText(text) {}
    TToken Next();
    // The line the next token is looked for on.
    int Line() const { return FLine; }

private:
    void SkipSpace();

    std::string_view FText;
    size_t FAt = 0;
    int FLine = 1;
    bool FLineStart = true; // nothing but blanks since the last line end
};

// The value of a whole-number or character-literal token: "0x41", "65", "0101" (octal),
// "0b1000001", "65u", "'A'", "'\\x41'", "'\\101'", "'\\n'"; none for any other token, for a
// number beyond 32 bits and for a literal of more than one character.
std::optional<long> LiteralValue(const TToken& token);

} // namespace Raskelt
