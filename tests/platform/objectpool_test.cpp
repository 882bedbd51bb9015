// The object pool: objects of one size reuse what was released, objects never overlap, large
// objects take ordinary memory, and the blocks go back to the system with the last object.

#include "platform/objectpool.h"
#include "platform/sanitizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace vantrel;

namespace {

// Under the address sanitizer every object takes an ordinary allocation.
constexpr bool kPassthrough = kAddressSanitizer;

// The virtual destructor makes a delete through this base release the full size of the derived
// object.
struct TBlockOfBytes : TPooled {
    explicit TBlockOfBytes(std::uint8_t AFill) { std::memset(Bytes, AFill, sizeof(Bytes)); }
    virtual ~TBlockOfBytes() = default;
    std::uint8_t Bytes[40];
};

struct TLargerBlock : TBlockOfBytes {
    explicit TLargerBlock(std::uint8_t AFill) : TBlockOfBytes(AFill) { std::memset(More, AFill, sizeof(More)); }
    std::uint8_t More[200];
};

// One byte above the largest size the pool takes.
struct THugeObject : TPooled {
    std::uint8_t Bytes[TObjectPool::kLargestObject + 1];
};

TEST(ObjectPool, ObjectsOfMixedSizesKeepTheirBytesAndAreFreedThroughTheirBase)
{
    // Counts are compared with this starting value, since other tests may have left objects alive.
    const std::size_t liveBefore = TObjectPool::LiveObjects();
    std::vector<std::unique_ptr<TBlockOfBytes>> objects;
    for (int i = 0; i < 3000; ++i) {
        // The fill wraps at 256, so object 300 holds 44, but neighbours still differ and an
        // overlap would show.
        const auto fill = static_cast<std::uint8_t>(i);
        if (i % 3 == 0)
            objects.push_back(std::make_unique<TLargerBlock>(fill));
        else
            objects.push_back(std::make_unique<TBlockOfBytes>(fill));
    }
    // Every other one released and made anew: the new ones take the released places.
    for (size_t i = 0; i < objects.size(); i += 2)
        objects[i] = i % 3 == 0 ? std::make_unique<TLargerBlock>(static_cast<std::uint8_t>(i))
                                : std::make_unique<TBlockOfBytes>(static_cast<std::uint8_t>(i));
    // The replacements above used the same index for fill and type, so object i must still hold
    // the low byte of i.
    for (size_t i = 0; i < objects.size(); ++i) {
        const auto fill = static_cast<std::uint8_t>(i);
        for (std::uint8_t byte : objects[i]->Bytes)
            ASSERT_EQ(byte, fill) << "object " << i;
        if (const auto* larger = dynamic_cast<const TLargerBlock*>(objects[i].get())) {
            for (std::uint8_t byte : larger->More)
                ASSERT_EQ(byte, fill) << "object " << i;
        }
    }
    if (!kPassthrough)
        EXPECT_EQ(TObjectPool::LiveObjects(), liveBefore + objects.size());
    objects.clear();
    EXPECT_EQ(TObjectPool::LiveObjects(), liveBefore);
}

TEST(ObjectPool, AReleasedPlaceIsTakenByTheNextObjectOfItsSize)
{
    if (kPassthrough)
        GTEST_SKIP() << "the sanitizer build gives every object its own allocation";
    // Keeps the block in use. Without it, first would be the last object, and its block could go
    // back to the system before second is made.
    auto keep = std::make_unique<TBlockOfBytes>(1);
    auto* first = new TBlockOfBytes(2);
    const void* place = first;
    delete first;
    auto second = std::make_unique<TBlockOfBytes>(3);
    EXPECT_EQ(static_cast<const void*>(second.get()), place);
}

TEST(ObjectPool, BlocksGoBackWithTheLastObject)
{
    if (kPassthrough)
        GTEST_SKIP() << "the sanitizer build gives every object its own allocation";
    // The block count reaches zero only if no other object is alive, so the test stops here
    // otherwise.
    ASSERT_EQ(TObjectPool::LiveObjects(), 0U) << "another test left objects alive";
    // Enough objects for more blocks than are kept on ordinary pages.
    const size_t count = 20 * TObjectPool::kBlockSize / sizeof(TLargerBlock);
    std::vector<std::unique_ptr<TLargerBlock>> objects;
    objects.reserve(count);
    for (size_t i = 0; i < count; ++i)
        objects.push_back(std::make_unique<TLargerBlock>(7));
    // The division rounds down, so the objects fall short of 20 blocks by less than one object,
    // and 19 blocks are the least that can be expected.
    EXPECT_GE(TObjectPool::Blocks(), 19U);
    objects.clear();
    EXPECT_EQ(TObjectPool::Blocks(), 0U);
    EXPECT_EQ(TObjectPool::LiveObjects(), 0U);
}

TEST(ObjectPool, LargeObjectsTakeOrdinaryMemory)
{
    // The pool may already be in use, so the counts are compared before and after instead of with
    // zero.
    const std::size_t blocks = TObjectPool::Blocks();
    const std::size_t live = TObjectPool::LiveObjects();
    auto huge = std::make_unique<THugeObject>();
    // This index is the last byte of the array, which checks that the whole object is backed by
    // memory.
    huge->Bytes[TObjectPool::kLargestObject] = 1;
    EXPECT_EQ(TObjectPool::Blocks(), blocks);
    EXPECT_EQ(TObjectPool::LiveObjects(), live);
}

} // namespace
