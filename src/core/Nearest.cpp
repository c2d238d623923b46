/*
 * Finds the closest candidate by computing a case-folded edit distance to each one in turn, then
 * rejects the winner if it is too far away.
 */
#include "Nearest.h"

#include <algorithm>

namespace Raskelt {
namespace {

// Folds ASCII only; other bytes must match exactly.
char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Still the previous row's value; saved before the overwrite because the next column
            // needs it as its diagonal.
            const size_t above = row[j];
            const bool differ = Folded(a[i - 1]) != Folded(b[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + differ});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::optional<std::string> Nearest(std::string_view word,
                                   const std::vector<std::string>& candidates) {
    const std::string* nearest = nullptr;
    size_t best = 0;
    for (const auto& candidate : candidates) {
        const size_t distance = EditDistance(word, candidate);
        // Strict comparison, so the earliest of equally near candidates wins.
        if (!nearest || distance < best) {
            nearest = &candidate;
            best = distance;
        }
    }
    // Integer division: 8 letters allow 2 edits, 9 allow 3.
    if (!nearest || best > std::max<size_t>(2, word.size() / 3))
        return std::nullopt;
    return *nearest;
}

} // namespace Raskelt
