/*
 * Works out what each controller should hold from the store's current configuration: per
 * controller, a set of items, each with a name and a state that maps a parameter to a digest of
 * the values behind it. WantedItems::read runs the add... steps one after another over a shared
 * Wanted map. The order counts: addDoorRules extends the user items left by addUsersAndCards and
 * the controller items left by addSettings, and finds nothing to extend if it runs earlier.
 * Digests are meant to be compared between reads, so rows that come in no fixed order are sorted
 * before they are hashed.
 */
#include "sarvik/backend/upload/private/WantedItems.h"

#include "sarvik/backend/controllers/ControllerRulesReader.h"
#include "sarvik/backend/controllers/KeypadCodes.h"
#include "sarvik/backend/devices/ReaderDefaults.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/backend/upload/private/DigestMemo.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/PendingChangeDataChangedParameter.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QJsonDocument>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace sarvik::backend {

namespace {

using Desired = WantedItems::Desired;
using Wanted = WantedItems::Wanted;
using Kind = db::PendingChangeDataRelatedEntityType;
using Param = db::PendingChangeDataChangedParameter;
using db::EntityType;
using State = WantedItems::State;
// Stands before the validity digest of a usable card, where WantedItems::invalidMark stands for
// any other. It is outside the digest, so a state tells the two apart without the dates that were
// hashed.
const QChar validMark = QLatin1Char('v');

// The hashing here goes through the memo, which read() keeps alive while the steps run; a step
// called outside read() would run without that memo.
QString digest(const QString& text)
{
    return DigestMemo::digest(text);
}

// A column as text.
QString text(const QSqlQuery& query, int column)
{
    return query.value(column).toString();
}

// The columns joined, as one digest's input.
QString joined(const QSqlQuery& query, int from, int to)
{
    // Takes from inclusive and to exclusive: joined(q, 4, 7) joins columns 4, 5 and 6. A null
    // column becomes an empty text but keeps its separator, so a value that moves to the next
    // column still changes the result. Callers count on the column order of their SELECT.
    QStringList values;
    for (int c = from; c < to; ++c)
        values << text(query, c);
    return values.join(QLatin1Char('|'));
}

// Hand-written reads of the store's current configuration.
class Reader
{
public:
    // QSqlDatabase is a handle, so the copy works on the caller's connection, and the reads see
    // what that connection sees.
    explicit Reader(QSqlDatabase db) : _db(std::move(db)) {}

    QSqlQuery run(const QString& sql, const QVariantList& values = {}) const
    {
        QSqlQuery query = SqlRunner::run(_db, sql, values);
        return query;
    }

    // Open to the functions below, since some hand the connection on to ControllerScope and
    // ControllerRulesReader.
    QSqlDatabase _db;
};

// The SQL condition for rows in force. It is used alone after WHERE and also directly behind a
// table alias, as in cu.%1, so it has to begin with a column name. Bound as a reference, it reads
// nothing from the string at start-up, whatever order the statics are constructed in.
const QString& current = ControllerScope::current;

using Layout = ControllerScope::Layout;
using Privileges = ControllerScope::Privileges;

// Makes the digest depend on which rights there are, not on how they were found: entries b, a, b
// become a,b. A right reached by two ways counts once, so losing one of the two is no change.
QString rightsDigest(const QList<ControllerScope::Right>& rights)
{
    QStringList entries;
    for (const ControllerScope::Right& right : rights)
        entries << right.entry();
    entries.sort();
    entries.removeDuplicates();
    return digest(entries.join(QLatin1Char(',')));
}

// A profile's weeks: its groups and their timelines, as one text.
QHash<int, QString> weeks(const Reader& reader, const QString& relation)
{
    // One text per row of a profile, keyed by the profile. The groups' timelines are left joined,
    // so a group without any still adds its number and weekdays. The relation goes into the SQL as
    // it is, so it must be a fixed table name, as both calls in addProfiles pass.
    QHash<int, QStringList> parts;
    QSqlQuery q = reader.run(QStringLiteral("SELECT l.first_id, g.number, g.weekdays, t.entity_type, t.start_time, "
                                            "t.end_time, t.\"condition\", t.fallback_operation, t.\"operation\" "
                                            "FROM %1 l JOIN e_timeline_group g ON g.id = l.second_id "
                                            "LEFT JOIN r_timeline_group_timelines_relation gt ON gt.first_id = g.id "
                                            "LEFT JOIN e_timeline t ON t.id = gt.second_id")
                                 .arg(relation));
    // Columns 1 to 8: the group's number and weekdays, then the timeline. Column 0 is the profile
    // and serves as the key.
    while (q.next())
        parts[q.value(0).toInt()] << joined(q, 1, 9);
    QHash<int, QString> out;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        // The query has no ORDER BY; without the sort the same weeks could give another digest at
        // the next read.
        it->sort();
        out.insert(it.key(), it->join(QLatin1Char(',')));
    }
    return out;
}

