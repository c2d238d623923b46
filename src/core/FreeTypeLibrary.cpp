/*
 * Runs a private FreeType library on a memory manager that counts bytes against a budget. FreeType
 * calls Alloc, Realloc and Free with the memory record, whose user pointer leads back to the
 * TImpl; Take and Give keep InUse in step with the blocks handed out. The record must be filled in
 * before FT_New_Library, which allocates through it at once. The TImpl must outlive the library,
 * since closing the library frees its blocks through the same record.
 */
#include "FreeTypeLibrary.h"

#include <cstdlib>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include "Errors.h"
#include "Messages.h"

namespace Raskelt {
namespace {

// Every block starts with a header that records its size, so that freeing it can give it back
// to the budget; the header keeps the block aligned for any type.
constexpr std::size_t HeaderSize = alignof(std::max_align_t) > sizeof(std::size_t)
                                       ? alignof(std::max_align_t)
                                       : sizeof(std::size_t);

} // namespace

struct TFreeTypeLibrary::TImpl {
    std::size_t Budget = 0;
    std::size_t InUse = 0;
    bool Refused = false;
    FT_MemoryRec_ Memory{};
    FT_Library Library = nullptr;

    static TImpl& Of(FT_Memory memory) { return *static_cast<TImpl*>(memory->user); }

    // A block of size bytes, or null when the budget or the system refuses it.
    void* Take(std::size_t size) {
        // InUse never passes Budget, so Budget - InUse cannot wrap, where InUse + size could. With
        // a budget of 1000 and 900 in use, 100 more bytes fit and 101 are refused. The headers are
        // not counted.
        if (size > Budget - InUse || size > Budget - HeaderSize) {
            Refused = true;
            return nullptr;
        }
        void* block = std::malloc(HeaderSize + size);
        if (!block)
            return nullptr;
        std::memcpy(block, &size, sizeof size);
        InUse += size;
        return static_cast<char*>(block) + HeaderSize;
    }
    void Give(void* user) {
        if (!user)
            return;
        void* block = static_cast<char*>(user) - HeaderSize;
        std::size_t size = 0;
        std::memcpy(&size, block, sizeof size);
        InUse -= size;
        std::free(block);
    }

    static void* Alloc(FT_Memory memory, long size) {
        return size <= 0 ? nullptr : Of(memory).Take(static_cast<std::size_t>(size));
    }
    static void Free(FT_Memory memory, void* block) { Of(memory).Give(block); }
    // Moves to a new block even when shrinking. The old block stays counted until its bytes are
    // copied, so growing from 400 to 600 needs 600 free on top of the 400. On failure the old
    // block stays valid and counted.
    static void* Realloc(FT_Memory memory, long current, long size, void* block) {
        TImpl& impl = Of(memory);
        void* moved = Alloc(memory, size);
        if (!moved)
            return nullptr;
        if (block) {
            const long kept = current < size ? current : size;
            if (kept > 0)
                std::memcpy(moved, block, static_cast<std::size_t>(kept));
            impl.Give(block);
        }
        return moved;
    }
};

TFreeTypeLibrary::TFreeTypeLibrary(std::size_t budget) : FImpl(std::make_unique<TImpl>()) {
    TImpl& impl = *FImpl;
    impl.Budget = budget;
    impl.Memory.user = &impl;
    impl.Memory.alloc = TImpl::Alloc;
    impl.Memory.free = TImpl::Free;
    impl.Memory.realloc = TImpl::Realloc;
    if (FT_Error error = FT_New_Library(&impl.Memory, &impl.Library))
        throw TFontError(
            CoreText::UnableToStartFreeType,
            error == FT_Err_Out_Of_Memory
                ? MemoryBudgetReason(budget)
                : TMessage(CoreText::FreeTypeError, {{"number", std::to_string(error)}}));
    FT_Add_Default_Modules(impl.Library);
    FT_Set_Default_Properties(impl.Library);
    // Set after the default properties, which the FREETYPE_PROPERTIES environment variable can
    // change, so that this choice has the last word.
    FT_UInt version = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(impl.Library, "truetype", "interpreter-version", &version);
}

TFreeTypeLibrary::~TFreeTypeLibrary() {
    FT_Done_Library(FImpl->Library);
}

FT_LibraryRec_* TFreeTypeLibrary::Handle() const {
    return FImpl->Library;
}

std::size_t TFreeTypeLibrary::BytesInUse() const {
    return FImpl->InUse;
}

bool TFreeTypeLibrary::Refused() const {
    return FImpl->Refused;
}

} // namespace Raskelt
