#pragma once
// The persistent building blocks of the undo snapshots: reference-counted immutable parts and a
// map from object keys to such parts that copies in O(1) and shares every node that a change
// did not touch. Two snapshots that differ in one row share all but the path to that row, and
// comparing them visits only the nodes that differ.
//
// Everything here runs on the user-interface thread, so the counts are plain integers.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vantrel {

/// Names a row or a connection across the undo snapshots; 0 names nothing.
using TUndoKey = std::uint32_t;

/// A new key, never given before in this process.
TUndoKey NewUndoKey();

/// Stores a value that differs from the field's after telling the holder (AChanging), so that
/// the undo snapshots that show the field keep the old value; an equal value changes nothing.
template <class T, class F>
void AssignChanged(T& AField, const T& AValue, F&& AChanging)
{
    if (AField == AValue)
        return;
    AChanging();
    AField = AValue;
}

/// Base of the parts held by TUndoRef: the count of holders. A part is freed with its last holder.
class TUndoShared {
public:
    TUndoShared() = default;
    TUndoShared(const TUndoShared&) = delete;
    TUndoShared& operator=(const TUndoShared&) = delete;
    std::uint32_t HolderCount() const { return FHolders; }

private:
    template <class T>
    friend class TUndoRef;
    mutable std::uint32_t FHolders = 0;
};

/// Holds a part derived from TUndoShared; copies share it.
template <class T>
class TUndoRef {
public:
    TUndoRef() = default;
    explicit TUndoRef(T* APart) : FPart(APart) { Hold(); }
    TUndoRef(const TUndoRef& AOther) : FPart(AOther.FPart) { Hold(); }
    TUndoRef(TUndoRef&& AOther) noexcept : FPart(std::exchange(AOther.FPart, nullptr)) {}
    ~TUndoRef() { Drop(); }
    TUndoRef& operator=(TUndoRef AOther) noexcept
    {
        std::swap(FPart, AOther.FPart);
        return *this;
    }
    T* Get() const { return FPart; }
    T* operator->() const { return FPart; }
    T& operator*() const { return *FPart; }
    explicit operator bool() const { return FPart != nullptr; }
    bool operator==(const TUndoRef& AOther) const { return FPart == AOther.FPart; }

private:
    void Hold() const
    {
        if (FPart)
            ++FPart->FHolders;
    }
    void Drop()
    {
        if (FPart && --FPart->FHolders == 0)
            delete FPart;
        FPart = nullptr;
    }
    T* FPart = nullptr;
};

template <class T, class... A>
TUndoRef<T> MakeUndoRef(A&&... AArgs)
{
    return TUndoRef<T>(new T(std::forward<A>(AArgs)...));
}

/// A map from keys to shared parts: a radix tree of 32 slots per node, copied on write. A copy
/// of the map shares all nodes; a change copies only the nodes on the path to its key that are
/// shared with another map.
template <class V>
class TUndoKeyMap {
    static constexpr int Bits = 5;
    static constexpr TUndoKey Slots = TUndoKey(1) << Bits;
    static constexpr TUndoKey SlotMask = Slots - 1;

    struct Node : TUndoShared {
        virtual ~Node() = default;
    };
    // Inner nodes hold nodes, leaves (level 0) hold the parts.
    struct Inner : Node {
        std::array<TUndoRef<Node>, Slots> Childs;
    };
    struct Leaf : Node {
        std::array<TUndoRef<V>, Slots> Values;
    };
    using NodeRef = TUndoRef<Node>;

public:
    /// The part stored for the key; null when none.
    V* Find(TUndoKey AKey) const
    {
        if (!FRoot || AKey > MaxKey(FLevels))
            return nullptr;
        const Node* node = FRoot.Get();
        for (int level = FLevels - 1; level > 0; --level) {
            node = static_cast<const Inner*>(node)->Childs[SlotOf(AKey, level)].Get();
            if (!node)
                return nullptr;
        }
        return static_cast<const Leaf*>(node)->Values[SlotOf(AKey, 0)].Get();
    }
    bool Contains(TUndoKey AKey) const { return Find(AKey) != nullptr; }
    std::size_t Count() const { return FCount; }

    /// Stores the part for the key (null erases it).
    void Set(TUndoKey AKey, TUndoRef<V> AValue)
    {
        if (!AValue) {
            Erase(AKey);
            return;
        }
        Grow(AKey);
        TUndoRef<V>& slot = SlotFor(AKey);
        if (!slot)
            ++FCount;
        slot = std::move(AValue);
    }

    void Erase(TUndoKey AKey)
    {
        if (!Contains(AKey))
            return;
        SlotFor(AKey) = TUndoRef<V>();
        --FCount;
    }

