#include "sarvik/common/ACUHelper.h"

#include "sarvik/common/RegexValidation.h"

#include <QCoreApplication>

namespace sarvik::common {

db::DoorTimelineOperation ACUHelper::doorModeToOperation(int mode)
{
    return static_cast<db::DoorTimelineOperation>(mode);
}

int ACUHelper::doorOperationToMode(db::DoorTimelineOperation operation)
{
    return int(operation);
}

bool ACUHelper::isFirstCardOperation(db::DoorTimelineOperation operation)
{
    const int value = static_cast<int>(operation);
    return value >= static_cast<int>(db::DoorTimelineOperation::ManagerControlled)
        && value <= static_cast<int>(db::DoorTimelineOperation::ManagerManagersOnly);
}

db::ACUAcuType ACUHelper::getTypeEnumFromSerial(const QString& serial)
{
    if (!RegexValidation::REGEX_ACUSERIAL.exactMatch(serial))
        return db::ACUAcuType::Unknown;
    const QStringRef prefix = serial.leftRef(2);
    if (prefix == QLatin1String("M2"))
        return db::ACUAcuType::M2;
    if (prefix == QLatin1String("SD"))
        return db::ACUAcuType::SingleDoor;
    if (prefix == QLatin1String("TX"))
        return db::ACUAcuType::Tarnix;
    if (prefix == QLatin1String("VX"))
        return db::ACUAcuType::Vx;
    return db::ACUAcuType::Unknown;
}

QString ACUHelper::getTypeStringFromSerial(const QString& serial)
{
    return QCoreApplication::translate("Enum: ACUAcuType",
                                       db::getDescription(getTypeEnumFromSerial(serial)).toUtf8().constData());
}

} // namespace sarvik::common
