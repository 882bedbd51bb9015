#include "model/connectionindex.h"

#include "model/ganttbarconnections.h"

#include <algorithm>
#include <iterator>

namespace vantrel {

namespace {

const std::vector<TBarConnection*> kNoLinks;

QString GuidText(const QUuid& guid)
{
    return guid.toString(QUuid::WithoutBraces);
}

} // namespace

void TConnectionIndex::Add(TLinkMap& AMap, const QUuid& AGUID, TBarConnection* AConnection)
{
    AMap[AGUID].push_back(AConnection);
}

void TConnectionIndex::Remove(TLinkMap& AMap, const QUuid& AGUID, const TBarConnection* AConnection)
{
    const auto it = AMap.find(AGUID);
    if (it == AMap.end())
        return;
    auto& list = it->second;
    const auto entry = std::find(list.begin(), list.end(), AConnection);
    if (entry != list.end())
        list.erase(entry);
    if (list.empty())
        AMap.erase(it);
}

void TConnectionIndex::Stamp(TBarConnection* AConnection) const
{
    AConnection->FIndexOrder = FNextOrder++;
}

void TConnectionIndex::EnsureValid() const
{
    if (FValid)
        return;
    FOutgoing.clear();
    FIncoming.clear();
    FNextOrder = 0;
    if (FSource) {
        for (TBarConnection* connection : *FSource) {
            Stamp(connection);
            Add(FOutgoing, connection->BarFromGUID(), connection);
            Add(FIncoming, connection->BarToGUID(), connection);
        }
    }
    FValid = true;
}

void TConnectionIndex::Appended(TBarConnection* AConnection)
{
    // A stale index is rebuilt whole at the next query and picks the new entry up then.
    if (!FValid || !AConnection)
        return;
    Stamp(AConnection);
    Add(FOutgoing, AConnection->BarFromGUID(), AConnection);
    Add(FIncoming, AConnection->BarToGUID(), AConnection);
}

void TConnectionIndex::Removed(const TBarConnection* AConnection)
{
    if (!FValid || !AConnection)
        return;
    Remove(FOutgoing, AConnection->BarFromGUID(), AConnection);
    Remove(FIncoming, AConnection->BarToGUID(), AConnection);
}

std::vector<TBarConnection*> TConnectionIndex::Touching(const QUuid& AGUID) const
{
    const auto& outgoing = Outgoing(AGUID);
    const auto& incoming = Incoming(AGUID);
    std::vector<TBarConnection*> result;
    result.reserve(outgoing.size() + incoming.size());
    // Both lists are in array order; a link from the bar to itself is in both.
    std::merge(outgoing.begin(), outgoing.end(), incoming.begin(), incoming.end(), std::back_inserter(result),
               [](const TBarConnection* a, const TBarConnection* b) { return a->FIndexOrder < b->FIndexOrder; });
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

void TConnectionIndex::SortInArrayOrder(std::vector<TBarConnection*>& AConnections, bool AReverse) const
{
    EnsureValid();
    std::sort(AConnections.begin(), AConnections.end(), [AReverse](const TBarConnection* a, const TBarConnection* b) {
        return AReverse ? a->FIndexOrder > b->FIndexOrder : a->FIndexOrder < b->FIndexOrder;
    });
}

const std::vector<TBarConnection*>& TConnectionIndex::Outgoing(const QUuid& AGUID) const
{
    EnsureValid();
    const auto it = FOutgoing.find(AGUID);
    return it == FOutgoing.end() ? kNoLinks : it->second;
}

const std::vector<TBarConnection*>& TConnectionIndex::Incoming(const QUuid& AGUID) const
{
    EnsureValid();
    const auto it = FIncoming.find(AGUID);
    return it == FIncoming.end() ? kNoLinks : it->second;
}

bool TConnectionIndex::Contains(const QUuid& AFrom, const QUuid& ATo) const
{
    const auto& outgoing = Outgoing(AFrom);
    return std::any_of(outgoing.begin(), outgoing.end(), [&](const TBarConnection* c) { return c->BarToGUID() == ATo; });
}

bool TConnectionIndex::CheckConsistency(QString* AMessage) const
{
    const auto fail = [AMessage](const QString& text) {
        if (AMessage)
            *AMessage = text;
        return false;
    };
    if (!FValid)
        return true;
    const std::vector<TBarConnection*> none;
    const std::vector<TBarConnection*>& source = FSource ? *FSource : none;

    // Expected lists, rebuilt from the array, compared with what the index holds.
    TLinkMap outgoing;
    TLinkMap incoming;
    for (TBarConnection* connection : source) {
        Add(outgoing, connection->BarFromGUID(), connection);
        Add(incoming, connection->BarToGUID(), connection);
    }
    const auto compare = [&](const TLinkMap& expected, const TLinkMap& held, const char* side) {
        for (const auto& [guid, list] : expected) {
            const auto it = held.find(guid);
            if (it == held.end() || it->second != list)
                return fail(QStringLiteral("%1 links of %2 differ from the connection array")
                                .arg(QLatin1String(side), GuidText(guid)));
        }
        for (const auto& [guid, list] : held) {
            if (!list.empty() && expected.find(guid) == expected.end())
                return fail(QStringLiteral("%1 links of %2 name connections the array does not hold")
                                .arg(QLatin1String(side), GuidText(guid)));
        }
        return true;
    };
    return compare(outgoing, FOutgoing, "outgoing") && compare(incoming, FIncoming, "incoming");
}

} // namespace vantrel
