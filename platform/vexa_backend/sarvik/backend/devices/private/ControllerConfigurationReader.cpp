/*
 * Assembles the configuration of one controller from the database. read() first determines the
 * controller's layout and privileges, then fills the configuration in steps that build on each
 * other: the PIN salt before the users, users before their cards, and doors before the door
 * profiles they use. Most queries read whole tables, and the loops keep what belongs to this
 * controller. Users without a right on it are left out, and their cards with them.
 */
#include "sarvik/backend/devices/private/ControllerConfigurationReader.h"

#include "sarvik/backend/devices/private/ControllerRulesReader.h"
#include "sarvik/backend/devices/private/ControllerScope.h"
#include "sarvik/backend/devices/private/KeypadCodes.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"

#include <QSqlQuery>

namespace sarvik::backend {

using Config = ControllerConfiguration;

namespace {

// A condition in SQL text that restricts rows to those in force. It has to begin with a bare
// column name, as readUsers() also writes it after an alias and a dot.
const QString& current = ControllerScope::current;

QDateTime dateTimeAt(const QSqlQuery& q, int column)
{
    return SqlValueCodec::fromStorage(db::ValueKind::DateTime, {}, q.value(column)).toDateTime();
}

QTime timeAt(const QSqlQuery& q, int column)
{
    return SqlValueCodec::fromStorage(db::ValueKind::Time, {}, q.value(column)).toTime();
}

// A profile's timelines (from its groups, through the relation that links
// the profile to them): profile -> columns 1.. of the row.
template <typename Fn>
void readTimelines(const QSqlDatabase& db, const QString& relation, const QSet<int>& profiles, Fn add)
{
    // The relation's name is written into the text, so callers must pass a fixed table name.
    // Sorting by group number, start and id gives each profile its intervals in a repeatable
    // order. The last three columns are for the callback, which takes those that suit its kind of
    // profile.
    QSqlQuery q = SqlRunner::run(db,
                                 QStringLiteral("SELECT l.first_id, g.weekdays, t.start_time, t.end_time, "
                                                "t.\"condition\", t.fallback_operation, t.\"operation\" "
                                                "FROM %1 l JOIN e_timeline_group g ON g.id = l.second_id "
                                                "JOIN r_timeline_group_timelines_relation gt ON gt.first_id = g.id "
                                                "JOIN e_timeline t ON t.id = gt.second_id "
                                                "ORDER BY l.first_id, g.number, t.start_time, t.id")
                                     .arg(relation));
    while (q.next()) {
        const int profile = q.value(0).toInt();
        // The query covers all profiles; those outside the given set are dropped here, so an empty
        // set calls add for none.
        if (profiles.contains(profile))
            add(profile, Config::Interval{q.value(1).toInt(), timeAt(q, 2), timeAt(q, 3)}, q);
    }
}

// The battery test schedule of the controller's power supply, when it has one.
Config::BatteryTests readBatteryTests(const QSqlDatabase& db, int acuId)
{
    // In this relation the power supply is the first end and the controller the second. If several
    // are linked, the one with the lowest id supplies the schedule.
    QSqlQuery q = SqlRunner::run(db,
                                 QStringLiteral("SELECT p.test_battery_frequency, p.test_battery_day_of_week, "
                                                "p.test_battery_time FROM r_acu_power_supply_relation r "
                                                "JOIN e_power_supply_unit p ON p.id = r.first_id "
                                                "WHERE r.second_id = ? ORDER BY p.id"),
                                 {acuId});
    // Without a power supply the schedule keeps its default values.
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt(), timeAt(q, 2)};
}

} // namespace

ControllerConfigurationReader::ControllerConfigurationReader(std::shared_ptr<StoreEntityService> store)
    : _store(std::move(store))
{
}