// Per user, the doors whose manager operations his card opens.
QHash<int, QList<int>> managedDoors(const Reader& reader)
{
    // Doors of every controller are mixed in a user's list; addUsersAndCards picks those of the
    // controller at hand.
    QHash<int, QList<int>> doors;
    QSqlQuery q = reader.run(QStringLiteral("SELECT first_id, second_id FROM r_door_first_card_users_relation"));
    while (q.next())
        doors[q.value(1).toInt()] << q.value(0).toInt();
    return doors;
}

// Users come before cards because the card loop relies on what the user loop leaves behind: names
// says whose cards count, and rightsOf holds the digests they share with their holder.
void addUsersAndCards(const Reader& reader, const Layout& layout, const Privileges& privileges, const QDateTime& now,
                      Wanted& wanted)
{
    const QHash<int, QList<int>> managed = managedDoors(reader);
    const QHash<int, int> groupOf = ControllerScope::groupsOfUsers(reader._db);

    // Per user, per controller, the rights digest; users without one hold nothing.
    QHash<int, QHash<int, QString>> rightsOf;
    // Works out a user's digests at the first call and keeps them for his cards. The reference
    // points into rightsOf, where a later insert may move the entries, so use it before asking for
    // another user.
    const auto rightsAt = [&](int user) -> const QHash<int, QString>& {
        auto found = rightsOf.find(user);
        if (found != rightsOf.end())
            return *found;
        const ControllerScope::Rights all = ControllerScope::rightsOf(privileges, user, groupOf);
        QHash<int, QString> digests;
        for (auto it = all.begin(); it != all.end(); ++it)
            digests.insert(it.key(), rightsDigest(it.value()));
        return *rightsOf.insert(user, digests);
    };

    QHash<int, QString> names;
    QSqlQuery q = reader.run(
        QStringLiteral("SELECT id, display_name, first_name, last_name, valid_from, valid_to, is_active, pin, user_id "
                       "FROM e_user WHERE %1")
            .arg(current));
    while (q.next()) {
        const int user = q.value(0).toInt();
        const auto& rights = rightsAt(user);
        // A user without rights on any controller gets no item and no entry in names, which drops
        // his cards further down as well.
        if (rights.isEmpty())
            continue;
        QString name = text(q, 1);
        // Last name first. Trimming removes the space that stays when one of the two is missing.
        if (name.isEmpty())
            name = QStringLiteral("%1 %2").arg(text(q, 3), text(q, 2)).trimmed();
        names.insert(user, name);
        State base;
        // valid_from, valid_to and is_active together, so deactivating a user shows as a change of
        // validity. The base holds what is the same on every controller; privileges and managed
        // doors are added per controller below.
        base.insert(int(Param::Validity), digest(joined(q, 4, 7)));
        // The user ID is typed with the PIN, so it is sent with it.
        if (!text(q, 7).isEmpty())
            base.insert(int(Param::Pin), digest(text(q, 7) + QLatin1Char('|') + text(q, 8)));
        // Without a group the parameter is left out, so joining, changing and leaving a group each
        // alter the state.
        if (groupOf.contains(user))
            base.insert(int(Param::AccessGroup), digest(QString::number(groupOf.value(user))));
        for (auto it = rights.begin(); it != rights.end(); ++it) {
            State state = base;
            state.insert(int(Param::Privileges), it.value());
            QStringList doors;
            // Restricted to this controller's doors, so a managed door elsewhere does not touch
            // the item here.
            for (const int door : managed.value(user)) {
                if (layout.doorsOfAcu.value(it.key()).contains(door))
                    doors << QString::number(door);
            }
            // Sorted as texts, so 10 comes before 9; for the digest it matters just that the order
            // is the same each time.
            doors.sort();
            if (!doors.isEmpty())
                state.insert(int(Param::ManagerGroup), digest(doors.join(QLatin1Char(','))));
            wanted[it.key()].insert({Kind::User, user}, {name, state});
        }
    }

    // The holder is an inner join, so a card nobody holds yields no item. Type and status are left
    // joined, so a card lacking either is still read.
    q = reader.run(QStringLiteral("SELECT cu.first_id, c.id, c.number, c.valid_from, c.valid_to, ct.second_id, s.state "
                                  "FROM e_card c JOIN r_card_user_relation cu ON cu.second_id = c.id AND cu.%1 "
                                  "LEFT JOIN r_card_card_type_relation ct ON ct.first_id = c.id AND ct.%1 "
                                  "LEFT JOIN r_card_status_relation cs ON cs.first_id = c.id AND cs.%1 "
                                  "LEFT JOIN e_card_status s ON s.id = cs.second_id")
                       .arg(current));
    while (q.next()) {
        const int user = q.value(0).toInt();
        if (!names.contains(user))
            continue;
        // A card without a status row counts as active; any other state than Active makes it
        // unusable.
        const bool usable = q.value(6).isNull() || q.value(6).toInt() == int(db::CardStatusState::Active);
        const QDateTime validTo = SqlValueCodec::fromStorage(db::ValueKind::DateTime, {}, q.value(4)).toDateTime();
        // A card without a valid end date does not expire.
        const bool expired = validTo.isValid() && validTo < now;
        State base;
        // The mark changes when the card is blocked or released though its dates stay the same.
        // Expiry is left out of the state and goes into the item beside it, so the mere passing of
        // time does not make the state differ.
        base.insert(int(Param::Validity), (usable ? validMark : WantedItems::invalidMark) + digest(joined(q, 3, 5)));
        base.insert(int(Param::CardType), digest(text(q, 5)));
        // The entry exists, since names holds just the users rightsAt was asked for; the lookup
        // inserts nothing while the reference is in use.
        const QHash<int, QString>& rights = rightsOf[user];
        // The controller holds a card with its holder, whose validity and
        // rights it decides by: another holder of the same rights is news.
        const QString holder = QLatin1Char('@') + text(q, 0);
        for (auto it = rights.begin(); it != rights.end(); ++it) {
            State state = base;
            // For holder 7 the value is the rights digest followed by @7.
            state.insert(int(Param::Privileges), it.value() + holder);
            wanted[it.key()].insert({Kind::Card, q.value(1).toInt()}, {text(q, 2), state, !usable || expired});
        }
    }
}

