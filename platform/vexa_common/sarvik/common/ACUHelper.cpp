/*
 * Translates between the controller's number codes and typed values, and collects the readers and
 * doors attached to a controller. The functions are static and share no changing state. The serial
 * functions check the format first and then hand the two leading characters to the type code
 * functions, so the known codes are listed in one place. The reader functions walk the
 * controller's reader relations, and getReaderMapping takes its door indexes from the order that
 * getDoorsInOrder builds.
 */
#include "sarvik/common/ACUHelper.h"

#include "sarvik/common/RegexValidation.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QCoreApplication>

#include <algorithm>

namespace sarvik::common {

ACUHelper::ReaderInputLayout ACUHelper::readerInputLayout(int doorMode)
{
    // The row at index mode - 1 belongs to that mode: mode 4 gives {1, 2, 0, 1}, so inputs 1 and 4
    // serve door 1, input 2 serves door 2 and input 3 is unused. Rows must stay distinct, because
    // doorModeOf returns the first match.
    static const std::array<ReaderInputLayout, 8> layouts{{{1, 0, 0, 0},
                                                           {1, 0, 0, 1},
                                                           {1, 2, 0, 0},
                                                           {1, 2, 0, 1},
                                                           {1, 2, 2, 1},
                                                           {1, 2, 3, 0},
                                                           {1, 2, 3, 1},
                                                           {1, 2, 3, 4}}};
    // The range is tested before the subtraction, so a mode of 0 or 9 yields four zeros and at()
    // cannot throw.
    return doorMode >= 1 && doorMode <= int(layouts.size()) ? layouts.at(std::size_t(doorMode - 1))
                                                            : ReaderInputLayout{};
}

int ACUHelper::doorModeOf(const ReaderInputLayout& layout)
{
    // The bound repeats the number of table rows. With a larger bound the all-zero layout would
    // match a mode that does not exist; as it stands it matches no row, because every row starts
    // with door 1.
    for (int mode = 1; mode <= 8; ++mode) {
        if (readerInputLayout(mode) == layout)
            return mode;
    }
    return 0;
}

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
    // The range test relies on the manager operations being numbered without a gap between these
    // two.
    return value >= static_cast<int>(db::DoorTimelineOperation::ManagerControlled)
        && value <= static_cast<int>(db::DoorTimelineOperation::ManagerManagersOnly);
}

db::ACUAcuType ACUHelper::getTypeEnumFromSerial(const QString& serial)
{
    // The whole serial has to match before its prefix counts, so a malformed text that merely
    // begins with "M2" gives Unknown.
    if (!RegexValidation::exactMatch(RegexValidation::REGEX_ACUSERIAL, serial))
        return db::ACUAcuType::Unknown;
    return getTypeEnumFromTypeCode(serial.left(2));
}

db::ACUAcuType ACUHelper::getTypeEnumFromTypeCode(const QString& typeCode)
{
    if (typeCode == QLatin1String("M2"))
        return db::ACUAcuType::M2;
    if (typeCode == QLatin1String("SD"))
        return db::ACUAcuType::SingleDoor;
    if (typeCode == QLatin1String("TX"))
        return db::ACUAcuType::Tarnix;
    if (typeCode == QLatin1String("VX"))
        return db::ACUAcuType::Vx;
    return db::ACUAcuType::Unknown;
}

QString ACUHelper::getTypeStringFromTypeCode(const QString& typeCode)
{
    // The description serves as the lookup key, and translate returns it unchanged when no
    // translation is loaded.
    return QCoreApplication::translate("Enum: ACUAcuType",
                                       db::getDescription(getTypeEnumFromTypeCode(typeCode)).toUtf8().constData());
}

bool ACUHelper::isControllerTypesCompatible(const QString& replacedSerial, const QString& newSerial)
{
    const db::ACUAcuType newType = getTypeEnumFromSerial(newSerial);
    // Tested before the replaced serial, so an unknown device is refused even where the controller
    // has no real serial yet.
    if (newType == db::ACUAcuType::Unknown)
        return false;
    if (!RegexValidation::exactMatch(RegexValidation::REGEX_ACUSERIAL, replacedSerial))
        return true;
    // A well-formed replaced serial with an unlisted prefix gives Unknown, which cannot equal
    // newType here, so the answer is false.
    return getTypeEnumFromSerial(replacedSerial) == newType;
}

