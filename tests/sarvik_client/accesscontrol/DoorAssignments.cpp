/*
 * Turns the stored door profile relations of the given doors into sorted lines that a test can
 * compare as a whole.
 */
#include "DoorAssignments.h"

#include "ScreenFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"

QStringList storedDoorAssignments(fixtures::ScreenFixture& screens, const QMap<int, QString>& doors)
{
    using namespace sarvik;
    QMap<int, QString> profiles;
    for (const auto& profile : screens.stored<db::DoorProfile>())
        profiles.insert(profile->getId(), profile->getName());
    QStringList lines;
    const auto byDoor =
        screens.store().getRelationsOf(db::DoorProfileDoorRelation::DoorProfilesHandle, doors.keys(),
                                       common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (auto it = byDoor.begin(); it != byDoor.end(); ++it) {
        for (const auto& [profile, relation] : it.value()) {
            const auto period = std::static_pointer_cast<db::DoorProfileDoorRelation>(relation);
            // An invalid date-time formats as empty text, so a period without an end leaves
            // nothing between the dash and the closing bracket.
            lines << QStringLiteral("%1:%2[%3-%4]")
                         .arg(doors.value(it.key()), profiles.value(profile->getId()),
                              period->getValidFrom().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                              period->getValidTo().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        }
    }
    // Sorting frees the result from the order in which the store returns doors and relations.
    lines.sort();
    return lines;
}
