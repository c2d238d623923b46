#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Raskelt {

// Edits (insertions, deletions, substitutions) that turn a into b; letters compare ignoring case.
size_t EditDistance(std::string_view a, std::string_view b);

// The candidate nearest to word, when it is near enough to be what was meant: at most
// max(2, a third of word's length) edits away. "sise" among {"size", "symbol"} gives "size".
std::optional<std::string> Nearest(std::string_view word,
                                   const std::vector<std::string>& candidates);

} // namespace Raskelt