void addGroups(const Reader& reader, const Privileges& privileges, Wanted& wanted)
{
    QSqlQuery q = reader.run(QStringLiteral("SELECT id, name FROM e_access_group"));
    while (q.next()) {
        // A group that privileges does not know gives empty rights, so it becomes an item on no
        // controller. Its name is kept apart from the state, so renaming it leaves the digest as
        // it was.
        const ControllerScope::Rights rights = privileges.ofGroup.value(q.value(0).toInt());
        for (auto it = rights.begin(); it != rights.end(); ++it)
            wanted[it.key()].insert({Kind::AccessGroup, q.value(0).toInt()},
                                    {text(q, 1), {{int(Param::Privileges), rightsDigest(it.value())}}});
    }
}

void addProfiles(const Reader& reader, const Layout& layout, const Privileges& privileges, Wanted& wanted)
{
    const QHash<int, QString> timeWeeks = weeks(reader, QStringLiteral("r_time_profile_timeline_relation"));
    QHash<int, QString> timeNames;
    QSqlQuery q = reader.run(QStringLiteral("SELECT id, name, number FROM e_time_profile"));
    while (q.next())
        timeNames.insert(q.value(0).toInt(), text(q, 1));
    // A controller gets the time profiles its privileges refer to, not all there are; an id
    // without a row in e_time_profile is passed over.
    for (auto it = privileges.profilesOf.begin(); it != privileges.profilesOf.end(); ++it) {
        for (const int profile : it.value()) {
            if (timeNames.contains(profile))
                wanted[it.key()].insert(
                    {Kind::TimeProfile, profile},
                    {timeNames.value(profile), {{int(Param::None), digest(timeWeeks.value(profile))}}});
        }
    }

    const QHash<int, QString> doorWeeks = weeks(reader, QStringLiteral("r_door_profile_door_timeline_relation"));
    QHash<int, QString> doorNames;
    q = reader.run(QStringLiteral("SELECT id, name FROM e_door_profile"));
    while (q.next())
        doorNames.insert(q.value(0).toInt(), text(q, 1));
    // Per controller and profile: its doors with their periods.
    QHash<int, QHash<int, QStringList>> linked;
    // Turns the layout round, from door to controller, so that each link below is placed with one
    // lookup. Links of doors outside the layout find no controller and are dropped.
    QHash<int, int> acuOfDoor;
    for (auto it = layout.doorsOfAcu.begin(); it != layout.doorsOfAcu.end(); ++it) {
        for (const int door : it.value())
            acuOfDoor.insert(door, it.key());
    }
    q = reader.run(
        QStringLiteral("SELECT first_id, second_id, valid_from, valid_to FROM r_door_profile_door_relation"));
    while (q.next()) {
        const auto acu = acuOfDoor.constFind(q.value(1).toInt());
        // Door, valid_from and valid_to, so linking another door or moving a period changes the
        // profile on that controller alone.
        if (acu != acuOfDoor.constEnd())
            linked[*acu][q.value(0).toInt()] << joined(q, 1, 4);
    }
    for (auto it = linked.begin(); it != linked.end(); ++it) {
        for (auto profile = it->begin(); profile != it->end(); ++profile) {
            profile->sort();
            // Weeks and door links share one digest, so a change of either marks the profile. A
            // profile linked to none of a controller's doors is not wanted there.
            wanted[it.key()].insert(
                {Kind::DoorProfile, profile.key()},
                {doorNames.value(profile.key()),
                 {{int(Param::None), digest(doorWeeks.value(profile.key()) + profile->join(QLatin1Char(',')))}}});
        }
    }
}

