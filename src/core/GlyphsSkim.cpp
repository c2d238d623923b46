#include "GlyphsSkim.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ReversedBits.h"
#include "Settings.h"

namespace Raskelt {
namespace {

constexpr std::uint64_t Ones = 0x0101010101010101u;

// Eight row characters as their bits, the first in bit 7; false unless all are '#' or '.'.
//
// Worked on "#..#.##.": XOR with "........" leaves 0x0D for '#' and 0 for '.', bytes
// 0D 00 00 0D 00 0D 0D 00; their low bits, 01 00 00 01 00 01 01 00, times 0x0D must give the
// bytes back, and the multiply that gathers bit 8k into bit 63 - k gives 10010110 = 0x96.
bool PackEight(const char* chars, unsigned char& bits) {
    std::uint64_t word;
    std::memcpy(&word, chars, 8);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    const std::uint64_t marks = word ^ ('.' * Ones);
    const std::uint64_t ink = marks & Ones;
    if (marks != ink * ('#' ^ '.'))
        return false;
    bits = static_cast<unsigned char>((ink * 0x8040201008040201u) >> 56);
    return true;
}

// A cursor over JSON text that reads only what the plain form of glyph edits needs.
class TSkimmer {
public:
    explicit TSkimmer(std::string_view text) : FText(text) {}

    size_t At() const { return FAt; }
    bool AtEnd() {
        Blank();
        return FAt == FText.size();
    }
    // Skips blanks, then takes c if it comes next.
    bool Take(char c) {
        Blank();
        if (FAt < FText.size() && FText[FAt] == c) {
            ++FAt;
            return true;
        }
        return false;
    }
    // A string without escapes or control characters.
    bool PlainString(std::string_view& text) {
        if (!Take('"'))
            return false;
        const size_t begin = FAt;
        while (FAt < FText.size() && FText[FAt] != '"') {
            const auto c = static_cast<unsigned char>(FText[FAt]);
            if (c == '\\' || c < 0x20)
                return false;
            ++FAt;
        }
        if (FAt == FText.size())
            return false;
        text = FText.substr(begin, FAt - begin);
        ++FAt;
        return true;
    }
    // Steps over one value of any kind as valid JSON nests it; what it holds is left to the
    // parser, which reads every part but the glyph edits.
    bool SkipValue() {
        Blank();
        int depth = 0;
        while (FAt < FText.size()) {
            const char c = FText[FAt];
            if (c == '"') {
                for (++FAt; FAt < FText.size() && FText[FAt] != '"'; ++FAt)
                    if (FText[FAt] == '\\')
                        ++FAt;
                if (FAt >= FText.size())
                    return false;
                ++FAt;
                if (depth == 0)
                    return true;
            } else if (c == '{' || c == '[') {
                ++depth;
                ++FAt;
            } else if (c == '}' || c == ']') {
                if (depth == 0)
                    return true;
                ++FAt;
                if (--depth == 0)
                    return true;
            } else if (depth == 0 &&
                       (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t')) {
                return true;
            } else {
                ++FAt;
            }
        }
        return depth == 0;
    }
    // One row of '#' and '.' as a string, its bits appended to bits; false for anything else.
    bool Row(std::vector<unsigned char>& bits, size_t& width) {
        if (!Take('"'))
            return false;
        const size_t begin = FAt;
        unsigned char eight = 0;
#if defined(__SSE2__)
        // Sixteen at a time: the masks of '#' and of '.' must cover all sixteen, and the mask of
        // '#' holds character k in bit k, which reversing each byte turns into bit 7 - k.
        const std::array<unsigned char, 256>& Reversed = ReversedBits();
        const __m128i ink = _mm_set1_epi8('#');
        const __m128i blank = _mm_set1_epi8('.');
        while (FAt + 16 <= FText.size()) {
            const __m128i chars =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(FText.data() + FAt));
            const auto inked = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, ink)));
            const auto blanks =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, blank)));
            if ((inked | blanks) != 0xFFFF)
                break;
            bits.push_back(Reversed[inked & 0xFF]);
            bits.push_back(Reversed[inked >> 8]);
            FAt += 16;
        }
