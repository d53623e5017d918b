#include "settings/ControllersPageModel.h"

#include "models/AcuDelegates.h"
#include "models/CustomRoles.h"
#include "models/columns/EnumDescription.h"

#include "sarvik/db/ACUAcuType.h"
#include "sarvik/db/DeviceCommunicationStatus.h"
#include "sarvik/db/EntityType.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QIcon>

namespace sarvik::client {

namespace {

constexpr int PortColumn = 7;
constexpr int StatusColumn = 8;

QString header(const EntityTableColumn& column)
{
    return QCoreApplication::translate("ColumnDelegate: ACU", column.second.toUtf8().constData());
}

QVariant communicationText(const ControllersPageModel::Row& row)
{
    return core::translatedDescription(db::DeviceCommunicationStatus(row.communicationStatus));
}

} // namespace

ControllersPageModel::ControllersPageModel(QObject* parent) : ProjectionModel(parent)
{
    addColumns();
    addRoles();
}

void ControllersPageModel::addColumns()
{
    const auto plain = [](const QVariant& value, const Row&) { return value; };
    const auto column = [this, plain](const EntityTableColumn& delegate, Getter getter) {
        addColumn(header(delegate), std::move(getter), plain);
    };
    column(AcuDelegates::acuName(false), [](const Row& row) { return row.name; });
    column(AcuDelegates::acuType,
           [](const Row& row) { return core::translatedDescription(db::ACUAcuType(row.acuType)); });
    column(AcuDelegates::acuSerial, [](const Row& row) { return AcuDelegates::serialText(row.serial); });
    column(AcuDelegates::acuMAC, [](const Row& row) { return row.macAddress; });
    column(AcuDelegates::acuHardwareVersion, [](const Row& row) { return row.hardwareVersion; });
    column(AcuDelegates::acuFirmwareVersion, [](const Row& row) { return row.firmwareVersion; });
    column(AcuDelegates::acuIPAddress, [](const Row& row) { return QHostAddress(quint32(row.ipAddress)).toString(); });
    column(AcuDelegates::acuUDPPort, [](const Row& row) { return row.udpPort; });
    column(AcuDelegates::acuCommStatus, communicationText);
}

void ControllersPageModel::addRoles()
{
    setRoleHandler(EntityIdRole, [](const QModelIndex&, const Row& row) { return row.acuId; });
    setRoleHandler(EntityTypeRole, [](const QModelIndex&, const Row&) { return int(db::EntityType::ACU); });
    setRoleHandler(SorterRole, [this](const QModelIndex& index, const Row& row) {
        const QVariant value = data(index, Qt::DisplayRole);
        return QVariant(value.toString() + QString::number(row.acuId));
    });
    setRoleHandler(Qt::DecorationRole, [](const QModelIndex& index, const Row& row) {
        if (index.column() != StatusColumn)
            return QVariant();
        return QVariant(QIcon(AcuDelegates::communicationStatusIconPath(row.communicationStatus)));
    });
}

void ControllersPageModel::setControllers(const QList<Row>& rows)
{
    rowById.clear();
    rowById.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        rowById.insert(rows.at(i).acuId, i);
    setRows(rows);
}

void ControllersPageModel::takeCommunicationStatuses(const QList<Row>& rows)
{
    QList<Row> updated = getRows();
    QSet<int> changed;
    for (const Row& row : rows) {
        const auto at = rowById.constFind(row.acuId);
        if (at == rowById.constEnd() || updated.at(*at).communicationStatus == row.communicationStatus)
            continue;
        updated[*at].communicationStatus = row.communicationStatus;
        changed << row.acuId;
    }
    if (changed.isEmpty())
        return;
    setControllers(updated);
}

void ControllersPageModel::removeControllers(const QList<int>& ids)
{
    const QSet<int> removed(ids.cbegin(), ids.cend());
    QList<Row> kept;
    for (const Row& row : getRows()) {
        if (!removed.contains(row.acuId))
            kept << row;
    }
    setControllers(kept);
}

void ControllersPageModel::refresh(const QSet<int>& ids)
{
    for (const int id : ids) {
        const auto at = rowById.constFind(id);
        if (at != rowById.constEnd())
            Q_EMIT dataChanged(index(*at, 0), index(*at, columnCount() - 1));
    }
}

const ControllersPageModel::Row* ControllersPageModel::controller(int id) const
{
    const auto at = rowById.constFind(id);
    return at == rowById.constEnd() ? nullptr : &getRows().at(*at);
}

QModelIndex ControllersPageModel::indexOf(int id, int column) const
{
    const auto at = rowById.constFind(id);
    return at == rowById.constEnd() ? QModelIndex() : index(*at, column);
}

bool ControllersPageModel::needsFirmwareUpgrade(const Row& row)
{
    return row.needsFirmwareUpgrade || row.hasServiceFirmware;
}

bool ControllersPageModel::hasAddressMismatch(const Row& row)
{
    return row.isInitialized && row.customHost.isEmpty() && row.ipAddress != 0
        && row.lastKnownIpAddress != row.ipAddress;
}

} // namespace sarvik::client
