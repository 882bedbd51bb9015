// The indexes kept over every bar and every link: the one-word link lists, the table whose
// entries carry their own key, and the connection index built from both.

#include "model/connectionindex.h"
#include "model/ganttbarconnections.h"
#include "model/guidtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vantrel;

namespace {

std::vector<TBarConnection*> Listed(const TLinkList& AList)
{
    const auto view = AList.View();
    return {view.begin(), view.end()};
}

/// Connections without control between the given GUIDs.
struct Links {
    std::vector<std::unique_ptr<TBarConnection>> owned;
    std::vector<TBarConnection*> array;

    TBarConnection* Add(const QUuid& AFrom, const QUuid& ATo)
    {
        owned.push_back(std::make_unique<TBarConnection>(nullptr, nullptr, nullptr, bcFinishToStart));
        owned.back()->SetBarFromGUID(AFrom);
        owned.back()->SetBarToGUID(ATo);
        array.push_back(owned.back().get());
        return array.back();
    }
};

QUuid Guid(int ANumber)
{
    return QUuid(static_cast<uint>(ANumber), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

/// An entry that names its own key, as a bar does.
struct Keyed {
    QUuid Key;
    int Value = 0;
};
struct KeyedTraits {
    static const QUuid& KeyOf(Keyed* const& AEntry) { return AEntry->Key; }
    static bool IsUsed(Keyed* const& AEntry) { return AEntry != nullptr; }
};
/// Every key at the last slot, so that every entry collides, erasures must shift and the run
/// wraps around the end of the slots.
struct OneHome {
    std::uint64_t operator()(const QUuid&) const { return ~std::uint64_t{0}; }
};

} // namespace

TEST(LinkList, HoldsOneInPlaceAndMoreInABlockInOrder)
{
    Links links;
    TBarConnection* a = links.Add(Guid(1), Guid(2));
    TBarConnection* b = links.Add(Guid(1), Guid(3));
    TBarConnection* c = links.Add(Guid(1), Guid(4));
    TLinkList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.View().empty());
    list.PushBack(a);
    EXPECT_EQ(Listed(list), (std::vector{a}));
    list.PushBack(b);
    list.PushBack(c);
    EXPECT_EQ(Listed(list), (std::vector{a, b, c}));
    list.Remove(b);
    EXPECT_EQ(Listed(list), (std::vector{a, c}));
    list.Remove(b); // not held: nothing happens
    EXPECT_EQ(Listed(list), (std::vector{a, c}));

    TLinkList moved(std::move(list));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(Listed(moved), (std::vector{a, c}));
    moved.Remove(a);
    moved.Remove(c);
    EXPECT_TRUE(moved.IsEmpty());
    moved.PushBack(b);
    EXPECT_EQ(Listed(moved), (std::vector{b}));
    list = std::move(moved);
    EXPECT_EQ(Listed(list), (std::vector{b}));
    list.Remove(b);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(SelfKeyedTable, FindsInsertsAndErasesAcrossCollisions)
{
    std::vector<Keyed> entries(40);
    for (int i = 0; i < 40; ++i)
        entries[i] = {Guid(i + 1), i};
    TSelfKeyedTable<Keyed*, KeyedTraits, OneHome> table;
    for (Keyed& entry : entries)
        EXPECT_TRUE(table.Insert(&entry).second);
    EXPECT_EQ(table.Size(), 40u);
    Keyed twin{Guid(5), 99};
    const auto [held, inserted] = table.Insert(&twin);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(held, &entries[4]) << "the first entry of a key stays";

    // Erasing from the middle of the one long probe run keeps every other entry reachable,
    // also across the end of the slot array.
    for (int i = 0; i < 40; i += 3)
        table.Erase(table.Find(entries[i].Key));
    for (int i = 0; i < 40; ++i) {
        Keyed* const* found = table.Find(entries[i].Key);
        if (i % 3 == 0)
            EXPECT_EQ(found, nullptr) << i;
        else
            ASSERT_TRUE(found && *found == &entries[i]) << i;
    }
    int visited = 0;
    table.ForEach([&](Keyed* const&) { ++visited; });
    EXPECT_EQ(visited, static_cast<int>(table.Size()));
}

TEST(SelfKeyedTable, AnEntryWhoseKeyChangedIsFoundOnItsOldPath)
{
    Keyed a{Guid(1), 1};
    Keyed b{Guid(2), 2};
    TSelfKeyedTable<Keyed*, KeyedTraits> table;
    table.Insert(&a);
    table.Insert(&b);
    const QUuid old = a.Key;
    a.Key = Guid(3);
    Keyed** held = table.FindOnPath(old, [&](Keyed* AEntry) { return AEntry == &a; });
    ASSERT_NE(held, nullptr);
    table.Erase(held);
    table.Insert(&a);
    EXPECT_EQ(table.Find(old), nullptr);
    ASSERT_NE(table.Find(Guid(3)), nullptr);
    EXPECT_EQ(*table.Find(Guid(3)), &a);
    EXPECT_EQ(*table.Find(Guid(2)), &b);

    table.Clear();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.Find(Guid(2)), nullptr);
}

TEST(ConnectionIndex, FollowsAppendsAndRemovalsInArrayOrder)
{
    Links links;
    TConnectionIndex index(&links.array);
    // A chain 1 -> 2 -> 3, a fan 1 -> 4 and 1 -> 5, a self link on 6.
    TBarConnection* c12 = links.Add(Guid(1), Guid(2));
    TBarConnection* c23 = links.Add(Guid(2), Guid(3));
    TBarConnection* c14 = links.Add(Guid(1), Guid(4));
    TBarConnection* c15 = links.Add(Guid(1), Guid(5));
    TBarConnection* c66 = links.Add(Guid(6), Guid(6));
    EXPECT_EQ(std::vector(index.Outgoing(Guid(1)).begin(), index.Outgoing(Guid(1)).end()), (std::vector{c12, c14, c15}));
    EXPECT_EQ(std::vector(index.Incoming(Guid(2)).begin(), index.Incoming(Guid(2)).end()), (std::vector{c12}));
    EXPECT_EQ(index.Touching(Guid(2)), (std::vector{c12, c23}));
    EXPECT_EQ(index.Touching(Guid(6)), (std::vector{c66}));
    EXPECT_TRUE(index.Contains(Guid(2), Guid(3)));
    EXPECT_FALSE(index.Contains(Guid(3), Guid(2)));
    EXPECT_TRUE(index.Outgoing(Guid(9)).empty());

    for (int i = 0; i < 200; ++i)
        index.Appended(links.Add(Guid(100 + i), Guid(101 + i)));
    QString message;
    EXPECT_TRUE(index.CheckConsistency(&message)) << message.toStdString();

    // Take the links out one by one, as the controller does, and check the index each time.
    while (!links.array.empty()) {
        TBarConnection* gone = links.array[links.array.size() / 2];
        links.array.erase(links.array.begin() + static_cast<std::ptrdiff_t>(links.array.size() / 2));
        index.Removed(gone);
        ASSERT_TRUE(index.CheckConsistency(&message)) << message.toStdString();
    }
    EXPECT_TRUE(index.Outgoing(Guid(1)).empty());
    EXPECT_TRUE(index.Touching(Guid(6)).empty());
}
