/*
 * Gathers the ids a save is about to change and asks the lock store whether other sessions hold
 * write locks on them. Updates, removals and field changes are merged per type first, so an id
 * named by several of them is asked about once.
 */
#include "sarvik/backend/store/persist/private/LockedEntityCheck.h"

#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/db/Entity.h"

namespace sarvik::backend {

void LockedEntityCheck::require() const
{
    const auto caller = InvocationContext::caller();
    if (!caller || caller->token.isEmpty())
        return;
    QMap<db::EntityType, QSet<int>> changed;
    for (const QList<PersistRun::Item>* items : {&_run.updates, &_run.removals}) {
        for (const PersistRun::Item& item : *items)
            changed[item.entity->getType()].insert(item.entity->getId());
    }
    for (const PersistRun::FieldChange& change : _run.fieldChanges) {
        for (auto it = change.values.keyBegin(); it != change.values.keyEnd(); ++it)
            changed[change.type].insert(*it);
    }
    if (changed.isEmpty())
        return;
    const StoreParts& parts = _run.parts;
    ResourceLockStore locks(parts.connections, parts.transactions, parts.now);
    QStringList holders;
    // Holders are collected over all types before refusing, so that one exception can name them
    // all.
    for (auto it = changed.begin(); it != changed.end(); ++it)
        holders += locks.otherWriters(it.key(), it.value(), caller->token);
    ResourceLockStore::refuseFor(holders);
}

} // namespace sarvik::backend