// The configurations the controllers are sent, as far as the door rules and
// the doors' open times go: read as the configuration reader reads them.
ControllerRulesReader::Configs rulesOf(const Reader& reader, const Layout& layout, const QSet<int>& acus)
{
    // The doors are entered before the reader runs, and a controller without doors gets its entry
    // too.
    ControllerRulesReader::Configs configs;
    for (const int acu : acus) {
        ControllerConfiguration& config = configs[acu];
        for (const int door : layout.doorsOfAcu.value(acu))
            config.doors.insert(door, {});
    }
    ControllerRulesReader(reader._db, layout).read(configs);
    return configs;
}

// Per door, how long a grant keeps it open where it follows the system's
// time, and that time is not the built-in one (as before it was counted).
QHash<int, int> systemOpenTimes(const ControllerRulesReader::Configs& rules, const QHash<int, int>& ownOpenTime)
{
    // A negative own time means the door follows the system's. With a built-in time of, say, 3000,
    // such a door read as 5000 gets an entry and one read as 3000 gets none. A door with its own
    // time is left out, as that column is already part of its text in addSettings.
    const int builtIn = db::getDefaultValue(db::SettingsDataKey::RelayDelay).toInt();
    QHash<int, int> out;
    for (const ControllerConfiguration& config : rules) {
        for (auto door = config.doors.begin(); door != config.doors.end(); ++door) {
            if (ownOpenTime.value(door.key()) < 0 && door->openMs != builtIn)
                out.insert(door.key(), door->openMs);
        }
    }
    return out;
}

