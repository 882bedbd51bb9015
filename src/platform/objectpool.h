#pragma once
// Memory for the objects a chart holds by the hundred thousand: rows, bars and links. They are
// carved from blocks of 2 MB, and once the pool outgrows a few blocks the system is asked to back
// the new ones with huge pages. A walk along the links of a million bars reads them in an order
// memory does not follow; with 4 KB pages it waits on translating each address as well as on
// the memory itself, since the translations of a few hundred megabytes do not fit the
// processor's tables. Small charts keep ordinary pages.
//
// Freed objects are reused by the next objects of their size; the blocks go back to the system
// when the last object of the pool is freed (closing the last chart returns them all).

#include "vantrel_export.h"

#include <cstddef>

namespace vantrel {

class VANTREL_EXPORT TObjectPool {
public:
    /// Memory for one object of ASize bytes; throws std::bad_alloc when there is none.
    static void* Allocate(std::size_t ASize);
    /// Gives back what Allocate returned for the same size.
    static void Release(void* APointer, std::size_t ASize) noexcept;

    /// The objects allocated and not yet released, and the blocks held for them.
    static std::size_t LiveObjects();
    static std::size_t Blocks();
    /// The size of a block; objects larger than a pool takes are given ordinary memory.
    static constexpr std::size_t kBlockSize = std::size_t(2) << 20;
    static constexpr std::size_t kLargestObject = 2048;
};

/// A class derived from this (and every class derived from that) takes its memory from the
/// object pool. The class must have a virtual destructor when objects are deleted through a base
/// pointer, so that the size given back is the object's own.
struct TPooled {
    static void* operator new(std::size_t ASize) { return TObjectPool::Allocate(ASize); }
    static void operator delete(void* APointer, std::size_t ASize) noexcept { TObjectPool::Release(APointer, ASize); }
};

} // namespace vantrel
