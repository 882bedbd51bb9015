#include "platform/objectpool.h"

#include "platform/hugepages.h"
#include "platform/sanitizer.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace vantrel {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = TObjectPool::kLargestObject / kGrain;
/// Blocks on ordinary pages before huge pages are asked for: about a chart of ten thousand rows.
constexpr std::size_t kBlocksBeforeHugePages = 8;
static_assert(TObjectPool::kBlockSize % THugePageMemory::kHugePage == 0);

struct TFreeObject {
    TFreeObject* Next;
};

/// The objects of one size: those released, and the rest of the block being carved.
struct TSizeClass {
    TFreeObject* Free = nullptr;
    char* Next = nullptr;
    char* End = nullptr;
};

class TPool {
public:
    void* Allocate(std::size_t ASize)
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        const std::size_t classIndex = ClassOf(ASize);
        TSizeClass& sizeClass = FClasses[classIndex];
        void* object = nullptr;
        if (sizeClass.Free) {
            object = sizeClass.Free;
            sizeClass.Free = sizeClass.Free->Next;
        } else {
            const std::size_t size = (classIndex + 1) * kGrain;
            if (static_cast<std::size_t>(sizeClass.End - sizeClass.Next) < size) {
                char* block = NewBlock();
                sizeClass.Next = block;
                sizeClass.End = block + TObjectPool::kBlockSize;
            }
            object = sizeClass.Next;
            sizeClass.Next += size;
        }
        ++FLive;
        return object;
    }

    void Release(void* APointer, std::size_t ASize) noexcept
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        TSizeClass& sizeClass = FClasses[ClassOf(ASize)];
        auto* object = static_cast<TFreeObject*>(APointer);
        object->Next = sizeClass.Free;
        sizeClass.Free = object;
        if (--FLive == 0)
            ReleaseBlocks();
    }

    std::size_t Live()
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        return FLive;
    }

    std::size_t BlockCount()
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        return FBlocks.size();
    }

private:
    static std::size_t ClassOf(std::size_t ASize) { return ASize == 0 ? 0 : (ASize - 1) / kGrain; }

    char* NewBlock()
    {
        // Room for the block's entry first, so that a mapped block is never lost to a failed
        // push_back.
        if (FBlocks.size() == FBlocks.capacity())
            FBlocks.reserve(2 * FBlocks.size() + 16);
        auto* block = static_cast<char*>(THugePageMemory::MapAligned(TObjectPool::kBlockSize, FBlocks.size() >= kBlocksBeforeHugePages));
        FBlocks.push_back(block);
        return block;
    }

    void ReleaseBlocks() noexcept
    {
        for (char* block : FBlocks)
            THugePageMemory::Unmap(block, TObjectPool::kBlockSize);
        FBlocks.clear();
        FClasses = {};
    }

    std::mutex FMutex;
    std::array<TSizeClass, kClasses> FClasses{};
    std::vector<char*> FBlocks;
    std::size_t FLive = 0;
};

/// The one pool, never destroyed: objects that outlive the statics (a chart held by a static)
/// still find it when they are freed.
TPool& Pool()
{
    static TPool* const pool = new TPool();
    return *pool;
}

bool Pooled(std::size_t ASize)
{
    return !kAddressSanitizer && ASize <= TObjectPool::kLargestObject;
}

} // namespace

void* TObjectPool::Allocate(std::size_t ASize)
{
    return Pooled(ASize) ? Pool().Allocate(ASize) : ::operator new(ASize);
}

void TObjectPool::Release(void* APointer, std::size_t ASize) noexcept
{
    if (!APointer)
        return;
    if (Pooled(ASize))
        Pool().Release(APointer, ASize);
    else
        ::operator delete(APointer); // unsized: not every compiler has sized deallocation on by default
}

std::size_t TObjectPool::LiveObjects()
{
    return Pool().Live();
}

std::size_t TObjectPool::Blocks()
{
    return Pool().BlockCount();
}

} // namespace vantrel
