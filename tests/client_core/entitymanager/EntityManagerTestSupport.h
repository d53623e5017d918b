#pragma once

#include "entitymanager/EntityManager.h"
#include "entitymanager/private/EntityStore.h"
#include "entitymanager/private/RelationChangeLog.h"
#include "entitymanager/private/RelationIndex.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace sarvik::client {

// The manager's private operations, for tests only.
class EntityManagerTestAccess
{
public:
    static void beginMassChange(EntityManager& manager) { manager.beginMassChange(); }
    static void endMassChange(EntityManager& manager) { manager.endMassChange(); }
    static int flatEntityCount(const EntityManager& manager) { return manager.store->flat().size(); }
    static const QHash<EntityManager::InMemoryBaseRelation, EntityManager::InMemoryBaseRelation>&
    relinkedRelations(const EntityManager& manager)
    {
        return manager.changeLog->relinked();
    }
    static const QSet<EntityManager::InMemoryBaseRelation>& removedRelations(const EntityManager& manager)
    {
        return manager.changeLog->removed();
    }
    // Each relation of the type as the index files it under either end, as
    // "first>second" of the ends recorded for it; "stray" for an entry under
    // an entity that is not one of them.
    static QStringList indexEntries(const EntityManager& manager, db::RelationType type)
    {
        QStringList out;
        const auto byEntity = manager.index->all().value(int(type));
        for (auto aIt = byEntity.cbegin(); aIt != byEntity.cend(); ++aIt) {
            for (auto bIt = aIt->cbegin(); bIt != aIt->cend(); ++bIt) {
                for (const auto& relation : bIt.value()) {
                    const auto ends = manager.index->ends(relation);
                    const bool matches = (ends.first == aIt.key() && ends.second == bIt.key())
                        || (ends.first == bIt.key() && ends.second == aIt.key());
                    out << (matches ? pairText(ends) : QStringLiteral("stray"));
                }
            }
        }
        out.sort();
        return out;
    }
    // The held relations of the type found by a scan of their recorded ends,
    // each listed once for either end.
    static QStringList heldRelations(const EntityManager& manager, db::RelationType type)
    {
        QStringList out;
        const auto& allEnds = manager.index->allEnds();
        for (auto it = allEnds.cbegin(); it != allEnds.cend(); ++it) {
            if (it.key()->getType() == type)
                out << pairText(it.value()) << pairText(it.value());
        }
        out.sort();
        return out;
    }
    static void mergeEntities(EntityManager& manager, db::EntityType type,
                              const std::shared_ptr<common::DataSet>& dataSet, bool complete,
                              const EntityManager::EntityUpdate& update)
    {
        manager.mergeEntities(type, dataSet, complete, update);
    }
    static void mergeRelations(EntityManager& manager, db::RelationType type, db::EntityType firstType,
                               db::EntityType secondType, const std::shared_ptr<common::DataSet>& dataSet,
                               bool firstComplete, bool secondComplete, const EntityManager::RelationUpdate& update)
    {
        manager.mergeRelations(type, firstType, secondType, dataSet, firstComplete, secondComplete, update);
    }

private:
    static QString pairText(const QPair<EntityManager::EntityPtr, EntityManager::EntityPtr>& ends)
    {
        return QStringLiteral("%1>%2").arg(ends.first->getId()).arg(ends.second->getId());
    }
};

} // namespace sarvik::client

namespace emtest {

using sarvik::client::EntityManager;
using EntityPtr = EntityManager::EntityPtr;
using Access = sarvik::client::EntityManagerTestAccess;

// Stored users and departments carry their database ids and are persistent.
std::shared_ptr<sarvik::db::User> user(int id, const QString& name = QString(), bool persistent = true);
std::shared_ptr<sarvik::db::Department> department(int id, const QString& name = QString());
std::shared_ptr<sarvik::db::DepartmentUserRelation> membership();
std::shared_ptr<EntityManager> managerWithSnapshot();
// The entities' ids, sorted.
QList<int> idsOf(const sarvik::common::DataSet::EntitySet& entities);

// The manager's own signals in the order they came, as "<signal> <id>".
class SignalLog : public QObject
{
    Q_OBJECT
public:
    explicit SignalLog(EntityManager& manager);
    QStringList events;
    // Only the signals named (e.g. "added"), in order.
    QStringList only(const QString& kind) const;
    void clear() { events.clear(); }
};

} // namespace emtest
