#include "helpers/readerhelper.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/ReaderDefaultsRule.h"
#include "sarvik/common/ReaderDirectionRule.h"
#include "sarvik/common/ReaderNaming.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/ZoneDoorRelation.h"

namespace sarvik::client::readerhelper {

namespace {

// The reader's direction on its door: 1, -1, or 0 for neither.
int directionOnDoor(const std::shared_ptr<db::DoorReaderRelation>& relation)
{
    return relation ? int(relation->getDirection()) : 0;
}

bool readerFollowsDefaults(const db::Reader& reader)
{
    return common::ReaderDefaultsRule::followsDefaults(reader.getDefaultReaderSettings(), int(reader.getKind()));
}

using DoorAndRelation = std::pair<std::shared_ptr<db::Door>, std::shared_ptr<db::DoorReaderRelation>>;

DoorAndRelation doorOf(const std::shared_ptr<db::Reader>& reader)
{
    return reader ? reader->getDoor<1>() : DoorAndRelation();
}

QString roleWord(db::ReaderRole role)
{
    switch (role) {
    case db::ReaderRole::Exit:
        return QStringLiteral("([Exit]) ");
    case db::ReaderRole::Entrance:
        return QStringLiteral("([Entrance]) ");
    default:
        return {};
    }
}

QString place(const db::Reader& reader)
{
    const auto [door, doorRelation] = reader.getMostRecentDoor<1>();
    if (door)
        return common::ReaderNaming::onDoor(door->getName(), directionOnDoor(doorRelation));
    const auto [acu, acuRelation] = reader.getMostRecentAcu<1>();
    const QString name = acu ? acu->getName() : QString();
    return acuRelation ? common::ReaderNaming::onController(name, acuRelation->getNumber())
                       : name + QStringLiteral("-[Reader]");
}

} // namespace

QString getDerivedName(const std::shared_ptr<db::Reader>& reader)
{
    if (!reader)
        return {};
    const QString deleted = reader->isHistoricEnded() ? QStringLiteral("[[Deleted]] ") : QString();
    return deleted + roleWord(reader->getRole()) + place(*reader);
}

QString getName(const std::shared_ptr<db::Reader>& reader)
{
    if (!reader)
        return {};
    const QString stored = reader->getDerivedName();
    return stored.isEmpty() ? getDerivedName(reader) : stored;
}

QStringList getSearchNames(const std::shared_ptr<db::Reader>& reader)
{
    QStringList names;
    if (!reader)
        return names;
    if (const auto door = reader->getDoor())
        names << common::Localizer::localize(door->getName(), QStringLiteral("Door name"));
    if (const auto acu = reader->getAcu())
        names << acu->getName();
    names.removeAll(QString());
    names.removeDuplicates();
    return names;
}

std::shared_ptr<db::Reader> getOppositeReader(const std::shared_ptr<db::Reader>& reader)
{
    const auto door = reader ? reader->getDoor() : nullptr;
    if (!door)
        return nullptr;
    // The lowest id wins: the relation list's order follows where the
    // entities sit in memory, not when they were linked.
    std::shared_ptr<db::Reader> opposite;
    for (const auto& other : door->getReaders()) {
        if (other && other->getId() != reader->getId() && (!opposite || other->getId() < opposite->getId()))
            opposite = other;
    }
    return opposite;
}

bool isOutDirectionReader(const std::shared_ptr<db::Reader>& reader)
{
    const auto [door, relation] = doorOf(reader);
    QList<int> zoneDirections;
    if (door) {
        for (const auto& [zone, zoneRelation] : door->getZones<1>()) {
            if (zoneRelation)
                zoneDirections << int(zoneRelation->getDirection());
        }
    }
    return common::ReaderDirectionRule::isOutDirection(door != nullptr, directionOnDoor(relation), zoneDirections);
}

void clearReaderZone(const std::shared_ptr<db::Reader>& reader)
{
    const auto [door, relation] = doorOf(reader);
    if (!door)
        return;
    const int d = directionOnDoor(relation);
    if (d != 1 && d != -1)
        return;
    const auto zones = door->getZones<1>();
    for (const auto& [zone, zoneRelation] : zones) {
        if (zone && zoneRelation && common::ReaderDirectionRule::zoneServes(int(zoneRelation->getDirection()), d))
            zone->removeDoor(door, std::make_shared<db::ZoneDoorRelation>(*zoneRelation));
    }
}

bool readersAcuDeleted(const std::shared_ptr<db::Reader>& reader)
{
    const auto acu = reader ? reader->getAcu() : nullptr;
    return !acu || acu->isHistoricEnded();
}

db::ReaderKind kindOf(const db::Reader& reader, int defaultKind)
{
    return readerFollowsDefaults(reader) ? db::intToReaderKind(defaultKind) : reader.getKind();
}

db::ReaderMode modeOf(const db::Reader& reader, int defaultMode)
{
    return readerFollowsDefaults(reader) ? db::intToReaderMode(defaultMode) : reader.getMode();
}

} // namespace sarvik::client::readerhelper
