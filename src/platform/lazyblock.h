#pragma once
// Values that most objects leave at their defaults, kept in a block that is made at the first
// write. Until then the object holds one null pointer and reads the defaults every block shares.
// Copies copy the block (or its absence), so the holder's copy semantics stay those of the values.

#include <memory>

namespace vantrel {

template <typename T>
class TLazyBlock {
public:
    TLazyBlock() = default;
    TLazyBlock(const TLazyBlock& other) : FBlock(other.FBlock ? std::make_unique<T>(*other.FBlock) : nullptr) {}
    TLazyBlock(TLazyBlock&&) noexcept = default;
    TLazyBlock& operator=(const TLazyBlock& other)
    {
        if (this != &other)
            FBlock = other.FBlock ? std::make_unique<T>(*other.FBlock) : nullptr;
        return *this;
    }
    TLazyBlock& operator=(TLazyBlock&&) noexcept = default;

    /// The values; the defaults of T while none was written.
    const T& Get() const { return FBlock ? *FBlock : Defaults(); }
    /// The values for writing; the block is made here at the first write.
    T& Edit()
    {
        if (!FBlock)
            FBlock = std::make_unique<T>();
        return *FBlock;
    }
    /// Whether the block was made.
    bool Allocated() const { return FBlock != nullptr; }
    /// Asks the processor to fetch the block, if there is one, ahead of its use.
    void Prefetch() const { __builtin_prefetch(FBlock.get()); }

    /// Writes one value of the block when it differs, calling AChanging first; writing a default
    /// into an absent block makes none.
    template <typename V, typename F>
    void Set(V T::*AField, const V& AValue, F&& AChanging)
    {
        if (Get().*AField == AValue)
            return;
        AChanging();
        Edit().*AField = AValue;
    }

private:
    static const T& Defaults()
    {
        static const T defaults{};
        return defaults;
    }

    std::unique_ptr<T> FBlock;
};

} // namespace vantrel
