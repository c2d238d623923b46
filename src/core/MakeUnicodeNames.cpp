// Writes the compact table of Unicode character names that UnicodeNames.cpp reads, from the
// UnicodeData.txt of the Unicode Character Database:
//   make-unicode-names UnicodeData.txt UnicodeNameTable.cpp
//
// Every name is split at its blanks into words; the words are kept once each, the most frequent
// first, and a name is its word count followed by the words' numbers: one byte below 0x80, else
// two bytes (0x80 | high, low). A word that ends in the character's own code point
// ("IDEOGRAPH-F900" of U+F900) keeps '#' in its place, so that such names share their word.
// Consecutive named code points form runs, found by binary search; the names of a run follow
// one another. Ranges whose names are made by rule (CJK and Tangut ideographs, Hangul
// syllables) are kept as ranges.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TEntry {
    std::uint32_t Code;
    std::vector<std::string> Words;
};

struct TRule {
    std::uint32_t First;
    std::uint32_t Last;
    int Kind; // 1 CJK unified ideograph, 2 Tangut ideograph, 3 Hangul syllable
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ';'))
        fields.push_back(field);
    return fields;
}

std::string Hex(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(code));
    return text;
}

int RuleKind(const std::string& label) {
    if (label.find("CJK Ideograph") != std::string::npos)
        return 1;
    if (label.find("Tangut Ideograph") != std::string::npos)
        return 2;
    if (label.find("Hangul Syllable") != std::string::npos)
        return 3;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-unicode-names UnicodeData.txt OUTPUT.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "make-unicode-names: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<TEntry> entries;
    std::vector<TRule> rules;
    std::string line;
    std::uint32_t ruleFirst = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() < 2)
            continue;
        const auto code = static_cast<std::uint32_t>(std::stoul(fields[0], nullptr, 16));
        const std::string& name = fields[1];
        if (name.front() == '<') {
            if (name.find(", First>") != std::string::npos)
                ruleFirst = code;
            else if (name.find(", Last>") != std::string::npos) {
                if (const int kind = RuleKind(name))
                    rules.push_back({ruleFirst, code, kind});
            }
            continue; // <control> and the like have no name
        }
        TEntry entry{code, {}};
        std::istringstream words(name);
        std::string word;
        const std::string own = "-" + Hex(code);
        while (words >> word) {
            if (word.size() > own.size() &&
                word.compare(word.size() - own.size(), own.size(), own) == 0)
                word = word.substr(0, word.size() - own.size() + 1) + "#";
            entry.Words.push_back(word);
        }
        entries.push_back(std::move(entry));
    }
    std::map<std::string, int> counts;
    for (const TEntry& entry : entries)
        for (const std::string& word : entry.Words)
            ++counts[word];
    std::vector<std::pair<std::string, int>> byCount(counts.begin(), counts.end());
    std::stable_sort(byCount.begin(), byCount.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (byCount.size() > 0x7FFF) {
        std::cerr << "make-unicode-names: too many distinct words\n";
        return 1;
    }
    std::map<std::string, int> number;
    for (size_t i = 0; i < byCount.size(); ++i)
        number[byCount[i].first] = static_cast<int>(i);

    std::vector<unsigned char> names;
    struct TRun {
        std::uint32_t First;
        std::uint32_t Count;
        std::uint32_t Offset;
    };
    std::vector<TRun> runs;
    for (const TEntry& entry : entries) {
        if (runs.empty() || runs.back().First + runs.back().Count != entry.Code)
            runs.push_back({entry.Code, 0, static_cast<std::uint32_t>(names.size())});
        ++runs.back().Count;
        names.push_back(static_cast<unsigned char>(entry.Words.size()));
        for (const std::string& word : entry.Words) {
            const int n = number[word];
            if (n < 0x80)
                names.push_back(static_cast<unsigned char>(n));
            else {
                names.push_back(static_cast<unsigned char>(0x80 | n >> 8));
                names.push_back(static_cast<unsigned char>(n & 0xFF));
            }
        }
    }

    std::ofstream out(argv[2], std::ios::binary);
    out << "// Made by make-unicode-names from UnicodeData.txt; do not edit.\n"
           "#include <cstddef>\n#include <cstdint>\n\n#include \"UnicodeNameTable.h\"\n\n"
           "namespace Raskelt::UnicodeNameTable {\n\n";
    out << "// " << byCount.size() << " words, each ended by a NUL, the most frequent first.\n";
    out << "extern const char Words[] =\n";
    std::string chunk;
    for (const auto& [word, count] : byCount) {
        chunk += word + "\\000";
        if (chunk.size() > 90) {
            out << "    \"" << chunk << "\"\n";
            chunk.clear();
        }
    }
    out << "    \"" << chunk << "\";\n";
    out << "extern const std::size_t WordCount = " << byCount.size() << ";\n\n";
    out << "extern const unsigned char Names[] = {\n";
    for (size_t i = 0; i < names.size(); ++i)
        out << (i % 20 == 0 ? "    " : "") << static_cast<int>(names[i])
            << (i % 20 == 19 || i + 1 == names.size() ? ",\n" : ",");
    out << "};\n\n";
    out << "extern const TRun Runs[] = {\n";
    for (const TRun& run : runs)
        out << "    {0x" << Hex(run.First) << ", " << run.Count << ", " << run.Offset << "},\n";
    out << "};\nextern const std::size_t RunCount = " << runs.size() << ";\n\n";
    out << "extern const TRule Rules[] = {\n";
    for (const TRule& rule : rules)
        out << "    {0x" << Hex(rule.First) << ", 0x" << Hex(rule.Last) << ", " << rule.Kind
            << "},\n";
    out << "};\nextern const std::size_t RuleCount = " << rules.size() << ";\n\n";
    out << "} // namespace Raskelt::UnicodeNameTable\n";
    out.close();
    if (!out) {
        std::cerr << "make-unicode-names: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
