#pragma once

#include "models/ProjectionModel.h"

#include "sarvik/db/ControllerQuery.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace sarvik::client {

// The controllers page's table: one row per controller as the backend reads
// it for the page. Sort keys (SorterRole) are the display text followed by
// the id, so equal texts keep their order; the page adds its warnings.
class ControllersPageModel : public core::ProjectionModel<db::ControllerQuery::getProjectionForControllersPageRow>
{
public:
    using Row = db::ControllerQuery::getProjectionForControllersPageRow;

    static constexpr int NameColumn = 0;
    static constexpr int TypeColumn = 1;
    static constexpr int FirmwareColumn = 5;
    static constexpr int AddressColumn = 6;

    explicit ControllersPageModel(QObject* parent = nullptr);

    void setControllers(const QList<Row>& rows);
    // Takes over the communication states of the controllers listed; the rest stays.
    void takeCommunicationStatuses(const QList<Row>& rows);
    void removeControllers(const QList<int>& ids);
    // Views ask the listed controllers' rows again.
    void refresh(const QSet<int>& ids);

    // Null when the controller is not listed.
    const Row* controller(int id) const;
    QModelIndex indexOf(int id, int column = 0) const;

    static bool needsFirmwareUpgrade(const Row& row);
    // The controller answers from another address than the one configured.
    static bool hasAddressMismatch(const Row& row);

private:
    void addColumns();
    void addRoles();

    QHash<int, int> rowById;
};

} // namespace sarvik::client
