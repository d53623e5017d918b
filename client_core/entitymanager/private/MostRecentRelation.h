#pragma once

#include "sarvik/common/IEntityService.h"

#include <QDateTime>

namespace sarvik::client {

// The pair whose validity ended last wins; an open pair beats every ended
// one, and two open pairs (or two pairs of a plain relation type) are an error.
class MostRecentRelation
{
public:
    using Pair = common::IEntityService::EntityRelationPair;
    using Pairs = common::IEntityService::EntityRelationList;

    explicit MostRecentRelation(const Pairs& pairs) : pairs(pairs) {}

    Pair pick();

private:
    [[noreturn]] static void tooManyLive();
    static bool openOrLater(const QDateTime& end, const QDateTime& than) { return !end.isValid() || end > than; }
    void takeLive(const Pair& pair);
    void considerBoth(const Pair& pair, const QDateTime& relatedEnd, const QDateTime& relationEnd);
    void consider(const Pair& pair, const QDateTime& end);

    const Pairs& pairs;
    Pair best;
    QDateTime latestEnd{QDate(-1, 1, 1), QTime(0, 0)};
    bool liveTaken = false;
};

} // namespace sarvik::client
