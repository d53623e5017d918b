#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityTableColumn.h"

#include "sarvik/db/DeviceCommunicationStatus.h"

#include <QPixmap>

namespace sarvik::client {

// Ready-made columns of controller tables (rows of type ACU; any other row
// is empty in every column). Sort keys are the display text followed by the
// controller id, so equal texts keep a stable order.
class PORVANE_CLIENT_CORE_EXPORT AcuDelegates
{
public:
    AcuDelegates() = delete;

    // The flag is kept for callers; both values give the same column.
    static EntityTableColumn acuName(bool unused);
    static const EntityTableColumn acuType;
    static const EntityTableColumn acuSerial;
    static const EntityTableColumn acuMAC;
    static const EntityTableColumn acuHardwareVersion;
    static const EntityTableColumn acuFirmwareVersion;
    static const EntityTableColumn acuIPAddress;
    static const EntityTableColumn acuUDPPort;
    static const EntityTableColumn acuCommStatus;

    // The serial column's text: the serial, or why there is none to show.
    static QString serialText(const QString& serial);
    // The circle image of a communication status value.
    static QString communicationStatusIconPath(int status);
    static QPixmap getIconForCommunicationStatus(db::DeviceCommunicationStatus status);

private:
    using Row = AbstractEntityModel::InnerStructure;

    static QVariant nameColumnDelegate(const Row& row, int role);
    static QVariant typeColumnDelegate(const Row& row, int role);
    static QVariant serialColumnDelegate(const Row& row, int role);
    static QVariant macColumnDelegate(const Row& row, int role);
    static QVariant hwVersionColumnDelegate(const Row& row, int role);
    static QVariant fwVersionColumnDelegate(const Row& row, int role);
    static QVariant ipAddressColumnDelegate(const Row& row, int role);
    static QVariant udpPortColumnDelegate(const Row& row, int role);
    static QVariant commStatusColumnDelegate(const Row& row, int role);
};

} // namespace sarvik::client
