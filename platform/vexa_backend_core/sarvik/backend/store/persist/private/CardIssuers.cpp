/*
 * Adds to a running save the relation changes that tie each handed-out card to the calling
 * operator. It collects card ids from the pending inserts and moves, finds the operator by user
 * name, ends the cards' current issuer links and queues new ones. Nothing is written here: the
 * run's relation lists carry the result, so this must come before they are written.
 */
#include "sarvik/backend/store/persist/private/CardIssuers.h"

#include "sarvik/backend/store/persist/private/PersistRun.h"
#include "sarvik/backend/store/sql/EntityReader.h"
#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/CardIssuerRelation.h"
#include "sarvik/db/Relation.h"

#include <QSet>

namespace sarvik::backend {

using common::RelationWithKeys;

namespace {

bool isHandOut(const RelationWithKeys& record)
{
    return record.relation && record.relation->getType() == db::RelationType::CardUserRelation;
}

// A move hands the card out only when it changes the holder.
bool isHolderMove(const RelationWithKeys& record)
{
    // A move without an old relation counts as a change of holder. Card 7 going from user 3 to
    // user 4 passes, while a move that keeps both ids does not.
    const RelationWithKeys* old = record.getOldRelation();
    return isHandOut(record) && (!old || old->firstId != record.firstId || old->secondId != record.secondId);
}

} // namespace

void CardIssuers::addIssuerLinks()
{
    QList<int> cards; // stored or temporary ids, as the save names them
    for (const auto& record : qAsConst(_run.relationInserts)) {
        if (isHandOut(record) && !cards.contains(record.secondId))
            cards << record.secondId;
    }
    for (const auto& record : qAsConst(_run.relationMoves)) {
        if (isHolderMove(record) && !cards.contains(record.secondId))
            cards << record.secondId;
    }
    if (cards.isEmpty())
        return;
    const auto userName = _run.parts.callerName();
    if (!userName)
        return;
    const auto issuer =
        _run.parts.reader.getOne(db::EntityType::Administrator,
                                 common::Predicate(common::Predicate::Equal, db::Administrator::Username, *userName),
                                 common::EntityQueryMethod::All);
    if (!issuer)
        return;

    // Only positive ids can have issuer links in the database; cards new in this save still carry
    // temporary ones.
    QList<int> stored;
    for (const int card : qAsConst(cards)) {
        if (card > 0)
            stored << card;
    }
    if (!stored.isEmpty()) {
        const auto current =
            _run.parts.reader.getRelationsOf(db::CardIssuerRelation::IssuerHandle, stored,
                                             common::RelationQueryMethod::Current, common::EntityQueryMethod::All);
        for (auto it = current.cbegin(); it != current.cend(); ++it) {
            for (const auto& [admin, relation] : it.value()) {
                if (admin && relation)
                    _run.relationRemovals << RelationWithKeys(relation, it.key(), admin->getId());
            }
        }
    }
    // The card is the first end here, but the second end of a CardUserRelation.
    for (const int card : qAsConst(cards))
        _run.relationInserts << RelationWithKeys(std::make_shared<db::CardIssuerRelation>(), card, issuer->getId());
}

} // namespace sarvik::backend
