#include "monitoring/private/MonitoringSelection.h"

#include "models/MonitoringTableModel.h"

#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/db/User.h"

#include <QItemSelectionModel>
#include <QSet>
#include <QTableView>

namespace sarvik::client::core {

namespace {

QList<int> uniquePositive(const QList<common::EventProjection>& events,
                          std::optional<int> common::EventProjection::*field)
{
    QSet<int> ids;
    for (const auto& event : events)
        if ((event.*field).value_or(0) > 0)
            ids.insert(*(event.*field));
    return ids.values();
}

} // namespace

MonitoringSelection::MonitoringSelection(QTableView& table, std::function<MonitoringTableModel*()> model,
                                         std::shared_ptr<EntityManager> entities)
    : table(table), model(std::move(model)), entityManager(std::move(entities))
{
}

QList<common::EventProjection> MonitoringSelection::events() const
{
    QList<common::EventProjection> events;
    for (const QModelIndex& index : table.selectionModel()->selectedRows())
        events << model()->eventProjectionData(index);
    return events;
}

QList<int> MonitoringSelection::eventIds() const
{
    QList<int> ids;
    for (const auto& event : events())
        ids << event.eventId;
    return ids;
}

void MonitoringSelection::select(const QList<int>& eventIds)
{
    if (eventIds.isEmpty())
        return;
    MonitoringTableModel* rows = model();
    QItemSelectionModel* selection = table.selectionModel();
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (!eventIds.contains(rows->eventProjectionData(rows->index(row, 0)).eventId))
            continue;
        for (int column = 0; column < rows->columnCount(); ++column)
            selection->select(rows->index(row, column), QItemSelectionModel::Select);
    }
}

QList<int> MonitoringSelection::userIds() const
{
    return uniquePositive(events(), &common::EventProjection::userId);
}

QList<int> MonitoringSelection::doorIds() const
{
    return uniquePositive(events(), &common::EventProjection::doorId);
}

QList<int> MonitoringSelection::terminalIds() const
{
    return uniquePositive(events(), &common::EventProjection::terminalId);
}

std::map<int, QString> MonitoringSelection::controllers() const
{
    std::map<int, QString> controllers;
    for (const auto& event : events())
        if (event.controllerId.value_or(0) > 0)
            controllers.emplace(*event.controllerId, event.controllerName.value_or(QString()));
    return controllers;
}

bool MonitoringSelection::hasGuests() const
{
    for (const int id : userIds()) {
        const auto user = entityManager->getById<db::User>(id);
        if (user && user->getIsGuest())
            return true;
    }
    return false;
}

} // namespace sarvik::client::core
