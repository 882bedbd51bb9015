#include "platform/hugepages.h"

#include "platform/sanitizer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace vantrel {

namespace {

/// ABytes rounded up to whole ordinary pages. A mapping that ends inside a huge page has
/// ordinary pages there, so the last part of an array takes no more memory than it needs.
std::size_t WholePages(std::size_t ABytes)
{
    static const auto kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (ABytes + kPage - 1) / kPage * kPage;
}

} // namespace

bool THugePageMemory::MappedAlone(std::size_t ABytes)
{
    return !kAddressSanitizer && ABytes >= kSmallestMapped;
}

void* THugePageMemory::Allocate(std::size_t ABytes)
{
    return MappedAlone(ABytes) ? MapAligned(ABytes, true) : ::operator new(ABytes);
}

void THugePageMemory::Release(void* APointer, std::size_t ABytes) noexcept
{
    if (!APointer)
        return;
    if (MappedAlone(ABytes))
        Unmap(APointer, ABytes);
    else
        ::operator delete(APointer); // unsized: not every compiler has sized deallocation on by default
}

void* THugePageMemory::MapAligned(std::size_t ABytes, [[maybe_unused]] bool AHugePages)
{
    // One huge page more is mapped and trimmed, so that what is left starts on a boundary.
    const std::size_t size = WholePages(ABytes);
    if (size < ABytes || size + kHugePage < size)
        throw std::bad_alloc();
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + size + kHugePage - (aligned + size); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    auto* region = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Advice only: where the system keeps huge pages off, the region has ordinary ones.
    if (AHugePages)
        madvise(region, size, MADV_HUGEPAGE);
#endif
    return region;
}

void THugePageMemory::Unmap(void* APointer, std::size_t ABytes) noexcept
{
    munmap(APointer, WholePages(ABytes));
}

} // namespace vantrel