    /// Calls AVisit(key, a, b) for every key whose parts differ between the maps (null where a
    /// map has none). Shared nodes are skipped whole.
    template <class F>
    static void Diff(const TUndoKeyMap& A, const TUndoKeyMap& B, F&& AVisit)
    {
        const int levels = std::max(A.FLevels, B.FLevels);
        if (levels > 0)
            DiffNodes(A.RootAt(levels), B.RootAt(levels), levels - 1, 0, AVisit);
    }

    template <class F>
    void ForEach(F&& AVisit) const
    {
        if (FRoot)
            Walk(FRoot.Get(), FLevels - 1, 0, AVisit);
    }

private:
    static TUndoKey SlotOf(TUndoKey AKey, int ALevel) { return (AKey >> (Bits * ALevel)) & SlotMask; }
    static TUndoKey MaxKey(int ALevels)
    {
        return ALevels * Bits >= 32 ? ~TUndoKey(0) : (TUndoKey(1) << (ALevels * Bits)) - 1;
    }
    static NodeRef NewNode(int ALevel)
    {
        return ALevel == 0 ? NodeRef(new Leaf) : NodeRef(new Inner);
    }

    // A node only this map holds may change in place; a shared one is copied first.
    static Node* Own(NodeRef& ARef, int ALevel)
    {
        if (!ARef) {
            ARef = NewNode(ALevel);
        } else if (ARef->HolderCount() > 1) {
            NodeRef copy = NewNode(ALevel);
            if (ALevel == 0)
                static_cast<Leaf*>(copy.Get())->Values = static_cast<const Leaf*>(ARef.Get())->Values;
            else
                static_cast<Inner*>(copy.Get())->Childs = static_cast<const Inner*>(ARef.Get())->Childs;
            ARef = std::move(copy);
        }
        return ARef.Get();
    }

    // The slot of the key in nodes this map owns alone (made where missing).
    TUndoRef<V>& SlotFor(TUndoKey AKey)
    {
        Node* node = Own(FRoot, FLevels - 1);
        for (int level = FLevels - 1; level > 0; --level)
            node = Own(static_cast<Inner*>(node)->Childs[SlotOf(AKey, level)], level - 1);
        return static_cast<Leaf*>(node)->Values[SlotOf(AKey, 0)];
    }

    void Grow(TUndoKey AKey)
    {
        if (!FRoot) {
            FRoot = NewNode(0);
            FLevels = 1;
        }
        while (AKey > MaxKey(FLevels)) {
            NodeRef root(new Inner);
            static_cast<Inner*>(root.Get())->Childs[0] = std::move(FRoot);
            FRoot = std::move(root);
            ++FLevels;
        }
    }

    // The root seen as a tree of the given height: a lower tree stands in slot 0.
    NodeRef RootAt(int ALevels) const
    {
        NodeRef root = FRoot;
        if (!root)
            return root;
        for (int levels = FLevels; levels < ALevels; ++levels) {
            NodeRef up(new Inner);
            static_cast<Inner*>(up.Get())->Childs[0] = std::move(root);
            root = std::move(up);
        }
        return root;
    }

    template <class F>
    static void DiffNodes(const NodeRef& A, const NodeRef& B, int ALevel, TUndoKey ABase, F& AVisit)
    {
        if (A == B)
            return;
        static const NodeRef none;
        for (TUndoKey slot = 0; slot < Slots; ++slot) {
            const TUndoKey base = ABase | (slot << (Bits * ALevel));
            if (ALevel == 0) {
                V* a = A ? static_cast<const Leaf*>(A.Get())->Values[slot].Get() : nullptr;
                V* b = B ? static_cast<const Leaf*>(B.Get())->Values[slot].Get() : nullptr;
                if (a != b)
                    AVisit(base, a, b);
            } else {
                DiffNodes(A ? static_cast<const Inner*>(A.Get())->Childs[slot] : none,
                          B ? static_cast<const Inner*>(B.Get())->Childs[slot] : none, ALevel - 1, base, AVisit);
            }
        }
    }

    template <class F>
    static void Walk(const Node* ANode, int ALevel, TUndoKey ABase, F& AVisit)
    {
        for (TUndoKey slot = 0; slot < Slots; ++slot) {
            const TUndoKey base = ABase | (slot << (Bits * ALevel));
            if (ALevel == 0) {
                if (V* value = static_cast<const Leaf*>(ANode)->Values[slot].Get())
                    AVisit(base, value);
            } else if (const Node* child = static_cast<const Inner*>(ANode)->Childs[slot].Get()) {
                Walk(child, ALevel - 1, base, AVisit);
            }
        }
    }

    NodeRef FRoot;
    int FLevels = 0;
    std::size_t FCount = 0;
};

