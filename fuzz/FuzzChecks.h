// What every fuzz target asks of an outcome.
#pragma once

#include <cstdlib>
#include <string>

namespace Raskelt {

// Ends the run, as libFuzzer takes a crash, when the condition does not hold.
inline void Require(bool condition) {
    if (!condition)
        std::abort();
}

// True when the text holds no control character: a message is one line of a terminal.
inline bool IsOneLine(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

} // namespace Raskelt