ControllerConfiguration ControllerConfigurationReader::read(int acuId) const
{
    const QSqlDatabase db = _store->connections().database();
    // A controller that is missing or no longer in force ends the read with InvalidData before
    // anything else is loaded. The row stays open, as its serial is needed for the salt.
    QSqlQuery q =
        SqlRunner::run(db, QStringLiteral("SELECT id, serial FROM e_acu WHERE id = ? AND %1").arg(current), {acuId});
    if (!q.next())
        throw common::APIException(common::APIException::InvalidData,
                                   QStringLiteral("Unknown controller: %1.").arg(acuId));
    const ControllerScope::Layout layout = ControllerScope::readLayout(db, {acuId});
    const ControllerScope::Privileges privileges = ControllerScope::readPrivileges(db, layout);
    Config config;
    // Must be set before readUsers(), which digests every PIN with it.
    config.pinSalt = Config::pinSaltOf(acuId, q.value(1).toString());
    const KeypadCodes codes(db);
    codes.holdCodes(config);
    readUsers(db, privileges, acuId, config);
    readDoors(db, layout, acuId, codes, config);
    // The rules reader works on a map of configurations by controller id, so a copy goes in and
    // the filled one is taken back. Anything set on config between these two steps would be lost.
    ControllerRulesReader::Configs configs{{acuId, config}};
    ControllerRulesReader(db, layout).read(configs);
    config = configs.value(acuId);
    config.batteryTests = readBatteryTests(db, acuId);
    QSet<int> profiles = privileges.profilesOf.value(acuId);
    // For time profiles the callback takes columns 4 and 5, the condition and the fallback
    // operation.
    readTimelines(db, QStringLiteral("r_time_profile_timeline_relation"), profiles,
                  [&config](int profile, const Config::Interval& interval, const QSqlQuery& row) {
                      config.timeProfiles[profile]
                          << Config::AccessInterval{interval, row.value(4).toInt(), row.value(5).toInt()};
                  });
    // From here on the set holds door profiles, gathered from the periods of the controller's
    // doors; readDoors() must therefore have run.
    profiles.clear();
    for (const Config::Door& door : config.doors) {
        for (const Config::DoorProfilePeriod& period : door.profiles)
            profiles.insert(period.profile);
    }
    // Door profiles take column 6, the operation, in place of the condition and fallback.
    readTimelines(db, QStringLiteral("r_door_profile_door_timeline_relation"), profiles,
                  [&config](int profile, const Config::Interval& interval, const QSqlQuery& row) {
                      config.doorProfiles[profile]
                          << Config::DoorInterval{interval, db::DoorTimelineOperation(row.value(6).toInt())};
                  });
    // Profiles without timelines are held too: their rules are empty.
    for (const int profile : privileges.profilesOf.value(acuId)) {
        // The set no longer holds time profiles, so they are taken from the privileges again. Ids
        // of zero or below get no entry, and profiles already filled are not overwritten.
        if (profile > 0 && !config.timeProfiles.contains(profile))
            config.timeProfiles.insert(profile, {});
    }
    for (const int profile : profiles) {
        if (!config.doorProfiles.contains(profile))
            config.doorProfiles.insert(profile, {});
    }
    return config;
}

