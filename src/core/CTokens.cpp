/*
 * Splits C text into tokens and turns number and character literals into values. Next first lets
 * SkipSpace move past blanks, comments and preprocessor lines, then cuts one token as a view into
 * the text; the two share the position, the line count and the line-start flag. LiteralValue needs
 * only a finished token and hands its Text by kind to NumberValue or CharValue, which both use
 * Digits for numeric forms. Whatever they cannot read comes back as no value.
 */
#include "CTokens.h"

#include <charconv>

namespace Raskelt {
namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits as a number of the base; none when one is no digit of it or it passes 32 bits.
std::optional<long> Digits(std::string_view digits, int base) {
    long value = 0;
    if (digits.empty())
        return std::nullopt;
    // from_chars stops quietly at the first character that is no digit, so the check of end is
    // what turns down "1.5" or the 2 in "0b12".
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size() || value > 0xFFFFFFFFL)
        return std::nullopt;
    return value;
}

// Cuts the suffix, then picks the base from the prefix, which from_chars would not take itself:
// "0x41" gives 4 * 16 + 1 = 65 and "0101" gives 64 + 1 = 65.
std::optional<long> NumberValue(std::string_view text) {
    // Suffixes u, l, ul, ull in any case.
    while (!text.empty() &&
           (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L'))
        text.remove_suffix(1);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return Digits(text.substr(2), 16);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B'))
        return Digits(text.substr(2), 2);
    // A lone "0" is too short for this case and is read as decimal; cutting its zero would leave
    // no digits.
    if (text.size() > 1 && text[0] == '0')
        return Digits(text.substr(1), 8);
    return Digits(text, 10);
}

std::optional<long> CharValue(std::string_view text) {
    // Without its quotes.
    if (text.size() < 3 || text.back() != '\'')
        return std::nullopt;
    std::string_view body = text.substr(1, text.size() - 2);
    // A single backslash is what remains of the unclosed literal '\' and has no value. The cast
    // keeps bytes from 0x80 up positive where char is signed.
    if (body.size() == 1 && body[0] != '\\')
        return static_cast<unsigned char>(body[0]);
    if (body.size() < 2 || body[0] != '\\')
        return std::nullopt;
    body.remove_prefix(1);
    if (body[0] == 'x') {
        const auto value = Digits(body.substr(1), 16);
        return value && *value <= 0xFF ? value : std::nullopt;
    }
    // At most three octal digits: \101 is 65, while \400 is 256 and no longer fits a byte.
    if (IsDigit(body[0])) {
        const auto value = body.size() <= 3 ? Digits(body, 8) : std::nullopt;
        return value && *value <= 0xFF ? value : std::nullopt;
    }
    if (body.size() != 1)
        return std::nullopt;
    // Values[k] is the code of Escapes[k], so both must keep the same order and length: n is at 3,
    // which gives 10.
    constexpr std::string_view Escapes = "abfnrtv\\'\"?";
    constexpr unsigned char Values[] = {7, 8, 12, 10, 13, 9, 11, '\\', '\'', '"', '?'};
    const size_t at = Escapes.find(body[0]);
    return at == std::string_view::npos ? std::nullopt : std::optional<long>(Values[at]);
}

} // namespace

void TCLexer::SkipSpace() {
    while (FAt < FText.size()) {
        const char c = FText[FAt];
        if (c == '\n') {
            ++FLine;
            ++FAt;
            FLineStart = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++FAt;
        } else if (c == '#' && FLineStart) {
            // A preprocessor line, with its continuations.
            while (FAt < FText.size() && FText[FAt] != '\n') {
                // The newline of a continuation is counted here; the one that ends the directive
                // is left for the loop above, which counts it and sets FLineStart again.
                if (FText[FAt] == '\\' && FAt + 1 < FText.size() && FText[FAt + 1] == '\n') {
                    ++FLine;
                    ++FAt;
                }
                ++FAt;
            }
        } else if (FText.compare(FAt, 2, "//") == 0) {
            while (FAt < FText.size() && FText[FAt] != '\n')
                ++FAt;
        } else if (FText.compare(FAt, 2, "/*") == 0) {
            const size_t end = FText.find("*/", FAt + 2);
            const size_t stop = end == std::string_view::npos ? FText.size() : end + 2;
            for (; FAt < stop; ++FAt)
                if (FText[FAt] == '\n')
                    ++FLine;
        } else
            return;
    }
}

TToken TCLexer::Next() {
    SkipSpace();
    // From here on a # on the same line is an ordinary token, not a directive.
    FLineStart = false;
    TToken token;
    token.Line = FLine;
    if (FAt >= FText.size())
        return token;
    const size_t start = FAt;
    const char c = FText[FAt];
    if (IsDigit(c) || (c == '.' && FAt + 1 < FText.size() && IsDigit(FText[FAt + 1]))) {
        token.Kind = TTokenKind::Number;
        while (FAt < FText.size() && (IsNameChar(FText[FAt]) || FText[FAt] == '.'))
            ++FAt;
    } else if (IsNameChar(c)) {
        token.Kind = TTokenKind::Name;
        while (FAt < FText.size() && IsNameChar(FText[FAt]))
            ++FAt;
    } else if (c == '\'' || c == '"') {
        token.Kind = c == '\'' ? TTokenKind::Char : TTokenKind::String;
        ++FAt;
        // A backslash takes the next character with it, so \" does not close a string. A newline
        // is never taken, which leaves all line counting to SkipSpace.
        while (FAt < FText.size() && FText[FAt] != c && FText[FAt] != '\n')
            FAt += FText[FAt] == '\\' && FAt + 1 < FText.size() && FText[FAt + 1] != '\n' ? 2 : 1;
        if (FAt < FText.size() && FText[FAt] == c)
            ++FAt;
    } else {
        token.Kind = TTokenKind::Punct;
        ++FAt;
    }
    token.Text = FText.substr(start, FAt - start);
    return token;
}

std::optional<long> LiteralValue(const TToken& token) {
    if (token.Kind == TTokenKind::Number)
        return NumberValue(token.Text);
    if (token.Kind == TTokenKind::Char)
        return CharValue(token.Text);
    return std::nullopt;
}

} // namespace Raskelt
