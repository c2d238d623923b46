// The page's pixel editor and character picker calls into the core, each taking and giving JSON
// text that the caller frees.
#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "BitRows.h"
#include "BridgeJson.h"
#include "GlyphEdits.h"
#include "UnicodeNames.h"

using namespace Raskelt;
using TJson = nlohmann::ordered_json;

namespace {

// The edit applied to the rows: {"rows": ["#.", ".#"], "op": "set", "x": 0, "y": 1, "ink": true};
// "line" takes x, y, x1, y1 and ink, "shift" dx and dy, "invert" and "clear" nothing.
TJson EditGlyph(const TJson& edit) {
    const auto rows = edit.at("rows").get<std::vector<std::string>>();
    TBitRows bits = GlyphFromRows(0x20, rows);
    const std::string op = edit.at("op").get<std::string>();
    const auto number = [&](const char* name) { return edit.value(name, 0); };
    if (op == "set")
        SetBit(bits, number("x"), number("y"), edit.value("ink", true));
    else if (op == "line")
        SetLine(bits, number("x"), number("y"), number("x1"), number("y1"),
                edit.value("ink", true));
    else if (op == "shift")
        bits = Shifted(bits, number("dx"), number("dy"));
    else if (op == "invert")
        bits = Inverted(bits);
    else if (op == "clear")
        bits = BlankRows({bits.Width, bits.Height});
    else
        return {{"error", "unknown edit " + op}};
    return {{"rows", GlyphRows(bits)}};
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

constexpr size_t MostFound = 60;
constexpr char32_t LastSearched = 0x1FFFF; // the names of the first two planes

// Characters whose name holds every word of the query ("right arrow"), or the code point the
// query names ("U+2192", "2192"): [{"point": 8594, "name": "RIGHTWARDS ARROW"}, ...].
TJson FindCharacters(const std::string& query) {
    TJson found = TJson::array();
    const auto add = [&](char32_t ch) {
        found.push_back({{"point", static_cast<unsigned>(ch)}, {"name", UnicodeName(ch)}});
    };
    std::string hex = Upper(query);
    if (hex.rfind("U+", 0) == 0 || hex.rfind("0X", 0) == 0)
        hex = hex.substr(2);
    if (!hex.empty() && hex.size() <= 6 &&
        hex.find_first_not_of("0123456789ABCDEF") == std::string::npos) {
        const unsigned long point = std::stoul(hex, nullptr, 16);
        if (point >= 0x20 && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF))
            add(static_cast<char32_t>(point));
    }
    std::vector<std::string> words;
    std::istringstream split(Upper(query));
    for (std::string word; split >> word;)
        words.push_back(word);
    if (words.empty())
        return found;
    for (char32_t ch = 0x20; ch <= LastSearched && found.size() < MostFound; ++ch) {
        const std::string name = UnicodeName(ch);
        if (name.empty())
            continue;
        if (std::all_of(words.begin(), words.end(), [&](const std::string& word) {
                return name.find(word) != std::string::npos;
            }))
            add(ch);
    }
    return found;
}

template <typename TCall> char* Answer(TCall call) {
    try {
        return HandedJson(call());
    } catch (const std::exception& error) {
        return HandedJson({{"error", error.what()}});
    }
}

} // namespace

extern "C" {

// The glyph's rows after one of the editor's operations (see EditGlyph); {"error": ...} when the
// edit cannot be read.
char* RaskeltEditGlyph(const char* editJson) {
    return Answer([&] { return EditGlyph(TJson::parse(editJson)); });
}

// The characters the query names or describes (see FindCharacters).
char* RaskeltFindCharacters(const char* query) {
    return Answer([&] { return FindCharacters(query); });
}
}
