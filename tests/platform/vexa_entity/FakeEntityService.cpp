/*
 * Implements the relation part of the fake service. The four changing operations append a Call to
 * the log and touch nothing else, while the queries read the pairs a test has put in the related
 * table. Because the two sides are separate, a recorded link does not show up in a later query.
 */
#include "FakeEntityService.h"

#include "sarvik/db/Entity.h"
#include "sarvik/db/Relation.h"

using namespace sarvik;

void FakeEntityService::linkRelation(db::HandleType h, EntityPtr owner, EntityPtr other, RelationPtr relation)
{
    calls << Call{QStringLiteral("link"), int(h), owner, other, relation};
}

void FakeEntityService::unlinkRelation(db::HandleType h, EntityPtr owner, EntityPtr other, RelationPtr relation, bool,
                                       bool, QDateTime)
{
    // The two flags and the date are not recorded, so a test cannot tell from the log which values
    // were passed.
    calls << Call{QStringLiteral("unlink"), int(h), owner, other, relation};
}

void FakeEntityService::relinkRelation(db::HandleType h, EntityPtr owner, EntityPtr, EntityPtr newOther, RelationPtr,
                                       RelationPtr newRelation)
{
    // Only the new end and the new relation are kept. The old ones are dropped, so the entry has
    // the same shape as a link entry.
    calls << Call{QStringLiteral("relink"), int(h), owner, newOther, newRelation};
}

void FakeEntityService::clearRelation(db::HandleType h, EntityPtr owner)
{
    calls << Call{QStringLiteral("clear"), int(h), owner, nullptr, nullptr};
}

FakeEntityService::EntityRelationList FakeEntityService::getManyRelation(db::HandleType h, EntityPtr owner,
                                                                         common::Predicate predicate,
                                                                         common::RelationQueryMethod,
                                                                         common::EntityQueryMethod)
{
    EntityRelationList out;
    // value() gives an empty list for an unknown handle and does not add the key, so a query
    // leaves the table as it was.
    for (const auto& pair : related.value(int(h))) {
        // Pairs hold the entity first and the relation second, but the predicate takes the owner,
        // then the relation, then the entity. Both query methods are ignored, so ended relations
        // are returned too.
        if (predicate.isSatisfiedBy(owner, pair.second, pair.first))
            out << pair;
    }
    return out;
}

FakeEntityService::EntityRelationPair FakeEntityService::getOneRelation(db::HandleType h, EntityPtr owner,
                                                                        common::Predicate predicate,
                                                                        common::RelationQueryMethod rqm,
                                                                        common::EntityQueryMethod eqm)
{
    const auto all = getManyRelation(h, owner, predicate, rqm, eqm);
    // No match gives a default pair instead of an error.
    return all.isEmpty() ? EntityRelationPair() : all.first();
}

int FakeEntityService::getRelationCount(db::HandleType h, EntityPtr owner, common::Predicate predicate,
                                        common::RelationQueryMethod rqm, common::EntityQueryMethod eqm)
{
    return getManyRelation(h, owner, predicate, rqm, eqm).size();
}

FakeEntityService::EntityRelationList
FakeEntityService::getAllRelation(db::HandleType h, EntityPtr, common::RelationQueryMethod, common::EntityQueryMethod)
{
    return related.value(int(h));
}

FakeEntityService::EntityRelationPair FakeEntityService::getMostRecentRelation(db::HandleType h, EntityPtr)
{
    const auto all = related.value(int(h));
    // The last pair in the list counts as the most recent and no dates are compared, so a test
    // must append pairs from oldest to newest.
    return all.isEmpty() ? EntityRelationPair() : all.last();
}