/// A sequence of keys kept in chunks that copies share: a copy costs the table of chunks, and a
/// change copies the one chunk it touches when another sequence shares it. At 100,000 keys the
/// table is 200 entries, so a change keeps about 2 KB instead of the whole sequence.
class TUndoKeySeq {
    static constexpr std::size_t ChunkKeys = 512;

    struct Chunk : TUndoShared {
        std::vector<TUndoKey> Keys;
    };

public:
    std::size_t Count() const { return FCount; }
    bool IsEmpty() const { return FCount == 0; }

    void Assign(const std::vector<TUndoKey>& AKeys)
    {
        FChunks.clear();
        FCount = 0;
        for (std::size_t i = 0; i < AKeys.size(); i += ChunkKeys / 2) {
            TUndoRef<Chunk> chunk(new Chunk);
            chunk->Keys.assign(AKeys.begin() + static_cast<std::ptrdiff_t>(i),
                               AKeys.begin() + static_cast<std::ptrdiff_t>(std::min(AKeys.size(), i + ChunkKeys / 2)));
            FChunks.push_back(std::move(chunk));
        }
        FCount = AKeys.size();
    }
    void Clear()
    {
        FChunks.clear();
        FCount = 0;
    }

    /// Inserts the key before the position (clamped into 0 .. Count).
    void Insert(std::size_t APosition, TUndoKey AKey)
    {
        APosition = std::min(APosition, FCount);
        if (FChunks.empty())
            FChunks.emplace_back(new Chunk);
        std::size_t chunk = 0;
        std::size_t offset = APosition;
        // A position at a chunk's end goes into that chunk, so that appending fills the last one.
        while (chunk + 1 < FChunks.size() && offset > FChunks[chunk]->Keys.size()) {
            offset -= FChunks[chunk]->Keys.size();
            ++chunk;
        }
        std::vector<TUndoKey>& keys = Own(chunk).Keys;
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(offset), AKey);
        ++FCount;
        if (keys.size() >= ChunkKeys) {
            TUndoRef<Chunk> half(new Chunk);
            half->Keys.assign(keys.begin() + static_cast<std::ptrdiff_t>(ChunkKeys / 2), keys.end());
            keys.resize(ChunkKeys / 2);
            FChunks.insert(FChunks.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, std::move(half));
        }
    }

    /// Removes the key at the position (nothing outside the sequence).
    void Erase(std::size_t APosition)
    {
        if (APosition >= FCount)
            return;
        std::size_t chunk = 0;
        while (APosition >= FChunks[chunk]->Keys.size()) {
            APosition -= FChunks[chunk]->Keys.size();
            ++chunk;
        }
        if (FChunks[chunk]->Keys.size() == 1) {
            FChunks.erase(FChunks.begin() + static_cast<std::ptrdiff_t>(chunk));
        } else {
            std::vector<TUndoKey>& keys = Own(chunk).Keys;
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(APosition));
        }
        --FCount;
    }

    template <class F>
    void ForEach(F&& AVisit) const
    {
        for (const TUndoRef<Chunk>& chunk : FChunks) {
            for (const TUndoKey key : chunk->Keys)
                AVisit(key);
        }
    }

    std::vector<TUndoKey> Keys() const
    {
        std::vector<TUndoKey> keys;
        keys.reserve(FCount);
        ForEach([&keys](TUndoKey AKey) { keys.push_back(AKey); });
        return keys;
    }

    /// Equal keys in equal order; chunks both sequences share are passed over whole.
    bool operator==(const TUndoKeySeq& AOther) const
    {
        if (FCount != AOther.FCount)
            return false;
        if (FChunks.size() == AOther.FChunks.size()
            && std::equal(FChunks.begin(), FChunks.end(), AOther.FChunks.begin()))
            return true;
        return Keys() == AOther.Keys();
    }

    /// The chunks this sequence holds that the other holds too. For tests.
    std::size_t ChunksSharedWith(const TUndoKeySeq& AOther) const
    {
        std::size_t shared = 0;
        for (const TUndoRef<Chunk>& chunk : FChunks)
            shared += static_cast<std::size_t>(std::count(AOther.FChunks.begin(), AOther.FChunks.end(), chunk));
        return shared;
    }
    std::size_t ChunkCount() const { return FChunks.size(); }

private:
    // The chunk, copied first when another sequence shares it.
    Chunk& Own(std::size_t AIndex)
    {
        TUndoRef<Chunk>& chunk = FChunks[AIndex];
        if (chunk->HolderCount() > 1) {
            TUndoRef<Chunk> copy(new Chunk);
            copy->Keys = chunk->Keys;
            chunk = std::move(copy);
        }
        return *chunk;
    }

    std::vector<TUndoRef<Chunk>> FChunks;
    std::size_t FCount = 0;
};

} // namespace vantrel