QMap<int, std::shared_ptr<db::Reader>> ACUHelper::getAssignedFingerprintReaders(const std::shared_ptr<db::ACU>& acu)
{
    QMap<int, std::shared_ptr<db::Reader>> readers;
    if (!acu)
        return readers;
    for (const auto& [reader, relation] : acu->getReaders<1>()) {
        // The kind is tested as a bit mask, so a reader that combines fingerprints with other
        // kinds is included.
        if (reader && relation && (int(reader->getKind()) & int(db::ReaderKind::Fingerprint)))
            readers.insert(relation->getNumber(), reader);
    }
    return readers;
}

int ACUHelper::getFingerprintReaderCount(const std::shared_ptr<db::ACU>& acu)
{
    return getAssignedFingerprintReaders(acu).size();
}

namespace {
// Fourteen value bits leave the top two of a quint16 for the unit; the mask is 16383.
constexpr int SpanUnitShift = 14;
constexpr int SpanValueMask = (1 << SpanUnitShift) - 1;
} // namespace

quint16 ACUHelper::getAcuTimeSpan(int value, TimeUnit unit)
{
    Q_ASSERT(int(unit) >= 1 && int(unit) <= 4);
    // Clamping keeps the value out of the unit bits: -5 becomes 0 and 20000 becomes 16383.
    const int clamped = std::clamp(value, 0, SpanValueMask);
    // Units are stored from zero to fit two bits: 5 minutes becomes (1 << 14) | 5 = 16389.
    return quint16(((int(unit) - 1) << SpanUnitShift) | clamped);
}

QPair<int, ACUHelper::TimeUnit> ACUHelper::parseAcuTimeSpan(quint16 span)
{
    // For 16389 the mask gives 5 and the shift gives 1, which plus 1 is Minute. Each of the four
    // possible bit pairs maps to a unit.
    return {span & SpanValueMask, TimeUnit((span >> SpanUnitShift) + 1)};
}

QList<ACUHelper::DoorWithReaders> ACUHelper::getDoorsInOrder(const std::shared_ptr<db::ACU>& acu)
{
    QList<DoorWithReaders> doors;
    if (!acu)
        return doors;
    for (const auto& [reader, relation] : acu->getReaders<1>()) {
        const auto door = reader && relation ? reader->getDoor() : nullptr;
        if (!door)
            continue;
        // Doors are compared by pointer, so readers are grouped only when they return the same
        // door object.
        auto it = std::find_if(doors.begin(), doors.end(), [&](const DoorWithReaders& d) { return d.door == door; });
        // The iterator is taken from insert because growing the list can invalidate the earlier
        // one.
        if (it == doors.end())
            it = doors.insert(doors.end(), DoorWithReaders{door, {}});
        it->readers.insert(relation->getNumber(), reader);
    }
    // The id breaks ties between equal relay codes, so the order does not depend on the order of
    // the relations.
    std::sort(doors.begin(), doors.end(), [](const DoorWithReaders& a, const DoorWithReaders& b) {
        if (a.door->getPrimaryRelayCode() != b.door->getPrimaryRelayCode())
            return a.door->getPrimaryRelayCode() < b.door->getPrimaryRelayCode();
        return a.door->getId() < b.door->getId();
    });
    return doors;
}

QMap<int, ACUHelper::ReaderPortMapping> ACUHelper::getReaderMapping(const std::shared_ptr<db::ACU>& acu)
{
    QMap<int, ReaderPortMapping> ports;
    const QList<DoorWithReaders> doors = getDoorsInOrder(acu);
    if (!acu)
        return ports;
    for (const auto& [reader, relation] : acu->getReaders<1>()) {
        if (!reader || !relation || relation->getNumber() < 1 || relation->getNumber() > 4)
            continue;
        // The index starts at -1 and stays so for a reader without a door. With doors on relay
        // codes 3 and 7, readers of the second door get index 1.
        ReaderPortMapping mapping{reader, reader->getDoor(), -1};
        for (int i = 0; i < doors.size(); ++i) {
            if (mapping.door && doors.at(i).door == mapping.door)
                mapping.doorIndex = i;
        }
        ports.insert(relation->getNumber(), mapping);
    }
    return ports;
}

QString ACUHelper::getTypeStringFromSerial(const QString& serial)
{
    return QCoreApplication::translate("Enum: ACUAcuType",
                                       db::getDescription(getTypeEnumFromSerial(serial)).toUtf8().constData());
}

} // namespace sarvik::common
