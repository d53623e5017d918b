#pragma once

#include "models/EntityModelColumn.h"

#include "sarvik/db/EntityType.h"

#include <QDate>
#include <QList>
#include <QMap>

namespace sarvik::db {
class User;
class UserCalendarEntryAbstract;
class WorktimeShift;
} // namespace sarvik::db

namespace sarvik::client {
class EntityManager;
}

namespace sarvik::client::core {

// For an existing calendar entry: what a planned assignment puts on its day,
// or "Delete" when the plan removes the entry.
class PORVANE_CLIENT_CORE_EXPORT TargetAssignmentTypeColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    // Per user (by object) and day, the entries the plan creates: entity type
    // to the day-off type's or shift's id (0 for the other kinds).
    using NewEntries = QMap<std::shared_ptr<db::User>, QMap<QDate, QMap<db::EntityType, int>>>;
    using Deletions = QList<std::shared_ptr<db::UserCalendarEntryAbstract>>;

    TargetAssignmentTypeColumn(const QString& header, std::shared_ptr<EntityManager> entityManager,
                               const NewEntries& newEntries, const Deletions& deletions, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
    bool isSortable() const override;

private:
    std::shared_ptr<db::Entity> findById(db::EntityType type, int id) const;
    std::shared_ptr<db::WorktimeShift> findShift(int id) const;
    bool isDeleted(const std::shared_ptr<db::Entity>& entry) const;

    NewEntries newEntries;
    Deletions deletions;
    std::shared_ptr<EntityManager> entityManager;
};

} // namespace sarvik::client::core
