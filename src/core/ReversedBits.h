#pragma once

#include <array>

namespace Raskelt {

// Every byte with its bits in the opposite order: [0x01] is 0x80, [0xC4] is 0x23.
inline const std::array<unsigned char, 256>& ReversedBits() {
    static const std::array<unsigned char, 256> reversed = [] {
        std::array<unsigned char, 256> table{};
        for (int b = 0; b < 256; ++b)
            for (int k = 0; k < 8; ++k)
                table[b] |= ((b >> k) & 1) << (7 - k);
        return table;
    }();
    return reversed;
}

} // namespace Raskelt
