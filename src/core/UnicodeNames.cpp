/*
 * Finds a character's Unicode name in a compact table made at build time. Code points under a rule
 * get a name computed from their value; the others are looked up by binary search among runs of
 * neighbouring code points, whose names are stored one after another as word numbers. The word
 * starts are indexed on first use and kept from then on.
 */
#include "UnicodeNames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Settings.h"
#include "UnicodeNameTable.h"

namespace Raskelt {
namespace {

namespace table = UnicodeNameTable;

// Where each word of the table starts, found once.
const std::vector<const char*>& WordStarts() {
    // The words lie back to back, each ended by a null character, so strlen leads to the next; a
    // local static is initialised once even when threads call together.
    static const std::vector<const char*> starts = [] {
        std::vector<const char*> found;
        found.reserve(table::WordCount);
        for (const char* word = table::Words; found.size() < table::WordCount;
             word += std::strlen(word) + 1)
            found.push_back(word);
        return found;
    }();
    return starts;
}

std::string Hex(char32_t ch) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(ch));
    return text;
}

// The name of a precomposed Hangul syllable from its jamo, as the Unicode standard makes it:
// U+AC00 is HANGUL SYLLABLE GA.
std::string HangulName(char32_t ch) {
    static const char* const Leads[] = {"G",  "GG", "N", "D",  "DD", "R", "M", "B", "BB", "S",
                                        "SS", "",   "J", "JJ", "C",  "K", "T", "P", "H"};
    static const char* const Vowels[] = {"A",   "AE", "YA", "YAE", "EO", "E",  "YEO",
                                         "YE",  "O",  "WA", "WAE", "OE", "YO", "U",
                                         "WEO", "WE", "WI", "YU",  "EU", "YI", "I"};
    static const char* const Tails[] = {"",   "G",  "GG", "GS", "N",  "NJ", "NH", "D", "L",  "LG",
                                        "LM", "LB", "LS", "LT", "LP", "LH", "M",  "B", "BS", "S",
                                        "SS", "NG", "J",  "C",  "K",  "T",  "P",  "H"};
    // Each lead has 21 vowels and each vowel 28 tails: U+AC01 has index 1, so lead 0, vowel 0 and
    // tail 1 give GAG.
    const unsigned index = static_cast<unsigned>(ch) - 0xAC00;
    return std::string("HANGUL SYLLABLE ") + Leads[index / (21 * 28)] +
           Vowels[index % (21 * 28) / 28] + Tails[index % 28];
}

} // namespace

std::string UnicodeName(char32_t ch) {
    for (size_t i = 0; i < table::RuleCount; ++i) {
        const table::TRule& rule = table::Rules[i];
        if (ch < rule.First || ch > rule.Last)
            continue;
        switch (rule.Kind) {
        case 1:
            return "CJK UNIFIED IDEOGRAPH-" + Hex(ch);
        case 2:
            return "TANGUT IDEOGRAPH-" + Hex(ch);
        case 3:
            return HangulName(ch);
        }
    }
    const table::TRun* end = table::Runs + table::RunCount;
    // Needs Runs sorted by First: the run before the first one starting after ch is the only
    // candidate, and a ch beyond its Count lies in a gap.
    const table::TRun* run = std::upper_bound(
        table::Runs, end, ch, [](char32_t c, const table::TRun& r) { return c < r.First; });
    if (run == table::Runs || ch - (run - 1)->First >= (run - 1)->Count)
        return {};
    --run;
    // Step over the names before the character's in its run.
    const unsigned char* at = table::Names + run->Offset;
    const auto skipWord = [&] { at += (*at & 0x80) ? 2 : 1; };
    // Each name is a word count followed by its word numbers, without an index, so the earlier
    // names must be walked over.
    for (char32_t k = run->First; k < ch; ++k)
        for (unsigned words = *at++; words > 0; --words)
            skipWord();
    const std::vector<const char*>& starts = WordStarts();
    std::string name;
    for (unsigned words = *at++; words > 0; --words) {
        size_t number = *at;
        // A set top bit marks a two-byte number, high part first: 0x81 0x05 gives 0x105, word 261.
        if (number & 0x80)
            number = (number & 0x7F) << 8 | at[1];
        skipWord();
        if (!name.empty())
            name += ' ';
        name += starts.at(number);
    }
    // A '#' in the stored words is the place for the code point's own hex digits.
    if (const size_t own = name.find('#'); own != std::string::npos)
        name.replace(own, 1, Hex(ch));
    return name;
}

std::string CharacterText(char32_t ch) {
    const std::string name = UnicodeName(ch);
    return CodePointText(ch) + (name.empty() ? "" : " " + name);
}

} // namespace Raskelt
