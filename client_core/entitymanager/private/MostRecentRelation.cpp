/*
 * Finds the pair in one pass, keeping the best pair so far together with the end of its validity.
 * A pair with a historic side goes to consider or considerBoth, and an open one from there to
 * takeLive, which sets latestEnd to null; from then on ended pairs are passed over and a second
 * open pair throws. The state is not reset between calls, so one object serves one pick.
 */
#include "entitymanager/private/MostRecentRelation.h"

#include "sarvik/db/IHistoric.h"

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

namespace {

// The end of an entity's or a relation's validity; null for a plain type.
template <typename T>
QDateTime endOf(const std::shared_ptr<T>& object)
{
    const auto* historic = dynamic_cast<const db::IHistoric*>(object.get());
    return historic ? historic->getHistoricValidTo() : QDateTime();
}

} // namespace

MostRecentRelation::Pair MostRecentRelation::pick()
{
    for (const auto& pair : pairs) {
        const bool relatedHistoric = dynamic_cast<const db::IHistoric*>(pair.first.get()) != nullptr;
        const bool relationHistoric = dynamic_cast<const db::IHistoric*>(pair.second.get()) != nullptr;
        if (!relatedHistoric && !relationHistoric) {
            // A pair without any history cannot end, so it is accepted only when it stands alone.
            if (pairs.size() > 1)
                tooManyLive();
            return pair;
        }
        if (relatedHistoric && relationHistoric)
            considerBoth(pair, endOf(pair.first), endOf(pair.second));
        else
            consider(pair, relatedHistoric ? endOf(pair.first) : endOf(pair.second));
    }
    // An empty list skips the loop and gives the default-constructed pair.
    return best;
}

void MostRecentRelation::tooManyLive()
{
    throw std::runtime_error("EntityManager: getMostRecentRelation has more then one live relation!");
}

void MostRecentRelation::takeLive(const Pair& pair)
{
    if (liveTaken)
        tooManyLive();
    best = pair;
    latestEnd = QDateTime();
    liveTaken = true;
}

void MostRecentRelation::considerBoth(const Pair& pair, const QDateTime& relatedEnd, const QDateTime& relationEnd)
{
    if (!relatedEnd.isValid() && !relationEnd.isValid())
        return takeLive(pair);
    // A pair lasts until the earlier of its two ends: with latestEnd in 2020, ends in 2021 and
    // 2023 win and latestEnd becomes 2021, while ends in 2019 and 2023 lose.
    if (latestEnd.isNull() || !openOrLater(relatedEnd, latestEnd) || !openOrLater(relationEnd, latestEnd))
        return;
    best = pair;
    if (!relatedEnd.isValid())
        latestEnd = relationEnd;
    else if (!relationEnd.isValid())
        latestEnd = relatedEnd;
    else
        latestEnd = std::min(relatedEnd, relationEnd);
}

void MostRecentRelation::consider(const Pair& pair, const QDateTime& end)
{
    if (!end.isValid())
        return takeLive(pair);
    // Strictly later, so of two pairs with the same end the one met first stays.
    if (!latestEnd.isNull() && end > latestEnd) {
        best = pair;
        latestEnd = end;
    }
}

} // namespace sarvik::client