// A door's text grows in three steps, its columns, the system's open time, then its readers, and
// ends up in the DoorConfiguration digest of its controller. Changing the order or format of these
// parts changes the digest of doors nobody touched.
void addSettings(const Reader& reader, const Layout& layout, const QSet<int>& acus, const KeypadCodes& codes,
                 const ControllerRulesReader::Configs& rules, Wanted& wanted)
{
    QHash<int, QStringList> doors;
    QSqlQuery q = reader.run(QStringLiteral("SELECT id, name, kind, has_sensor, relay_delay, relay_delay_handicap, "
                                            "alerts_mask, long_door_time, primary_relay_code, secondary_relay_code "
                                            "FROM e_door WHERE %1")
                                 .arg(current));
    QHash<int, QString> doorText;
    QHash<int, int> ownOpenTime;
    while (q.next()) {
        // The name is among these columns, so renaming a door changes its controller's state,
        // whereas the controller's own name stays outside it.
        doorText.insert(q.value(0).toInt(), joined(q, 0, 10));
        ownOpenTime.insert(q.value(0).toInt(), q.value(4).toInt());
    }
    const QHash<int, int> systemOpen = systemOpenTimes(rules, ownOpenTime);
    for (auto it = systemOpen.begin(); it != systemOpen.end(); ++it)
        doorText[it.key()] += QStringLiteral("|open:") + QString::number(it.value());
    // The directions of its readers decide the enter and exit only operations.
    // The controller is sent its readers' kinds and modes too, those of the
    // settings for a reader on the defaults.
    q = reader.run(QStringLiteral("SELECT l.first_id, l.second_id, l.direction, r.\"kind\", r.\"mode\", "
                                  "r.default_reader_settings FROM r_door_reader_relation l "
                                  "JOIN e_reader r ON r.id = l.second_id AND r.%1 WHERE l.%1")
                       .arg(current));
    while (q.next()) {
        // Resolved before hashing, so a change of the default reader settings shows at the doors
        // whose readers follow them, though their rows stay the same.
        const auto entry = ReaderDefaults::entryOf(q.value(5).toBool(), q.value(3), q.value(4), codes.settings());
        doors[q.value(0).toInt()]
            << QStringList{text(q, 1), text(q, 2), entry.kind.toString(), entry.mode.toString()}.join(QLatin1Char(':'));
    }
    for (auto it = doors.begin(); it != doors.end(); ++it) {
        it->sort();
        doorText[it.key()] += QLatin1Char('|') + it->join(QLatin1Char(','));
    }
    q = reader.run(QStringLiteral("SELECT id, name, network_mode, ip_address, netmask, gateway, custom_host, udp_port, "
                                  "default_udp_port, service_port, door_mode, acu_type, protocol, aux_input1_config, "
                                  "aux_input2_config, aux_relay1_config, aux_relay2_config, aux_relay1_schedule, "
                                  "aux_relay2_schedule, serial FROM e_acu WHERE %1")
                       .arg(current));
    while (q.next()) {
        const int acu = q.value(0).toInt();
        if (!acus.contains(acu))
            continue;
        // The layout's doors come in no fixed order; sorting them by id keeps the joined text
        // equal from one read to the next.
        QList<int> ownDoors = layout.doorsOfAcu.value(acu).values();
        std::sort(ownDoors.begin(), ownDoors.end());
        QStringList doorParts;
        for (const int door : ownDoors)
            doorParts << doorText.value(door);
        // The ranges follow the SELECT: 2 to 9 network, 10 to 12 basic, 13 to 18 auxiliary inputs
        // and relays. The serial, column 19, is in no range and serves the keypad lookup. A column
        // inserted into the query shifts all that follow it.
        State state{{int(Param::NetworkSettings), digest(joined(q, 2, 10))},
                    {int(Param::BasicSettings), digest(joined(q, 10, 13))},
                    {int(Param::DoorConfiguration), digest(doorParts.join(QLatin1Char(',')))},
                    {int(Param::AuxIoSettings), digest(joined(q, 13, 19))}};
        // None where no keypad takes a code, as before the codes were counted.
        if (const QString keypads = codes.heldText(acu, text(q, 19), layout); !keypads.isEmpty())
            state.insert(int(Param::KeyboardSettings), digest(keypads));
        wanted[acu].insert({Kind::Controller, acu}, {text(q, 1), state});
    }
    // The battery test schedule of its power supply, when it has one.
    q = reader.run(QStringLiteral("SELECT r.second_id, p.test_battery_frequency, p.test_battery_day_of_week, "
                                  "p.test_battery_time FROM r_acu_power_supply_relation r "
                                  "JOIN e_power_supply_unit p ON p.id = r.first_id ORDER BY p.id"));
    while (q.next()) {
        // Looked up with find, because operator[] would create an entry for a controller that has
        // no items.
        const auto own = wanted.find(q.value(0).toInt());
        if (own == wanted.end())
            continue;
        const auto item = own->find({Kind::Controller, own.key()});
        // The rows come by supply id and the first one stays: of two supplies on a controller, the
        // one with the lower id decides.
        if (item != own->end() && !item->state.contains(int(Param::PowerSupplySettings)))
            item->state.insert(int(Param::PowerSupplySettings), digest(joined(q, 1, 4)));
    }
}

