/*
 * Builds the entities and managers that the entity manager tests start from, and turns what a
 * manager does into lists that can be compared. Users and departments come out clean and with a
 * chosen id, so whatever is dirty later was changed by the test. A SignalLog connects to a manager
 * and appends a text per signal, so it has to exist before the action it is to record.
 */
#include "EntityManagerTestSupport.h"

#include <algorithm>

namespace emtest {

using namespace sarvik;

std::shared_ptr<db::User> user(int id, const QString& name, bool persistent)
{
    auto entity = std::make_shared<db::User>(persistent, nullptr, id);
    entity->setDisplayName(name.isEmpty() ? QStringLiteral("User %1").arg(id) : name);
    // Setting the name leaves the entity dirty, and without this it would show up among the
    // updated ones.
    entity->clearDirty();
    return entity;
}

std::shared_ptr<db::Department> department(int id, const QString& name)
{
    auto entity = std::make_shared<db::Department>(true, nullptr, id);
    entity->setName(name.isEmpty() ? QStringLiteral("Department %1").arg(id) : name);
    entity->clearDirty();
    return entity;
}

std::shared_ptr<db::DepartmentUserRelation> membership()
{
    return std::make_shared<db::DepartmentUserRelation>();
}

std::shared_ptr<EntityManager> managerWithSnapshot()
{
    // The inner manager is the one snapshotRelations() fills and changes are compared with.
    return std::make_shared<EntityManager>(std::make_shared<EntityManager>());
}

QList<int> idsOf(const sarvik::common::DataSet::EntitySet& entities)
{
    QList<int> ids;
    for (const auto& entity : entities)
        ids << entity->getId();
    std::sort(ids.begin(), ids.end());
    return ids;
}

SignalLog::SignalLog(EntityManager& manager)
{
    // Makes a slot for one kind of signal. A null entity is logged with id 0, as when an unknown
    // id is about to be persisted.
    const auto note = [this](const char* kind) {
        return [this, kind](const EntityPtr& entity) {
            events << QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(entity ? entity->getId() : 0);
        };
    };
    connect(&manager, &EntityManager::massChangeStart, this, [this] { events << QStringLiteral("start"); });
    connect(&manager, &EntityManager::massChangeEnd, this, [this] { events << QStringLiteral("end"); });
    connect(&manager, &EntityManager::entityAdded, this, note("added"));
    connect(&manager, &EntityManager::entityUpdated, this, note("updated"));
    connect(&manager, &EntityManager::entityAboutToBeRemoved, this, note("removing"));
    connect(&manager, &EntityManager::entityRemoved, this, note("removed"));
    connect(&manager, &EntityManager::entityRelationsChanged, this, note("relations"));
    connect(&manager, &EntityManager::entityAboutToBePersisted, this, note("persisting"));
    connect(&manager, &EntityManager::entityPersisted, this, [this](const EntityPtr& entity, int oldId) {
        events << QStringLiteral("persisted %1 from %2").arg(entity->getId()).arg(oldId);
    });
}

QStringList SignalLog::only(const QString& kind) const
{
    QStringList out;
    for (const QString& event : events) {
        // The exact match finds "start" and "end", which carry no id. The blank keeps "add" from
        // matching "added 5".
        if (event == kind || event.startsWith(kind + QLatin1Char(' ')))
            out << event;
    }
    return out;
}

} // namespace emtest