void ControllerConfigurationReader::readUsers(const QSqlDatabase& db, const ControllerScope::Privileges& privileges,
                                              int acuId, ControllerConfiguration& config)
{
    // Read once for all users, so that rightsOf() can resolve each user's groups without a query
    // of its own.
    const QHash<int, int> groups = ControllerScope::groupsOfUsers(db);
    QSqlQuery q = SqlRunner::run(
        db,
        QStringLiteral("SELECT id, valid_from, valid_to, is_active, user_id, pin FROM e_user WHERE %1").arg(current));
    while (q.next()) {
        const int user = q.value(0).toInt();
        // Only the rights on this controller count. A user without any gets no entry, which also
        // makes the card loop below pass over that user's cards.
        const QList<ControllerScope::Right> rights = ControllerScope::rightsOf(privileges, user, groups).value(acuId);
        if (rights.isEmpty())
            continue;
        // The clear PIN stays here: the controller is sent its digest.
        config.users.insert(user,
                            {dateTimeAt(q, 1), dateTimeAt(q, 2), q.value(3).toBool(), q.value(4).toInt(),
                             Config::pinDigest(config.pinSalt, user, q.value(5).toString())});
        // The configuration keeps only reader and time profile, so rights that differ elsewhere
        // may become equal: two for reader 5 with profile 2 are held once.
        QList<Config::Right>& own = config.rights[user];
        for (const ControllerScope::Right& right : rights) {
            const Config::Right held{right.reader, right.timeProfile};
            if (!own.contains(held))
                own << held;
        }
    }
    // The inner join drops cards without a current user. The left joins keep a card without a
    // current status, and its state then stays absent.
    q = SqlRunner::run(db,
                       QStringLiteral("SELECT cu.first_id, c.number, c.valid_from, c.valid_to, s.state "
                                      "FROM e_card c JOIN r_card_user_relation cu ON cu.second_id = c.id AND cu.%1 "
                                      "LEFT JOIN r_card_status_relation cs ON cs.first_id = c.id AND cs.%1 "
                                      "LEFT JOIN e_card_status s ON s.id = cs.second_id")
                           .arg(current));
    while (q.next()) {
        const int user = q.value(0).toInt();
        bool ok = false;
        // The number is parsed as unsigned 64-bit. An empty text, one that is not a number or one
        // that is too large clears ok, and the card is skipped.
        const quint64 number = q.value(1).toString().toULongLong(&ok);
        if (!ok || !config.users.contains(user))
            continue;
        const std::optional<db::CardStatusState> state =
            q.value(4).isNull() ? std::nullopt : std::optional(db::CardStatusState(q.value(4).toInt()));
        config.cards.insert(number, {user, state, dateTimeAt(q, 2), dateTimeAt(q, 3)});
    }
}

void ControllerConfigurationReader::readDoors(const QSqlDatabase& db, const ControllerScope::Layout& layout, int acuId,
                                              const KeypadCodes& codes, ControllerConfiguration& config)
{
    // Only these doors may enter the configuration, whatever the relation tables below return.
    const QSet<int> doors = layout.doorsOfAcu.value(acuId);
    QSqlQuery q = SqlRunner::run(
        db, QStringLiteral("SELECT first_id, second_id, direction FROM r_door_reader_relation WHERE %1").arg(current));
    while (q.next()) {
        const int door = q.value(0).toInt(), reader = q.value(1).toInt();
        // Both the door and the reader must belong to this controller. The index operator creates
        // the door's entry, so a door with no such reader does not appear at all and gets no
        // profiles or managers.
        if (doors.contains(door) && layout.acuOfReader.value(reader) == acuId)
            config.doors[door].readers.insert(reader, q.value(2).toInt());
    }
    // Runs once the doors are complete, so that each reader and door found gets its settings from
    // the keypad codes. A reader serving two doors is entered again with the same key.
    for (auto door = config.doors.begin(); door != config.doors.end(); ++door) {
        for (auto reader = door->readers.constBegin(); reader != door->readers.constEnd(); ++reader)
            config.readers.insert(reader.key(), codes.reader(reader.key()));
        door->threatcodeAlert = codes.threatcodeAlert(door.key());
    }
    // Periods are read whether or not they apply now, since their bounds go along with them. They
    // are appended in the order of the links' ids.
    q = SqlRunner::run(db,
                       QStringLiteral("SELECT first_id, second_id, valid_from, valid_to "
                                      "FROM r_door_profile_door_relation ORDER BY id"));
    while (q.next()) {
        // Looks the door up with find() because the index operator would add doors that belong to
        // other controllers.
        const auto door = config.doors.find(q.value(1).toInt());
        if (door != config.doors.end())
            door->profiles << Config::DoorProfilePeriod{q.value(0).toInt(), dateTimeAt(q, 2), dateTimeAt(q, 3)};
    }
    // The door is the first end here, whereas in the door profile relation above it is the second.
    q = SqlRunner::run(db, QStringLiteral("SELECT first_id, second_id FROM r_door_first_card_users_relation"));
    while (q.next()) {
        const auto door = config.doors.find(q.value(0).toInt());
        if (door != config.doors.end())
            door->managers.insert(q.value(1).toInt());
    }
}

} // namespace sarvik::backend
