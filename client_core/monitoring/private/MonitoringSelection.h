#pragma once

#include "entitymanager/EntityManager.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QTableView;

namespace sarvik::common {
struct EventProjection;
}

namespace sarvik::client {
class MonitoringTableModel;
}

namespace sarvik::client::core {

// The events the operator selected in the monitoring dock's table, and the
// doors, users, terminals and controllers they name, looked up in the dock's
// entity manager. Main thread only.
class MonitoringSelection
{
public:
    // The model is asked each time: every load of the dock makes its own.
    MonitoringSelection(QTableView& table, std::function<MonitoringTableModel*()> model,
                        std::shared_ptr<EntityManager> entities);

    QList<common::EventProjection> events() const;
    QList<int> eventIds() const;
    // Selects the rows of these events again (after a refresh).
    void select(const QList<int>& eventIds);

    // Each id once, none that is not positive.
    QList<int> userIds() const;
    QList<int> doorIds() const;
    QList<int> terminalIds() const;
    std::map<int, QString> controllers() const;
    bool hasGuests() const;

    // The entities of these ids that the dock holds.
    template <typename Entity>
    QList<std::shared_ptr<Entity>> found(const QList<int>& ids) const
    {
        QList<std::shared_ptr<Entity>> entities;
        for (const int id : ids)
            if (const auto entity = entityManager->getById<Entity>(id))
                entities << entity;
        return entities;
    }

private:
    QTableView& table;
    const std::function<MonitoringTableModel*()> model;
    const std::shared_ptr<EntityManager> entityManager;
};

} // namespace sarvik::client::core
