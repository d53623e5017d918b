/*
 * Turns one batch of moved records into an unlink batch and a link batch, the old sides coming
 * from oldRecordOf and the new ones from each record's own ids.
 */
#include "sarvik/backend/records/RelationMoves.h"

#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/Relation.h"

namespace sarvik::backend {

using common::RelationWithKeys;

RelationWithKeys oldRecordOf(const RelationWithKeys& moved, db::RelationType type)
{
    RelationWithKeys old = moved.getOldRelation() ? *moved.getOldRelation() : RelationWithKeys();
    if (!old.relation)
        old.relation = db::createRelation(type);
    return old;
}

QList<QPair<int, QList<RelationWithKeys>>> asLinks(int kind, db::RelationType type,
                                                   const QList<RelationWithKeys>& relations, int wanted)
{
    if (kind != EntitySignalHub::Moved)
        return {{kind, relations}};
    QList<RelationWithKeys> olds;
    QList<RelationWithKeys> news;
    for (const auto& record : relations) {
        olds << oldRecordOf(record, type);
        // Only the relation and its two ids are passed on; the old relation is left behind.
        news << RelationWithKeys(record.relation, record.firstId, record.secondId);
    }
    QList<QPair<int, QList<RelationWithKeys>>> out;
    // wanted is a bit mask: with both bits set the unlinks come before the links, with neither the
    // result is empty.
    if (wanted & EntitySignalHub::Unlinked)
        out << qMakePair(int(EntitySignalHub::Unlinked), olds);
    if (wanted & EntitySignalHub::Linked)
        out << qMakePair(int(EntitySignalHub::Linked), news);
    return out;
}

} // namespace sarvik::backend
