#pragma once

#include "models/TableModelBase.h"

#include <QList>
#include <QVariant>

#include <memory>

namespace sarvik::db {
class Door;
}

namespace sarvik::client {

// One row per door-profile assignment of the shown door: the profile, from,
// to ("(Unlimited)" without an end), each cell in the profile's colour.
class DoorProfileHistoryModel : public TableModelBase
{
    Q_OBJECT

public:
    explicit DoorProfileHistoryModel(QObject* parent);

    // The same door again changes nothing.
    void setDoor(std::shared_ptr<db::Door> door);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<db::Door> door;
    QList<QList<QVariant>> rows;
};

} // namespace sarvik::client
