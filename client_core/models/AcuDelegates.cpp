/*
 * Turns a controller row of an entity table into cell values. A column object pairs a delegate
 * function with its header text, and the function is called with a row and an item role.
 * controllerOf first narrows the row to a controller; without one the cell is empty. Plain text
 * columns then go through textColumn and textCell, while serial, UDP port and communication status
 * do part of the work themselves. The delegates keep no state between calls.
 */
#include "models/AcuDelegates.h"

#include "models/CustomRoles.h"
#include "models/columns/EnumDescription.h"

#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"

#include <QHostAddress>
#include <QIcon>
#include <QObject>

namespace sarvik::client {

namespace {

using Row = AbstractEntityModel::InnerStructure;

// The static cast checks nothing itself, so the type comparison before it is what makes it valid.
// A row without an entity gives null as well.
std::shared_ptr<db::ACU> controllerOf(const Row& row)
{
    if (row.type != int(db::EntityType::ACU) || !row.entity)
        return nullptr;
    return std::static_pointer_cast<db::ACU>(row.entity);
}

// The text "Gate" of controller 12 gives "Gate12".
QString sortKey(const QString& text, const db::ACU& acu)
{
    return QStringLiteral("%1%2").arg(text).arg(acu.getId());
}

// A text column: the text for display, the given id value for role 257 and
// the text with the id as sort key.
QVariant textCell(const db::ACU& acu, const QString& text, const QVariant& idValue, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case EntityIdRole:
        return idValue;
    case SorterRole:
        return sortKey(text, acu);
    default:
        return {};
    }
}

// The text function runs after the null check, so it can rely on a controller. idIsText picks the
// answer for EntityIdRole: the cell text itself when true, the controller id when false.
template <typename Text>
QVariant textColumn(const Row& row, int role, Text text, bool idIsText)
{
    const auto acu = controllerOf(row);
    if (!acu)
        return {};
    const QString value = text(*acu);
    return textCell(*acu, value, idIsText ? QVariant(value) : QVariant(acu->getId()), role);
}

} // namespace

