/*
 * Works out which readers, doors and access rights fall to a given set of controllers. readLayout
 * comes first, as readPrivileges uses its maps to turn rights on readers and zones into rights per
 * controller. rightsOf then joins a user's own rights with those of the user's group, which
 * groupsOfUsers supplies.
 */
#include "sarvik/backend/devices/private/ControllerScope.h"

#include "sarvik/backend/store/sql/SqlRunner.h"

#include <QSqlQuery>

namespace sarvik::backend {

// Queries put an alias straight in front, as in r.%1, so this has to stay a single term that
// begins with the column name. The alias would not reach a second term.
const QString ControllerScope::current = QStringLiteral("historic_valid_to IS NULL");

// Joins the two IDs with a colon: reader 12 with time profile 3 gives 12:3.
QString ControllerScope::Right::entry() const
{
    return QStringLiteral("%1:%2").arg(reader).arg(timeProfile);
}

// The readers are read first because the doors are found through them: a door is in scope only if
// one of its readers is. A door with readers on two of the controllers is listed under both.
ControllerScope::Layout ControllerScope::readLayout(const QSqlDatabase& db, const QSet<int>& acus)
{
    Layout layout;
    QSqlQuery q = SqlRunner::run(db,
                                 QStringLiteral("SELECT l.first_id, l.second_id FROM r_reader_acu_relation l "
                                                "JOIN e_reader r ON r.id = l.first_id AND r.%1 WHERE l.%1")
                                     .arg(current));
    while (q.next()) {
        const int readerId = q.value(0).toInt(), acu = q.value(1).toInt();
        if (!acus.contains(acu))
            continue;
        layout.acuOfReader.insert(readerId, acu);
    }
    q = SqlRunner::run(db,
                       QStringLiteral("SELECT l.first_id, l.second_id FROM r_door_reader_relation l "
                                      "JOIN e_door d ON d.id = l.first_id AND d.%1 WHERE l.%1")
                           .arg(current));
    while (q.next()) {
        const int door = q.value(0).toInt(), readerId = q.value(1).toInt();
        if (!layout.acuOfReader.contains(readerId))
            continue;
        layout.readersOfDoor[door] << readerId;
        layout.doorsOfAcu[layout.acuOfReader.value(readerId)].insert(door);
    }
    // Doors out of scope may be listed here too; they have no entry in readersOfDoor and so add no
    // readers.
    q = SqlRunner::run(db, QStringLiteral("SELECT first_id, second_id FROM r_zone_door_relation"));
    while (q.next())
        layout.doorsOfZone[q.value(0).toInt()] << q.value(1).toInt();
    return layout;
}

// Files each privilege under the user or group that holds it and the controller of the reader it
// opens. A privilege on a zone is spread over the readers of the zone's doors.
ControllerScope::Privileges ControllerScope::readPrivileges(const QSqlDatabase& db, const Layout& layout)
{
    Privileges out;
    QSqlQuery q =
        SqlRunner::run(db,
                       QStringLiteral("SELECT rp.first_id, zp.first_id, up.first_id, gp.first_id, tp.first_id "
                                      "FROM e_access_privilege p "
                                      "LEFT JOIN r_reader_privileges_relation rp ON rp.second_id = p.id "
                                      "LEFT JOIN r_zone_privileges_relation zp ON zp.second_id = p.id "
                                      "LEFT JOIN r_user_privileges_relation up ON up.second_id = p.id "
                                      "LEFT JOIN r_access_group_privileges_relation gp ON gp.second_id = p.id "
                                      "LEFT JOIN r_privileges_time_profile_relation tp ON tp.second_id = p.id "
                                      "WHERE p.%1")
                           .arg(current));
    while (q.next()) {
        QList<int> readers;
        if (!q.value(0).isNull())
            readers << q.value(0).toInt();
        if (!q.value(1).isNull()) {
            for (const int door : layout.doorsOfZone.value(q.value(1).toInt()))
                readers << layout.readersOfDoor.value(door);
        }
        // A privilege without a time profile gets 0 here, and that 0 also enters profilesOf.
        const int profile = q.value(4).toInt();
        for (const int readerId : readers) {
            // Readers found through a zone are in the layout already; one named directly may
            // belong to a controller out of scope.
            const auto acu = layout.acuOfReader.constFind(readerId);
            if (acu == layout.acuOfReader.constEnd())
                continue;
            const Right right{readerId, profile};
            // A user on the row takes precedence over a group. With neither, the row is skipped
            // before its profile is noted, so profilesOf holds only profiles of rights that were
            // filed.
            if (!q.value(2).isNull())
                out.ofUser[q.value(2).toInt()][*acu] << right;
            else if (!q.value(3).isNull())
                out.ofGroup[q.value(3).toInt()][*acu] << right;
            else
                continue;
            out.profilesOf[*acu].insert(profile);
        }
    }
    return out;
}

// Keeps one group per user; if there are several current links, the last row read stands.
QHash<int, int> ControllerScope::groupsOfUsers(const QSqlDatabase& db)
{
    QHash<int, int> groupOf;
    QSqlQuery q = SqlRunner::run(
        db, QStringLiteral("SELECT first_id, second_id FROM r_access_group_user_relation WHERE %1").arg(current));
    while (q.next())
        groupOf.insert(q.value(0).toInt(), q.value(1).toInt());
    return groupOf;
}

ControllerScope::Rights ControllerScope::rightsOf(const Privileges& privileges, int user, const QHash<int, int>& groups)
{
    // A copy, so adding the group's rights leaves the privileges as they are. If the user has 12:3
    // on controller 1 and the group 14:3 there and 20:3 on controller 2, the result is both rights
    // on controller 1 and 20:3 on controller 2. A right held both ways appears twice.
    Rights all = privileges.ofUser.value(user);
    const auto group = groups.constFind(user);
    if (group != groups.constEnd()) {
        const Rights ofGroup = privileges.ofGroup.value(*group);
        for (auto it = ofGroup.begin(); it != ofGroup.end(); ++it)
            all[it.key()] << it.value();
    }
    return all;
}

} // namespace sarvik::backend
