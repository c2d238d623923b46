#pragma once

#include <cstddef>
#include <memory>

#include "MemoryBudget.h"

struct FT_LibraryRec_;

namespace Raskelt {

// A FreeType library of its own whose allocations together stay within a budget: one that would
// pass it fails, and FreeType reports it as out of memory. It has every default module, and the
// TrueType interpreter of version 35.
class TFreeTypeLibrary {
public:
    // Starts the library; throws TFontError.
    explicit TFreeTypeLibrary(std::size_t budget = MemoryBudget);
    ~TFreeTypeLibrary();
    TFreeTypeLibrary(const TFreeTypeLibrary&) = delete;
    TFreeTypeLibrary& operator=(const TFreeTypeLibrary&) = delete;

    // The FT_Library handle, valid for the life of this object.
    FT_LibraryRec_* Handle() const;
    // Bytes that FreeType holds now.
    std::size_t BytesInUse() const;
    // True once an allocation was refused for the budget.
    bool Refused() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace Raskelt
