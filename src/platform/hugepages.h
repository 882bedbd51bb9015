#pragma once
// Memory on huge pages, for what a chart holds by the million and reads in an order memory does
// not follow: the objects of the object pool, and the arrays of the walks along the links (the
// nodes and links of a walk, the ranks and runs of an order, the sums of the critical path).
// With 4 KB pages each such read waits on translating its address as well as on the memory: the
// translations of a few hundred megabytes do not fit the processor's tables.
//
// An array of 2 MB or more (TLargeArray) is mapped on its own, from a 2 MB boundary, and the
// system is asked to back it with huge pages; the part past its last whole huge page keeps
// ordinary pages. Smaller arrays take ordinary memory.

#include "vantrel_export.h"

#include <cstddef>
#include <new>
#include <vector>

namespace vantrel {

class VANTREL_EXPORT THugePageMemory {
public:
    /// Memory for ABytes; throws std::bad_alloc when there is none.
    static void* Allocate(std::size_t ABytes);
    /// Gives back what Allocate returned for the same size.
    static void Release(void* APointer, std::size_t ABytes) noexcept;
    /// Whether an array of ABytes is mapped on its own (and asked to have huge pages).
    static bool MappedAlone(std::size_t ABytes);
    /// The size of a huge page, and the smallest array that is mapped on its own.
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;
    static constexpr std::size_t kSmallestMapped = std::size_t(2) << 20;

    /// ABytes mapped from a huge page boundary, with the system asked to back them with huge
    /// pages when AHugePages; throws std::bad_alloc when there is no memory.
    static void* MapAligned(std::size_t ABytes, bool AHugePages);
    static void Unmap(void* APointer, std::size_t ABytes) noexcept;
};

template <typename T>
struct THugePageAllocator {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    THugePageAllocator() = default;
    template <typename U>
    THugePageAllocator(const THugePageAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t ACount)
    {
        if (ACount > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(THugePageMemory::Allocate(ACount * sizeof(T)));
    }
    void deallocate(T* APointer, std::size_t ACount) noexcept { THugePageMemory::Release(APointer, ACount * sizeof(T)); }
    template <typename U>
    bool operator==(const THugePageAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <typename T>
using TLargeArray = std::vector<T, THugePageAllocator<T>>;

} // namespace vantrel
