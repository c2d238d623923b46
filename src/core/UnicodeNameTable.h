#pragma once

#include <cstddef>
#include <cstdint>

// The table of Unicode character names that make-unicode-names writes at build time (see
// MakeUnicodeNames.cpp for its layout); read only through UnicodeNames.h.
namespace Raskelt::UnicodeNameTable {

// Named code points First..First + Count - 1, whose names start at Names[Offset].
struct TRun {
    std::uint32_t First;
    std::uint32_t Count;
    std::uint32_t Offset;
};

// Code points whose names follow a rule: 1 CJK unified ideographs, 2 Tangut ideographs,
// 3 Hangul syllables.
struct TRule {
    std::uint32_t First;
    std::uint32_t Last;
    int Kind;
};

extern const char Words[];
extern const std::size_t WordCount;
extern const unsigned char Names[];
extern const TRun Runs[];
extern const std::size_t RunCount;
extern const TRule Rules[];
extern const std::size_t RuleCount;

} // namespace Raskelt::UnicodeNameTable
