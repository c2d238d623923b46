#pragma once

#include <cstddef>
#include <string>

#include "Messages.h"

namespace Raskelt {

// The most memory that FreeType, or one band of a picture, may take at once.
constexpr std::size_t MemoryBudget = std::size_t{512} << 20;

// "needs more than 512 MB of memory": the reason given for work refused by a budget.
inline TMessage MemoryBudgetReason(std::size_t budget = MemoryBudget) {
    return TMessage(CoreText::NeedsMemory, {{"size", std::to_string(budget >> 20)}});
}

} // namespace Raskelt
