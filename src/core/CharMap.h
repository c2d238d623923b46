#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Font.h"
#include "Settings.h"

struct FT_LibraryRec_;

namespace Raskelt {

class TSizedFace;

// Where the characters of a conversion come from beyond the charset and the main font.
struct TCharSources {
    std::map<int, char32_t> Map;      // code -> the Unicode character drawn for it instead
    std::vector<TFallback> Fallbacks; // tried in order for a character the main font lacks

    bool operator==(const TCharSources&) const = default;
};

// The character sources of the settings.
TCharSources CharSources(const TSettings& settings);

// The character each code draws and the face it is drawn from: the main face, or the first
// fallback that has the character when the main face lacks it.
class TCharMap {
public:
    // Opens every fallback at the main face's em with the main font's style and rendering, each
    // distinct family or file once; the main face is not owned and must outlive the map. Throws
    // TFontError naming a fallback that is not installed or cannot be read.
    TCharMap(FT_LibraryRec_* library, const TFont& font, const TSizedFace& main,
             const TCharSources& sources);
    ~TCharMap();
    TCharMap(const TCharMap&) = delete;
    TCharMap& operator=(const TCharMap&) = delete;

    // What one code draws.
    struct TSlot {
        char32_t Char = 0; // the Unicode character; 0 for none
        int Face = 0;      // 0 the main face, 1 and on the fallbacks in order
        long Index = -1;   // the glyph index in that face: 0 its missing glyph, -1 nothing
    };
    TSlot Slot(int code) const;
    // Where a Unicode character is drawn from: the main face, else the first fallback with it.
    TSlot CharSlot(char32_t ch) const;
    // The characters of the main face and the fallbacks, ascending, each once.
    std::vector<char32_t> Characters() const;
    // True when a map gives the code's character instead of the charset.
    bool Mapped(int code) const;
    // The face of a slot.
    const TSizedFace& Face(int face) const;
    // The main face and the fallbacks.
    int FaceCount() const;

private:
    TSlot FindSlot(int code) const;

    const TSizedFace& FMain;
    std::map<int, char32_t> FMap;
    TCharset FCharset;
    std::vector<std::unique_ptr<TSizedFace>> FFallbacks;
    // The slot of every byte code, found once.
    std::array<TSlot, 256> FSlots;
};

// "0x80=U+2192 0x81=U+2190": the maps of the codes first..last; empty for none.
std::string MapComment(const std::map<int, char32_t>& map, int first, int last);
// One warning for maps of codes outside first..last, which the table leaves out; none if all
// lie within.
std::vector<TMessage> MapWarnings(const std::map<int, char32_t>& map, int first, int last);

} // namespace Raskelt