EntityTableColumn AcuDelegates::acuName(bool)
{
    // QT_TRANSLATE_NOOP marks the text for the translation tools but does not translate it, so the
    // column holds the source text.
    return {&AcuDelegates::nameColumnDelegate, QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: ACU", "Name"))};
}

const EntityTableColumn AcuDelegates::acuType{&AcuDelegates::typeColumnDelegate,
                                              QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: ACU", "Type"))};
const EntityTableColumn AcuDelegates::acuSerial{&AcuDelegates::serialColumnDelegate,
                                                QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: ACU", "Serial"))};
const EntityTableColumn AcuDelegates::acuMAC{&AcuDelegates::macColumnDelegate,
                                             QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: ACU", "MAC address"))};
const EntityTableColumn AcuDelegates::acuHardwareVersion{
    &AcuDelegates::hwVersionColumnDelegate, QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: ACU", "Hardware"))};
const EntityTableColumn AcuDelegates::acuFirmwareVersion{
    &AcuDelegates::fwVersionColumnDelegate, QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: ACU", "Firmware"))};
const EntityTableColumn AcuDelegates::acuIPAddress{
    &AcuDelegates::ipAddressColumnDelegate, QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: ACU", "IP address"))};
const EntityTableColumn AcuDelegates::acuUDPPort{&AcuDelegates::udpPortColumnDelegate,
                                                 QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: ACU", "UDP port"))};
const EntityTableColumn AcuDelegates::acuCommStatus{
    &AcuDelegates::commStatusColumnDelegate, QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: ACU", "Comm. status"))};

// Takes the raw number, so values outside the listed ones still get an image: 4 gives the orange
// circle, 0 or 8 the gray one.
QString AcuDelegates::communicationStatusIconPath(int status)
{
    switch (status) {
    case 1:
        return QStringLiteral(":/images/controllers/yellowCircle.png");
    case 2:
        return QStringLiteral(":/images/controllers/greenCircle.png");
    case 3:
    case 4:
        return QStringLiteral(":/images/controllers/orangeCircle.png");
    case 5:
    case 6:
    case 7:
        return QStringLiteral(":/images/controllers/redCircle.png");
    default:
        return QStringLiteral(":/images/controllers/grayCircle.png");
    }
}

QVariant AcuDelegates::nameColumnDelegate(const Row& row, int role)
{
    return textColumn(
        row, role, [](const db::ACU& acu) { return acu.getName(); }, true);
}

// The description is translated text, so the id role answers with the controller id instead.
QVariant AcuDelegates::typeColumnDelegate(const Row& row, int role)
{
    return textColumn(
        row, role, [](const db::ACU& acu) { return core::translatedDescription(acu.getAcuType()); }, false);
}

QVariant AcuDelegates::serialColumnDelegate(const Row& row, int role)
{
    const auto acu = controllerOf(row);
    // The id role ends here, so the empty id value passed to textCell below is never handed out.
    if (!acu || role == EntityIdRole)
        return {};
    return textCell(*acu, serialText(acu->getSerial()), {}, role);
}

// Emptiness is tested before the pattern, so that a missing serial gets its own message. The
// column passes the result on as cell text, so the messages also form the sort key and such
// controllers sort together, by id within the group.
QString AcuDelegates::serialText(const QString& serial)
{
    if (serial.isEmpty())
        return QObject::tr("(Not provided yet)");
    if (!common::RegexValidation::exactMatch(common::RegexValidation::REGEX_ACUSERIAL, serial))
        return QObject::tr("(Invalid)");
    return serial;
}

QVariant AcuDelegates::macColumnDelegate(const Row& row, int role)
{
    return textColumn(
        row, role, [](const db::ACU& acu) { return acu.getMacAddress(); }, true);
}

QVariant AcuDelegates::hwVersionColumnDelegate(const Row& row, int role)
{
    return textColumn(
        row, role, [](const db::ACU& acu) { return acu.getHardwareVersion(); }, true);
}

QVariant AcuDelegates::fwVersionColumnDelegate(const Row& row, int role)
{
    return textColumn(
        row, role, [](const db::ACU& acu) { return acu.getFirmwareVersion(); }, true);
}

QVariant AcuDelegates::ipAddressColumnDelegate(const Row& row, int role)
{
    // The cast selects the IPv4 constructor of QHostAddress, which takes the number in host byte
    // order: the highest byte becomes the first part of the text.
    return textColumn(
        row, role, [](const db::ACU& acu) { return QHostAddress(quint32(acu.getIpAddress())).toString(); }, false);
}

QVariant AcuDelegates::udpPortColumnDelegate(const Row& row, int role)
{
    const auto acu = controllerOf(row);
    if (!acu)
        return {};
    const int port = acu->getUdpPort();
    switch (role) {
    case Qt::DisplayRole:
    case EntityIdRole:
        // The port leaves as a number here, while the sort key is text: port 4000 of controller 7
        // gives "40007".
        return port;
    case SorterRole:
        return sortKey(QString::number(port), *acu);
    default:
        return {};
    }
}

QVariant AcuDelegates::commStatusColumnDelegate(const Row& row, int role)
{
    const auto acu = controllerOf(row);
    if (!acu)
        return {};
    // A controller whose status record has not arrived shows the
    // not-yet-determined state.
    const auto status = acu->getCurrentStatus();
    const auto value = status ? status->getCommunicationStatus() : db::DeviceCommunicationStatus::NotYetDetermined;
    // The icon is answered before textCell, which returns nothing for the decoration role. Text
    // and icon come from the same value, so they agree even when there is no status record.
    if (role == Qt::DecorationRole)
        return QIcon(communicationStatusIconPath(int(value)));
    return textCell(*acu, core::translatedDescription(value), acu->getId(), role);
}

QPixmap AcuDelegates::getIconForCommunicationStatus(db::DeviceCommunicationStatus status)
{
    return QPixmap(communicationStatusIconPath(static_cast<int>(status)));
}

} // namespace sarvik::client
