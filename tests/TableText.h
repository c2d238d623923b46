#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CodePage.h"

// The table bytes of one code's glyph in the text of a generated file.
inline std::vector<int> GlyphBytes(const std::string& file, int code) {
    std::istringstream lines(file);
    std::string line;
    const std::string start = "// Char = " + Raskelt::CodeText(code);
    while (std::getline(lines, line) && line.rfind(start, 0) != 0) {
    }
    std::vector<int> bytes;
    while (std::getline(lines, line) && line.rfind("//", 0) != 0 && line.rfind("};", 0) != 0)
        for (size_t at = line.find("'\\x"); at != std::string::npos; at = line.find("'\\x", at + 1))
            bytes.push_back(
                static_cast<int>(std::strtol(line.substr(at + 3, 2).c_str(), nullptr, 16)));
    return bytes;
}

// Every table byte of a generated file, in order.
inline std::vector<unsigned char> TableBytesOf(const std::string& text) {
    std::vector<unsigned char> bytes;
    for (size_t at = text.find("'\\x"); at != std::string::npos; at = text.find("'\\x", at + 1))
        bytes.push_back(
            static_cast<unsigned char>(std::strtol(text.substr(at + 3, 2).c_str(), nullptr, 16)));
    return bytes;
}
