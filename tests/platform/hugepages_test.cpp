// Large arrays: an array of 2 MB or more is mapped on its own from a huge page boundary, smaller
// ones take ordinary memory, and an array keeps its entries as it grows past the boundary and
// shrinks back.

#include "platform/hugepages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

using namespace vantrel;

namespace {

// Under the address sanitizer every array takes ordinary memory, so that the sanitizer sees it.
bool Mapping()
{
    return THugePageMemory::MappedAlone(THugePageMemory::kSmallestMapped);
}

TEST(HugePages, ArraysFromTwoMegabytesStartOnAHugePageBoundary)
{
    for (const std::size_t bytes : {std::size_t(1) << 20, THugePageMemory::kSmallestMapped, std::size_t(5) << 20}) {
        void* memory = THugePageMemory::Allocate(bytes);
        const bool alone = Mapping() && bytes >= THugePageMemory::kSmallestMapped;
        EXPECT_EQ(THugePageMemory::MappedAlone(bytes), alone) << bytes;
        if (alone)
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % THugePageMemory::kHugePage, 0u) << bytes;
        // Every byte, the last one of a size that ends inside a huge page included, is there.
        auto* first = static_cast<unsigned char*>(memory);
        first[0] = 1;
        first[bytes - 1] = 2;
        EXPECT_EQ(first[0] + first[bytes - 1], 3);
        THugePageMemory::Release(memory, bytes);
    }
    THugePageMemory::Release(nullptr, THugePageMemory::kSmallestMapped);
}

TEST(HugePages, AnArrayKeepsItsEntriesAcrossTheBoundary)
{
    // 1,000,000 ints are about 4 MB: the array moves from ordinary memory to a mapping of its
    // own as it grows, and back when it is shrunk to fit.
    TLargeArray<int> numbers;
    for (int i = 0; i < 1000000; ++i)
        numbers.push_back(i);
    EXPECT_EQ(std::accumulate(numbers.begin(), numbers.end(), std::int64_t(0)), std::int64_t(999999) * 1000000 / 2);
    TLargeArray<int> copy = numbers;
    EXPECT_EQ(copy, numbers);
    numbers.resize(1000);
    numbers.shrink_to_fit();
    ASSERT_EQ(numbers.size(), 1000u);
    EXPECT_EQ(numbers.back(), 999);
    EXPECT_EQ(copy.back(), 999999);
}

TEST(HugePages, AnArrayTooLargeForMemoryThrows)
{
    THugePageAllocator<std::uint64_t> allocator;
    EXPECT_THROW((void)allocator.allocate(static_cast<std::size_t>(-1) / 4), std::bad_alloc);
    // (The sanitizer stops the run on a request that size instead of failing it.)
    if (Mapping())
        EXPECT_THROW((void)allocator.allocate(std::size_t(1) << 50), std::bad_alloc);
}

} // namespace