QString jsonDigest(const QJsonValue& value)
{
    // A JSON document needs an object or array at its top, so the value is wrapped under an empty
    // key. QJsonObject keeps its keys sorted, so the order in which they were inserted does not
    // matter; the order within arrays does.
    return digest(QString::fromUtf8(QJsonDocument(QJsonObject{{QString(), value}}).toJson(QJsonDocument::Compact)));
}

// The door rules each controller enforces: its interlock, multicard and
// bag-check configurations as controller settings, its anti-passback areas as items,
// and the areas where a user passes as an exception on the user.
void addDoorRules(const Reader& reader, const ControllerRulesReader::Configs& configs, Wanted& wanted)
{
    QHash<int, QString> names;
    QSqlQuery q = reader.run(QStringLiteral("SELECT id, name FROM e_anti_passback_area_abstract"));
    while (q.next())
        names.insert(q.value(0).toInt(), text(q, 1));
    for (auto it = configs.begin(); it != configs.end(); ++it) {
        const QJsonObject json = it->toJson();
        auto& own = wanted[it.key()];
        // Present when addSettings found the controller's row; otherwise its interlock, multicard
        // and bag-check settings are skipped.
        const auto controller = own.find({Kind::Controller, it.key()});
        if (controller != own.end()) {
            // Left out when there is none, so a controller without such rules has the same state
            // as if they were not counted.
            if (!it->interlockAreas.isEmpty())
                controller->state.insert(int(Param::InterlockConfiguration),
                                         jsonDigest(json.value(QStringLiteral("interlock"))));
            if (!it->multicard.isEmpty())
                controller->state.insert(int(Param::MulticardAccess),
                                         jsonDigest(json.value(QStringLiteral("multicard"))));
            if (!it->bagchecks.isEmpty())
                controller->state.insert(int(Param::RandomCheckingConfiguration),
                                         jsonDigest(json.value(QStringLiteral("bagchecks"))));
        }
        // Put before the digest of every area, so a change of this common part marks all areas of
        // the controller.
        const QString method = jsonDigest(json.value(QStringLiteral("antiPassback")));
        QHash<int, QStringList> exceptedIn; // user -> areas
        for (auto area = it->antiPassbackAreas.begin(); area != it->antiPassbackAreas.end(); ++area) {
            // Written out on its own through the same toJson, so editing one area leaves the
            // digests of the others alone.
            ControllerConfiguration alone;
            alone.antiPassbackAreas.insert(area.key(), *area);
            own.insert(
                {Kind::AntiPassbackArea, area.key()},
                {names.value(area.key()),
                 {{int(Param::None), method + jsonDigest(alone.toJson().value(QStringLiteral("antiPassbackAreas")))}}});
            // Gathered per user across the areas, since the exceptions become one value on the
            // user's item.
            for (const int user : area->exceptions)
                exceptedIn[user] << QString::number(area.key());
        }
        for (auto user = exceptedIn.begin(); user != exceptedIn.end(); ++user) {
            const auto item = own.find({Kind::User, user.key()});
            // A user without rights on this controller has no item here, and an exception alone
            // does not create one.
            if (item == own.end())
                continue;
            // Areas 3 and 12 give 12,3, whichever was met first.
            user->sort();
            item->state.insert(int(Param::AntiPassbackSettings), digest(user->join(QLatin1Char(','))));
        }
    }
}

} // namespace

WantedItems::WantedItems(QSqlDatabase db) : _db(std::move(db)) {}

// acus narrows the settings and the door rules; the users, cards, groups and profiles go by layout
// and privileges. now decides just which cards have expired.
WantedItems::Wanted WantedItems::read(const Layout& layout, const Privileges& privileges, const QSet<int>& acus,
                                      const QDateTime& now) const
{
    // Many items share their values: each text is hashed once per read.
    const DigestMemo memo;
    Wanted wanted;
    const Reader reader(_db);
    addUsersAndCards(reader, layout, privileges, now, wanted);
    addGroups(reader, privileges, wanted);
    addProfiles(reader, layout, privileges, wanted);
    // Read once for both steps below, so the open times and the door rules come from the same
    // reading.
    const ControllerRulesReader::Configs rules = rulesOf(reader, layout, acus);
    addSettings(reader, layout, acus, KeypadCodes(_db), rules, wanted);
    addDoorRules(reader, rules, wanted);
    return wanted;
}

} // namespace sarvik::backend