#endif
        while (FAt + 8 <= FText.size() && PackEight(FText.data() + FAt, eight)) {
            bits.push_back(eight);
            FAt += 8;
        }
        int filled = 0;
        eight = 0;
        for (; FAt < FText.size() && FText[FAt] != '"'; ++FAt, ++filled) {
            if (FText[FAt] != '#' && FText[FAt] != '.')
                return false;
            eight |= FText[FAt] == '#' ? 0x80 >> filled : 0;
        }
        if (FAt == FText.size())
            return false;
        if (filled > 0)
            bits.push_back(eight);
        width = FAt - begin;
        ++FAt;
        return true;
    }

private:
    void Blank() {
        constexpr std::uint64_t Blanks = 1ull << ' ' | 1ull << '\n' | 1ull << '\r' | 1ull << '\t';
        while (FAt < FText.size() && static_cast<unsigned char>(FText[FAt]) <= ' ' &&
               (Blanks >> FText[FAt] & 1))
            ++FAt;
    }

    std::string_view FText;
    size_t FAt = 0;
};

// The glyphs object at the skimmer: codes, each with its array of rows, as GlyphFromRows reads
// them.
std::optional<TGlyphEdits> SkimEdits(TSkimmer& skim) {
    TGlyphEdits edits;
    std::set<std::string_view> keys;
    if (!skim.Take('{'))
        return std::nullopt;
    if (skim.Take('}'))
        return edits;
    std::vector<unsigned char> bits;
    do {
        std::string_view key;
        if (!skim.PlainString(key) || !keys.insert(key).second || !skim.Take(':') ||
            !skim.Take('['))
            return std::nullopt;
        int code = 0;
        try {
            code = ParseGlyphCode(std::string(key));
        } catch (const TSettingsError&) {
            return std::nullopt;
        }
        TBitRows glyph;
        bits.clear();
        size_t rows = 0;
        size_t firstWidth = 0;
        if (!skim.Take(']')) {
            do {
                size_t width = 0;
                if (!skim.Row(bits, width) || (rows > 0 && width != firstWidth))
                    return std::nullopt;
                firstWidth = rows == 0 ? width : firstWidth;
                ++rows;
            } while (skim.Take(','));
            if (!skim.Take(']'))
                return std::nullopt;
        }
        glyph.Width = static_cast<int>(firstWidth);
        glyph.Height = firstWidth > 0 ? static_cast<int>(rows) : 0;
        glyph.Pitch = PackedBytes(glyph.Width);
        if (glyph.Height > 0)
            glyph.Bits = bits;
        if (!edits.emplace(code, std::move(glyph)).second)
            return std::nullopt;
    } while (skim.Take(','));
    if (!skim.Take('}'))
        return std::nullopt;
    return edits;
}

} // namespace

std::optional<TSkimmedGlyphs> SkimGlyphs(std::string_view text) {
    TSkimmer skim(text);
    if (!skim.Take('{'))
        return std::nullopt;
    std::optional<TSkimmedGlyphs> found;
    if (skim.Take('}'))
        return std::nullopt;
    do {
        std::string_view key;
        if (!skim.PlainString(key) || !skim.Take(':'))
            return std::nullopt;
        if (key != "glyphs") {
            if (!skim.SkipValue())
                return std::nullopt;
            continue;
        }
        if (found)
            return std::nullopt;
        TSkimmedGlyphs glyphs;
        (void)skim.AtEnd();
        glyphs.Begin = skim.At();
        std::optional<TGlyphEdits> edits = SkimEdits(skim);
        if (!edits)
            return std::nullopt;
        glyphs.End = skim.At();
        glyphs.Edits = std::move(*edits);
        found = std::move(glyphs);
    } while (skim.Take(','));
    if (!skim.Take('}') || !skim.AtEnd())
        return std::nullopt;
    return found;
}

} // namespace Raskelt
