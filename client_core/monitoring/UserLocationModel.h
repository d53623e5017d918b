#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityListModel.h"

#include "sarvik/db/EntityType.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

namespace sarvik::client {

class UserLocationTableModel;

// The places beside the person-location table (readers, terminals, zones,
// and the unknown and outside places) with the number of persons at each.
class PORVANE_CLIENT_CORE_EXPORT UserLocationModel : public EntityListModel
{
    Q_OBJECT

public:
    // The ids of the special rows for persons at an unknown place and outside.
    static constexpr int UnknownLocationId = -512;
    static constexpr int OutsideLocationId = -513;

    UserLocationModel(std::shared_ptr<EntityManager> manager, std::shared_ptr<UserLocationTableModel> tableModel,
                      QObject* parent = nullptr);
    ~UserLocationModel() override;

    // Rows keyed "reader.id", "worktimeTerminal.id" or "zone.id" with their
    // "headcount"; "reader.id" -1 is the unknown place, -2 outside.
    void loadLocationHeadcount(const QList<QMap<QString, QVariant>>& rows);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int getLocationHeadcount(db::EntityType type, int id) const;
    int getOutsideHeadcount() const;
    int getUnkownHeadcount() const;

    std::shared_ptr<UserLocationTableModel> _tableModel;
    QMap<int, QMap<int, int>> _headcounts;
};

} // namespace sarvik::client
