/*
 * Finds the links that leave or enter a bar by its GUID, without searching the connection array.
 * The index is built lazily: each query first calls EnsureValid, which refills the table from the
 * source array when it is stale, while Appended and Removed patch a valid table in place. Each
 * table slot holds an outgoing and an incoming list and stores no key of its own; the key is read
 * from the slot's first link, so a slot must not stay behind empty. Links are stamped with a
 * rising order number, which lets the two lists of a bar be merged back into array order.
 */
#include "model/connectionindex.h"

#include "model/ganttbarconnections.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace vantrel {

namespace {

QString GuidText(const QUuid& guid)
{
    return guid.toString(QUuid::WithoutBraces);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TLinkList

TLinkList::TBlock* TLinkList::TBlock::Make(std::uint32_t ACapacity)
{
    // The pointers lie directly behind the header in one allocation, so the header's size must
    // keep them aligned.
    static_assert(sizeof(TBlock) % alignof(TBarConnection*) == 0);
    auto* block = static_cast<TBlock*>(::operator new(sizeof(TBlock) + ACapacity * sizeof(TBarConnection*)));
    block->Count = 0;
    block->Capacity = ACapacity;
    return block;
}

// Frees only the list's own block; the connections are not owned and stay alive.
void TLinkList::Release()
{
    if (TBlock* block = Block())
        ::operator delete(block);
    FOne = nullptr;
}

// The first link sits in FOne without an allocation. The second moves both into a block of 2,
// which then doubles: the third link makes it 4, the fifth 8.
void TLinkList::PushBack(TBarConnection* AConnection)
{
    if (!FOne) {
        FOne = AConnection;
        return;
    }
    TBlock* block = Block();
    if (!block || block->Count == block->Capacity) {
        // Views the storage about to be replaced, so the copy must come before the old block is
        // freed and before SetBlock.
        const std::span<TBarConnection* const> held = View();
        TBlock* grown = TBlock::Make(block ? block->Capacity * 2 : 2);
        std::copy(held.begin(), held.end(), grown->Items());
        grown->Count = static_cast<std::uint32_t>(held.size());
        if (block)
            ::operator delete(block);
        SetBlock(grown);
        block = grown;
    }
    block->Items()[block->Count++] = AConnection;
}

void TLinkList::Remove(const TBarConnection* AConnection)
{
    TBlock* block = Block();
    if (!block) {
        if (FOne == AConnection)
            FOne = nullptr;
        return;
    }
    TBarConnection** data = block->Items();
    TBarConnection** end = data + block->Count;
    TBarConnection** it = std::find(data, end, AConnection);
    if (it == end)
        return;
    // Closes the gap by shifting, not by swapping in the last entry, because the lists must stay
    // in array order.
    std::move(it + 1, end, it);
    // An emptied block is released at once, so that FOne is null again for an empty list. A block
    // left with one link stays a block.
    if (--block->Count == 0)
        Release();
}

// ---------------------------------------------------------------------------------------------
// TConnectionIndex

void TConnectionIndex::Stamp(TBarConnection* AConnection) const
{
    AConnection->FIndexOrder = FNextOrder++;
}

// Needs at least one link in either list. Both branches give the same GUID: the bar is the source
// of its outgoing links and the target of its incoming ones.
const QUuid& TConnectionIndex::TLinksKey::KeyOf(const TLinks& ALinks)
{
    return ALinks.Out.IsEmpty() ? ALinks.In.View().front()->BarToGUID() : ALinks.Out.View().front()->BarFromGUID();
}

void TConnectionIndex::Add(TBarConnection* AConnection) const
{
    Stamp(AConnection);
    // A free slot gets its key from the link pushed into it at once.
    FLinks.Place(AConnection->BarFromGUID()).first.Out.PushBack(AConnection);
    FLinks.Place(AConnection->BarToGUID()).first.In.PushBack(AConnection);
}

void TConnectionIndex::EnsureValid() const
{
    if (FValid)
        return;
    FLinks.Clear();
    // Restarting at 0 is fine because every link in the array is stamped anew.
    FNextOrder = 0;
    if (FSource) {
        FLinks.Reserve(FSource->size() + 1);
        for (TBarConnection* connection : *FSource)
            Add(connection);
    }
    FValid = true;
}

void TConnectionIndex::Appended(TBarConnection* AConnection)
{
    ++FChanges;
    // A stale index is rebuilt whole at the next query and picks the new entry up then.
    if (!FValid || !AConnection)
        return;
    Add(AConnection);
}

// Looks the slots up by the link's two GUIDs, so the connection must still be alive and carry the
// GUIDs it was added with. For a link from a bar to itself the second pass finds nothing left to
// remove.
void TConnectionIndex::Removed(const TBarConnection* AConnection)
{
    ++FChanges;
    if (!FValid || !AConnection)
        return;
    for (const QUuid& guid : {AConnection->BarFromGUID(), AConnection->BarToGUID()}) {
        TLinks* links = FLinks.Find(guid);
        if (!links)
            continue;
        links->Out.Remove(AConnection);
        links->In.Remove(AConnection);
        if (links->Out.IsEmpty() && links->In.IsEmpty())
            FLinks.Erase(links);
    }
}

// The span points into the index and holds only until the next change or rebuild.
TConnectionSpan TConnectionIndex::Outgoing(const QUuid& AGUID) const
{
    EnsureValid();
    const TLinks* links = FLinks.Find(AGUID);
    return links ? links->Out.View() : TConnectionSpan();
}

TConnectionSpan TConnectionIndex::Incoming(const QUuid& AGUID) const
{
    EnsureValid();
    const TLinks* links = FLinks.Find(AGUID);
    return links ? links->In.View() : TConnectionSpan();
}

std::pair<TConnectionSpan, TConnectionSpan> TConnectionIndex::Both(const QUuid& AGUID) const
{
    EnsureValid();
    const TLinks* links = FLinks.Find(AGUID);
    return links ? std::pair(links->Out.View(), links->In.View()) : std::pair(TConnectionSpan(), TConnectionSpan());
}

bool TConnectionIndex::Contains(const QUuid& AFrom, const QUuid& ATo) const
{
    const TConnectionSpan outgoing = Outgoing(AFrom);
    return std::any_of(outgoing.begin(), outgoing.end(), [&](const TBarConnection* c) { return c->BarToGUID() == ATo; });
}

std::vector<TBarConnection*> TConnectionIndex::Touching(const QUuid& AGUID) const
{
    const TConnectionSpan outgoing = Outgoing(AGUID);
    // The first query has already made the index valid, so this one rebuilds nothing and the
    // outgoing span survives.
    const TConnectionSpan incoming = Incoming(AGUID);
    std::vector<TBarConnection*> result;
    result.reserve(outgoing.size() + incoming.size());
    // Both lists are in array order; a link from the bar to itself is in both.
    std::merge(outgoing.begin(), outgoing.end(), incoming.begin(), incoming.end(), std::back_inserter(result),
               [](const TBarConnection* a, const TBarConnection* b) { return a->FIndexOrder < b->FIndexOrder; });
    // A self-link has one order number and so ends up beside itself: outgoing 2, 5 and incoming 3,
    // 5 merge to 2, 3, 5, 5 and leave 2, 3, 5.
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

bool TConnectionIndex::CheckConsistency(QString* AMessage) const
{
    const auto fail = [AMessage](const QString& text) {
        if (AMessage)
            *AMessage = text;
        return false;
    };
    // A stale index counts as consistent, since the next query rebuilds it before reading.
    if (!FValid)
        return true;
    const std::vector<TBarConnection*> none;
    const std::vector<TBarConnection*>& source = FSource ? *FSource : none;

    // Expected lists, rebuilt from the array, compared with what the index holds.
    using TExpected = std::map<QUuid, std::vector<TBarConnection*>>;
    TExpected outgoing;
    TExpected incoming;
    for (TBarConnection* connection : source) {
        outgoing[connection->BarFromGUID()].push_back(connection);
        incoming[connection->BarToGUID()].push_back(connection);
    }
    const auto compare = [&](const TExpected& expected, bool out, const char* side) {
        for (const auto& [guid, list] : expected) {
            const TLinks* held = FLinks.Find(guid);
            const TConnectionSpan view = held ? (out ? held->Out.View() : held->In.View()) : TConnectionSpan();
            // Order counts too: the same links in another sequence fail.
            if (!std::equal(view.begin(), view.end(), list.begin(), list.end()))
                return fail(QStringLiteral("%1 links of %2 differ from the connection array")
                                .arg(QLatin1String(side), GuidText(guid)));
        }
        bool stray = false;
        QUuid strayGuid;
        FLinks.ForEach([&](const TLinks& links) {
            const TLinkList& list = out ? links.Out : links.In;
            const QUuid& guid = TLinksKey::KeyOf(links);
            // A slot whose list on this side is empty is no stray; a bar with only outgoing links
            // is rightly absent from the incoming map.
            if (!stray && !list.IsEmpty() && expected.find(guid) == expected.end()) {
                stray = true;
                strayGuid = guid;
            }
        });
        if (stray)
            return fail(QStringLiteral("%1 links of %2 name connections the array does not hold")
                            .arg(QLatin1String(side), GuidText(strayGuid)));
        return true;
    };
    return compare(outgoing, true, "outgoing") && compare(incoming, false, "incoming");
}

} // namespace vantrel
