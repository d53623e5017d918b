/*
 * Works out, for each controller, which parts of its configuration differ from what it last
 * received, and keeps the result as rows in e_pending_change_data. The readers turn the store's
 * current data into wanted items whose parameters are digests, readHeld loads the digests recorded
 * in e_uploaded_configuration, and changesOf compares the two into sorted rows. writeCache then
 * brings the cached rows in line with them. An upload takes the changes together with the digests
 * they stand for and hands those digests back through markReceived, which records them and
 * computes the diff again. Methods that write hold _mutex across both the diff and the write,
 * while commits merely set the stale flag.
 */
#include "sarvik/backend/devices/PendingChangeStore.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/devices/private/ControllerRulesReader.h"
#include "sarvik/backend/devices/private/ControllerScope.h"
#include "sarvik/backend/devices/private/DigestMemo.h"
#include "sarvik/backend/devices/private/KeypadCodes.h"
#include "sarvik/backend/devices/private/ReaderDefaults.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/PendingChangeData.h"

#include <QJsonDocument>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <tuple>

namespace sarvik::backend {

using common::APIException;
using db::EntityType;
using Param = db::PendingChangeDataChangedParameter;
using Kind = db::PendingChangeDataRelatedEntityType;
using Type = db::PendingChangeDataChangeType;

namespace {

// Key of the PostgreSQL advisory lock that serialises cache writes of all
// workstations.
constexpr qint64 cacheLockKey = 0x7665786150656e64; // "vexaPend"

// A card's validity digest starts with this when the card may not pass.
const QChar invalidMark = QLatin1Char('x');
// Takes the place of the invalid mark on a card that may pass. changesOf looks at this first
// character to tell a card that was blocked or freed from one whose dates were edited.
const QChar validMark = QLatin1Char('v');

QString digest(const QString& text)
{
    return DigestMemo::digest(text);
}

// The parameters of an item and their digests; what is not set has none.
using State = QMap<int, QString>;

// QMap iterates in ascending key order, so equal states give equal texts and can be compared as
// strings. For example, digests "b" under 3 and "a" under 1 become "1=a;3=b". A digest must not
// contain a semicolon, since decode splits there.
QString encode(const State& state)
{
    QStringList parts;
    for (auto it = state.begin(); it != state.end(); ++it)
        parts << QString::number(it.key()) + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char(';'));
}

// The inverse of encode. Each part is cut at its first equals sign, so one inside the value
// survives. Parts with no key in front of the sign are dropped, and an empty text gives an empty
// state.
State decode(const QString& text)
{
    State state;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int at = part.indexOf(QLatin1Char('='));
        if (at > 0)
            state.insert(part.left(at).toInt(), part.mid(at + 1));
    }
    return state;
}

// Gives the entity type under which pendingChanges groups an item's changes. A new item kind needs
// a case here: without one a debug build stops at the assertion and a release build files the item
// under ACU.
EntityType entityTypeOf(Kind kind)
{
    switch (kind) {
    case Kind::Controller:
        return EntityType::ACU;
    case Kind::User:
        return EntityType::User;
    case Kind::Card:
        return EntityType::Card;
    case Kind::TimeProfile:
        return EntityType::TimeProfile;
    case Kind::DoorProfile:
        return EntityType::DoorProfile;
    case Kind::AccessGroup:
        return EntityType::AccessGroup;
    case Kind::AntiPassbackArea:
        return EntityType::AntiPassbackAreaACU;
    default:
        Q_ASSERT(false);
        return EntityType::ACU;
    }
}

QString text(const QSqlQuery& query, int column)
{
    return query.value(column).toString();
}

// The columns joined, as one digest's input.
QString joined(const QSqlQuery& query, int from, int to)
{
    // The range is half open: joined(q, 4, 7) takes columns 4, 5 and 6. A NULL column adds an
    // empty text but keeps its separator, so a value that moves from one column to its neighbour
    // still changes the digest.
    QStringList values;
    for (int c = from; c < to; ++c)
        values << text(query, c);
    return values.join(QLatin1Char('|'));
}

// An item as the store wants it on one controller. The key is its label, a name or a card number,
// and is copied into the rows. changesOf compares the state alone, so a new label by itself makes
// no change, though it does replace the cached rows of an item that is already pending.
struct Desired
{
    QString key;
    State state;
    // Nothing to send while the controller lacks it: a card that may not pass.
    bool needless = false;
};

// Items per controller as the store asks them.
using Wanted = QHash<int, QHash<PendingChangeStore::Item, Desired>>;

// An item as last recorded for a controller. The state stays in its encoded form because most
// comparisons end with a plain text match, and changesOf decodes it when the texts differ.
struct Received
{
    QString key;
    QString encoded;
};
using Held = QHash<int, QHash<PendingChangeStore::Item, Received>>;

// One pending change, with the same six values that a cache row stores besides its id and entity
// type.
struct Row
{
    int acu = 0;
    Kind kind{};
    int id = 0;
    QString key;
    Type type{};
    Param param{};
    bool operator<(const Row& o) const
    {
        // The order covers all six fields because writeCache takes two rows as the same when
        // neither is less than the other. A field left out here would let a changed row pass as
        // already stored.
        return std::tie(acu, kind, id, key, type, param) < std::tie(o.acu, o.kind, o.id, o.key, o.type, o.param);
    }
    bool operator==(const Row& o) const
    {
        return std::tie(acu, kind, id, key, type, param) == std::tie(o.acu, o.kind, o.id, o.key, o.type, o.param);
    }
};

// The changes of one item: all its parameters when the controller lacks
// it, the differing ones when it holds another state, a removal when the
// store no longer asks it.
void changesOf(int acu, const PendingChangeStore::Item& item, const Desired* want, const Received* held,
               QList<Row>& rows)
{
    // At least one of want and held must be set, since the label comes from the held item when the
    // store no longer wants it. compute keeps to this: it passes either a wanted item or a held
    // one that is not wanted.
    const auto add = [&](Type type, int param) {
        rows << Row{acu, item.type, item.id, want ? want->key : held->key, type, Param(param)};
    };
    const bool card = item.type == Kind::Card;
    const int validity = int(Param::Validity);
    if (!held) {
        // A card that may not pass and that the controller does not hold needs no upload, so it
        // gets no rows at all. The same card already held goes on to the comparison below.
        if (want->needless)
            return;
        for (auto it = want->state.begin(); it != want->state.end(); ++it)
            add(Type::Added, it.key());
        return;
    }
    if (!want) {
        // Profiles and anti-passback areas carry a single digest under None, so their removal is
        // reported under None too. For the other kinds the removal is reported as the loss of
        // their privileges.
        const bool whole =
            item.type == Kind::TimeProfile || item.type == Kind::DoorProfile || item.type == Kind::AntiPassbackArea;
        add(Type::Removed, whole ? int(Param::None) : int(Param::Privileges));
        return;
    }
    if (encode(want->state) == held->encoded)
        return;
    const State heldState = decode(held->encoded);
    // The union of both sides is needed, because a parameter may have appeared or vanished. With
    // "1=a;2=b" held and 1=a, 3=c wanted, parameter 1 is equal and skipped, while 2 and 3 each
    // give a Modified row.
    QSet<int> params;
    for (auto it = want->state.begin(); it != want->state.end(); ++it)
        params.insert(it.key());
    for (auto it = heldState.begin(); it != heldState.end(); ++it)
        params.insert(it.key());
    QList<int> sorted = params.values();
    std::sort(sorted.begin(), sorted.end());
    for (const int param : sorted) {
        // A parameter missing on one side reads as an empty text here, which differs from a digest
        // and so counts as a change.
        const QString now = want->state.value(param), before = heldState.value(param);
        if (now == before)
            continue;
        // A flip of the mark outranks a change of dates. Going from "v" to "x" gives Removed, from
        // "x" to "v" gives Restored, and two "v" texts with different digests give Modified.
        if (card && param == validity && now.startsWith(invalidMark) != before.startsWith(invalidMark))
            add(now.startsWith(invalidMark) ? Type::Removed : Type::Restored, param);
        else
            add(Type::Modified, param);
    }
}

} // namespace

// The result of one computation. acus holds the controllers that were found and limits what
// writeCache may touch, wanted stays available so that take and markReceived can copy states out
// of it, and rows is what the cache should contain for those controllers.
struct PendingChangeStore::Diff
{
    QSet<int> acus;
    QHash<int, QString> serials;
    Wanted wanted;
    Held held;
    QList<Row> rows; // sorted
};

namespace {

// Hand-written reads of the store's current configuration.
class Reader
{
public:
    explicit Reader(StoreEntityService& store) : _db(store.connections().database()) {}

    QSqlQuery run(const QString& sql, const QVariantList& values = {}) const
    {
        QSqlQuery query = SqlRunner::run(_db, sql, values);
        return query;
    }

    QSqlDatabase _db;
};

// An SQL condition put into the queries through arg. Some of them write it after a table alias, as
// in "cu.%1", so its text has to begin with a column name.
const QString& current = ControllerScope::current;

using Layout = ControllerScope::Layout;
using Privileges = ControllerScope::Privileges;

// Sorting and dropping duplicates makes the digest depend on the set of rights alone. Entries b,
// a, b and entries a, b both become "a,b", so a right reached by two paths is no change.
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
    // The left joins keep a group that has no timelines, so its number and weekdays still count. A
    // profile without groups gets no entry, and the callers then read an empty text for it.
    QHash<int, QStringList> parts;
    QSqlQuery q = reader.run(QStringLiteral("SELECT l.first_id, g.number, g.weekdays, t.entity_type, t.start_time, "
                                            "t.end_time, t.\"condition\", t.fallback_operation, t.\"operation\" "
                                            "FROM %1 l JOIN e_timeline_group g ON g.id = l.second_id "
                                            "LEFT JOIN r_timeline_group_timelines_relation gt ON gt.first_id = g.id "
                                            "LEFT JOIN e_timeline t ON t.id = gt.second_id")
                                 .arg(relation));
    while (q.next())
        parts[q.value(0).toInt()] << joined(q, 1, 9);
    QHash<int, QString> out;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        // The query gives no row order, so the rows are sorted before joining. Otherwise the same
        // weeks could yield another digest on the next run and show up as a change.
        it->sort();
        out.insert(it.key(), it->join(QLatin1Char(',')));
    }
    return out;
}

// Per user, the doors whose manager operations his card opens.
QHash<int, QList<int>> managedDoors(const Reader& reader)
{
    // The relation goes from door to user, so the columns are swapped to look doors up by user.
    QHash<int, QList<int>> doors;
    QSqlQuery q = reader.run(QStringLiteral("SELECT first_id, second_id FROM r_door_first_card_users_relation"));
    while (q.next())
        doors[q.value(1).toInt()] << q.value(0).toInt();
    return doors;
}

// Adds the users first and their cards second. The card pass relies on the names and rights
// gathered by the user pass, so the two loops can't trade places.
void addUsersAndCards(const Reader& reader, const Layout& layout, const Privileges& privileges, const QDateTime& now,
                      Wanted& wanted)
{
    const QHash<int, QList<int>> managed = managedDoors(reader);
    const QHash<int, int> groupOf = ControllerScope::groupsOfUsers(reader._db);

    // Per user, per controller, the rights digest; users without one hold nothing.
    QHash<int, QHash<int, QString>> rightsOf;
    // Works out a user's digests on first use and keeps them, as the card loop needs them again.
    // The returned reference points into rightsOf, so don't hold it across a call for another
    // user, which may insert.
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
        // A user with no right on the controllers looked at is not wanted anywhere. If a
        // controller still holds him, compute finds no wanted item and reports a removal, and the
        // same follows for his cards because his name is not recorded.
        if (rights.isEmpty())
            continue;
        QString name = text(q, 1);
        // Without a display name the label is the last name followed by the first name. Trimming
        // removes the stray space when one of them is empty.
        if (name.isEmpty())
            name = QStringLiteral("%1 %2").arg(text(q, 3), text(q, 2)).trimmed();
        names.insert(user, name);
        State base;
        // Columns 4 to 6: the start and end of validity and the active flag. Deactivating a user
        // therefore shows as a changed validity and not as a removal.
        base.insert(int(Param::Validity), digest(joined(q, 4, 7)));
        // The user ID is typed with the PIN, so it is sent with it.
        if (!text(q, 7).isEmpty())
            base.insert(int(Param::Pin), digest(text(q, 7) + QLatin1Char('|') + text(q, 8)));
        if (groupOf.contains(user))
            base.insert(int(Param::AccessGroup), digest(QString::number(groupOf.value(user))));
        for (auto it = rights.begin(); it != rights.end(); ++it) {
            // The base is copied for each controller because the rights and the managed doors
            // differ from one controller to the next, while validity, PIN and group are the same
            // on all of them.
            State state = base;
            state.insert(int(Param::Privileges), it.value());
            QStringList doors;
            // Only the managed doors that belong to this controller count. A user who manages
            // doors 4 and 9, with 4 alone on this controller, gets the digest of "4", so a change
            // at door 9 leaves this controller without a pending change.
            for (const int door : managed.value(user)) {
                if (layout.doorsOfAcu.value(it.key()).contains(door))
                    doors << QString::number(door);
            }
            // The numbers are sorted as texts, so 9 and 10 become "10,9". That is enough, as the
            // order has to be repeatable and not numeric.
            doors.sort();
            if (!doors.isEmpty())
                state.insert(int(Param::ManagerGroup), digest(doors.join(QLatin1Char(','))));
            wanted[it.key()].insert({Kind::User, user}, {name, state});
        }
    }

    // The inner join leaves out cards without a current user. The left joins keep cards that have
    // no type or no status, whose columns then come back as NULL.
    q = reader.run(QStringLiteral("SELECT cu.first_id, c.id, c.number, c.valid_from, c.valid_to, ct.second_id, s.state "
                                  "FROM e_card c JOIN r_card_user_relation cu ON cu.second_id = c.id AND cu.%1 "
                                  "LEFT JOIN r_card_card_type_relation ct ON ct.first_id = c.id AND ct.%1 "
                                  "LEFT JOIN r_card_status_relation cs ON cs.first_id = c.id AND cs.%1 "
                                  "LEFT JOIN e_card_status s ON s.id = cs.second_id")
                       .arg(current));
    while (q.next()) {
        const int user = q.value(0).toInt();
        // names holds just the users with rights on some controller, so a card of another user is
        // not wanted. This check also ensures that rightsOf has an entry for the user when it is
        // read below.
        if (!names.contains(user))
            continue;
        // A card without a status counts as active. A status other than Active blocks it.
        const bool usable = q.value(6).isNull() || q.value(6).toInt() == int(db::CardStatusState::Active);
        const QDateTime validTo = SqlValueCodec::fromStorage(db::ValueKind::DateTime, {}, q.value(4)).toDateTime();
        // A card without an end date never expires. The comparison uses the store's time, passed
        // in by compute.
        const bool expired = validTo.isValid() && validTo < now;
        State base;
        // The mark stays in front of the digest in readable form so that changesOf can see it. It
        // follows the card's status alone, and the digest covers columns 3 and 4, the validity
        // dates.
        base.insert(int(Param::Validity), (usable ? validMark : invalidMark) + digest(joined(q, 3, 5)));
        base.insert(int(Param::CardType), digest(text(q, 5)));
        const QHash<int, QString>& rights = rightsOf[user];
        for (auto it = rights.begin(); it != rights.end(); ++it) {
            State state = base;
            state.insert(int(Param::Privileges), it.value());
            // Expiry enters through the last value and not through the mark. An expired card that
            // the controller lacks is not sent, while one it already holds gets no row just
            // because its end date has passed, since its state is unchanged.
            wanted[it.key()].insert({Kind::Card, q.value(1).toInt()}, {text(q, 2), state, !usable || expired});
        }
    }
}

// A group becomes an item on the controllers where it has rights. A group without any rights is
// wanted nowhere, so a controller that still holds it gets a removal.
void addGroups(const Reader& reader, const Privileges& privileges, Wanted& wanted)
{
    QSqlQuery q = reader.run(QStringLiteral("SELECT id, name FROM e_access_group"));
    while (q.next()) {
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
    // A time profile goes to the controllers whose privileges use it, so the same profile can be
    // an item on several of them. It has one digest under None, which means an edit marks the
    // whole profile.
    for (auto it = privileges.profilesOf.begin(); it != privileges.profilesOf.end(); ++it) {
        for (const int profile : it.value()) {
            // Profile ids that have no row in e_time_profile are left out, so no item without a
            // name is created.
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
    // The layout lists doors by controller, but the links below name a door. The reverse map finds
    // its controller, and links to doors outside the layout are skipped.
    QHash<int, int> acuOfDoor;
    for (auto it = layout.doorsOfAcu.begin(); it != layout.doorsOfAcu.end(); ++it) {
        for (const int door : it.value())
            acuOfDoor.insert(door, it.key());
    }
    q = reader.run(
        QStringLiteral("SELECT first_id, second_id, valid_from, valid_to FROM r_door_profile_door_relation"));
    while (q.next()) {
        const auto acu = acuOfDoor.constFind(q.value(1).toInt());
        if (acu != acuOfDoor.constEnd())
            linked[*acu][q.value(0).toInt()] << joined(q, 1, 4);
    }
    for (auto it = linked.begin(); it != linked.end(); ++it) {
        for (auto profile = it->begin(); profile != it->end(); ++profile) {
            // The links come in no fixed order, so they are sorted before they enter the digest.
            // The digest joins the profile's weeks with the links on this controller: linking a
            // further door marks the profile on that door's controller and on no other.
            profile->sort();
            wanted[it.key()].insert(
                {Kind::DoorProfile, profile.key()},
                {doorNames.value(profile.key()),
                 {{int(Param::None), digest(doorWeeks.value(profile.key()) + profile->join(QLatin1Char(',')))}}});
        }
    }
}

void addSettings(const Reader& reader, const Layout& layout, const QSet<int>& acus, const KeypadCodes& codes,
                 Wanted& wanted)
{
    QHash<int, QStringList> doors;
    QSqlQuery q = reader.run(QStringLiteral("SELECT id, name, kind, has_sensor, relay_delay, relay_delay_handicap, "
                                            "alerts_mask, long_door_time, primary_relay_code, secondary_relay_code "
                                            "FROM e_door WHERE %1")
                                 .arg(current));
    QHash<int, QString> doorText;
    // All ten columns go in, the door's name included, so renaming a door shows as a changed door
    // configuration of its controller.
    while (q.next())
        doorText.insert(q.value(0).toInt(), joined(q, 0, 10));
    // The directions of its readers decide the enter and exit only operations.
    // The controller is sent its readers' kinds and modes too, those of the
    // settings for a reader on the defaults.
    q = reader.run(QStringLiteral("SELECT l.first_id, l.second_id, l.direction, r.\"kind\", r.\"mode\", "
                                  "r.default_reader_settings FROM r_door_reader_relation l "
                                  "JOIN e_reader r ON r.id = l.second_id AND r.%1 WHERE l.%1")
                       .arg(current));
    while (q.next()) {
        // Digests the kind and mode in effect rather than the stored ones. A reader on the
        // defaults therefore changes its controller's digest when the settings change, although
        // its own row stays as it was.
        const auto entry = ReaderDefaults::entryOf(q.value(5).toBool(), q.value(3), q.value(4), codes.settings());
        doors[q.value(0).toInt()]
            << QStringList{text(q, 1), text(q, 2), entry.kind.toString(), entry.mode.toString()}.join(QLatin1Char(':'));
    }
    for (auto it = doors.begin(); it != doors.end(); ++it) {
        // The readers of a door are sorted so that their order in the query can't change the
        // digest, then appended to the door's own text.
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
        // The layout holds the doors as a set, which has no fixed order. Sorting the ids keeps the
        // digest the same from run to run.
        QList<int> ownDoors = layout.doorsOfAcu.value(acu).values();
        std::sort(ownDoors.begin(), ownDoors.end());
        QStringList doorParts;
        for (const int door : ownDoors)
            doorParts << doorText.value(door);
        // The ranges follow the column order of the SELECT: 2 to 9 for the network, 10 to 12 for
        // the basic settings and 13 to 18 for the AUX inputs and relays. A column added in the
        // middle of the query shifts them, so the numbers here and the serial's 19 must move with
        // it.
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
        // Units of controllers outside this computation find no entry and are skipped. find is
        // used instead of the index operator so that no empty entry is created for them.
        const auto own = wanted.find(q.value(0).toInt());
        if (own == wanted.end())
            continue;
        const auto item = own->find({Kind::Controller, own.key()});
        // With several units on one controller the first one counts: the query is ordered by unit
        // id, and later units find the parameter already set.
        if (item != own->end() && !item->state.contains(int(Param::PowerSupplySettings)))
            item->state.insert(int(Param::PowerSupplySettings), digest(joined(q, 1, 4)));
    }
}

QString jsonDigest(const QJsonValue& value)
{
    // QJsonDocument takes an object or an array at its top level, so the value is wrapped in an
    // object. That way a bare string can be digested as well.
    return digest(QString::fromUtf8(QJsonDocument(QJsonObject{{QString(), value}}).toJson(QJsonDocument::Compact)));
}

// The door rules each controller enforces: its interlock, multicard and
// bag-check configurations as controller settings, its anti-passback areas as items,
// and the areas where a user passes as an exception on the user.
void addDoorRules(const Reader& reader, const Layout& layout, const QSet<int>& acus, Wanted& wanted)
{
    // Has to run after addUsersAndCards and addSettings, because it adds parameters to the user
    // and controller items that those have inserted and skips what it can't find.
    ControllerRulesReader::Configs configs;
    // Each controller starts with an empty configuration, so one without door rules also passes
    // through the loop below.
    for (const int acu : acus)
        configs.insert(acu, {});
    ControllerRulesReader(reader._db, layout).read(configs);
    QHash<int, QString> names;
    QSqlQuery q = reader.run(QStringLiteral("SELECT id, name FROM e_anti_passback_area_abstract"));
    while (q.next())
        names.insert(q.value(0).toInt(), text(q, 1));
    for (auto it = configs.begin(); it != configs.end(); ++it) {
        const QJsonObject json = it->toJson();
        auto& own = wanted[it.key()];
        const auto controller = own.find({Kind::Controller, it.key()});
        if (controller != own.end()) {
            // The parameter is set only while there is something to enforce. When the last
            // interlock area goes, the digest disappears from the wanted state and changesOf
            // reports the held one as Modified.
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
        // The controller's anti-passback setting is put in front of the digest of each of its
        // areas. Changing it therefore marks all areas of that controller as modified.
        const QString method = jsonDigest(json.value(QStringLiteral("antiPassback")));
        QHash<int, QStringList> exceptedIn; // user -> areas
        for (auto area = it->antiPassbackAreas.begin(); area != it->antiPassbackAreas.end(); ++area) {
            // Each area is serialised in a configuration of its own, so its digest doesn't depend
            // on the neighbours. Editing one area leaves the others without a pending change.
            ControllerConfiguration alone;
            alone.antiPassbackAreas.insert(area.key(), *area);
            own.insert(
                {Kind::AntiPassbackArea, area.key()},
                {names.value(area.key()),
                 {{int(Param::None), method + jsonDigest(alone.toJson().value(QStringLiteral("antiPassbackAreas")))}}});
            for (const int user : area->exceptions)
                exceptedIn[user] << QString::number(area.key());
        }
        for (auto user = exceptedIn.begin(); user != exceptedIn.end(); ++user) {
            // An excepted user without rights on this controller has no item there, so there is
            // nothing to attach the exception to and he is skipped.
            const auto item = own.find({Kind::User, user.key()});
            if (item == own.end())
                continue;
            user->sort();
            item->state.insert(int(Param::AntiPassbackSettings), digest(user->join(QLatin1Char(','))));
        }
    }
}

Held readHeld(const Reader& reader, const QSet<int>& acus)
{
    // The whole table is read and narrowed down here to the controllers of the diff. Items
    // recorded for others are ignored, so a diff of a few controllers can't report removals for
    // the rest.
    Held held;
    QSqlQuery q =
        reader.run(QStringLiteral("SELECT acu_id, item_type, item_id, item_key, state FROM e_uploaded_configuration"));
    while (q.next()) {
        const int acu = q.value(0).toInt();
        if (acus.contains(acu))
            held[acu].insert({Kind(q.value(1).toInt()), q.value(2).toInt()}, {text(q, 3), text(q, 4)});
    }
    return held;
}

} // namespace

PendingChangeStore::PendingChangeStore(std::shared_ptr<StoreEntityService> store, Uploading uploading)
    : _store(std::move(store)), _uploading(std::move(uploading))
{
}

const QList<EntityType>& PendingChangeStore::watchedEntities()
{
    // Lists the types that feed the digests and not just those that become items. An edited
    // Timeline, for one, changes the weeks of the profiles that use it. The list is built on the
    // first call and handed out by reference.
    static const QList<EntityType> types{
        EntityType::ACU, EntityType::Door, EntityType::Reader, EntityType::User, EntityType::Card,
        EntityType::CardStatus, EntityType::AccessGroup, EntityType::AccessPrivilege, EntityType::TimeProfile,
        EntityType::DoorProfile, EntityType::TimelineGroup, EntityType::Timeline, EntityType::AccessZone,
        // The door rules.
        EntityType::InterlockConfig, EntityType::AntiPassbackConfig, EntityType::AntiPassbackAreaAbstract,
        EntityType::AntiPassbackAreaACU, EntityType::AntiPassbackRuleAbstract, EntityType::APBRuleExceptionGroup,
        EntityType::APBRuleExceptionUser, EntityType::MulticardConfig, EntityType::MulticardRuleAbstract,
        EntityType::MulticardRuleExceptionGroup, EntityType::MulticardRuleExceptionUser,
        EntityType::MulticardRuleGroupMinimum, EntityType::MulticardRuleMandatoryUser, EntityType::BagcheckConfig,
        EntityType::BagcheckRuleAbstract, EntityType::BagcheckRuleCheckGroup, EntityType::BagcheckRuleExceptionGroup,
        EntityType::BagcheckRuleExceptionUser,
        // Readers on the defaults follow the settings.
        EntityType::SettingsData};
    return types;
}

const QList<db::RelationType>& PendingChangeStore::watchedRelations()
{
    // Links count as well as entities: the rights a card carries, for example, follow from
    // CardUserRelation and the privileges of that user.
    static const QList<db::RelationType> types{
        db::RelationType::ReaderACURelation, db::RelationType::DoorReaderRelation,
        db::RelationType::DoorFirstCardUsersRelation, db::RelationType::ZoneDoorRelation,
        db::RelationType::ReaderPrivilegesRelation, db::RelationType::ZonePrivilegesRelation,
        db::RelationType::UserPrivilegesRelation, db::RelationType::AccessGroupPrivilegesRelation,
        db::RelationType::PrivilegesTimeProfileRelation, db::RelationType::AccessGroupUserRelation,
        db::RelationType::CardUserRelation, db::RelationType::CardCardTypeRelation,
        db::RelationType::CardStatusRelation, db::RelationType::DoorProfileDoorRelation,
        db::RelationType::TimeProfileTimelineRelation, db::RelationType::TimelineGroupTimelinesRelation,
        db::RelationType::DoorProfileDoorTimelineRelation,
        // The door rules.
        db::RelationType::ACUInterlockConfigRelation, db::RelationType::InterlockConfigDoorsRelation,
        db::RelationType::ACUAntiPassbackConfigRelation, db::RelationType::ACUAntiPassbackAreaRelation,
        db::RelationType::ACUAntiPassbackAreaReadersRelation, db::RelationType::AntiPassbackAreaRulesRelation,
        db::RelationType::APBExceptionGroupRulesRelation, db::RelationType::APBExceptionUserRulesRelation,
        db::RelationType::MulticardConfigReaderRelation, db::RelationType::MulticardConfigZoneRelation,
        db::RelationType::MulticardConfigRulesRelation, db::RelationType::MulticardGroupRulesRelation,
        db::RelationType::MulticardExceptionGroupRulesRelation, db::RelationType::MulticardExceptionUserRulesRelation,
        db::RelationType::MulticardMandatoryUserRulesRelation, db::RelationType::BagcheckConfigReaderRelation,
        db::RelationType::BagcheckConfigZoneRelation, db::RelationType::BagcheckConfigRulesRelation,
        db::RelationType::BagcheckGroupRulesRelation, db::RelationType::BagcheckExceptionGroupRulesRelation,
        db::RelationType::BagcheckExceptionUserRulesRelation};
    return types;
}

// An empty set stands for all current controllers, and ids that are not current are silently left
// out, which knownControllers checks for. The method reads and compares but writes nothing, so
// writing the rows is up to the caller.
PendingChangeStore::Diff PendingChangeStore::compute(const QSet<int>& acuIds)
{
    Diff diff;
    // Not mentioned again below, but its scope spans all the digest calls of this computation.
    const DigestMemo memo;
    const Reader reader(*_store);
    QSqlQuery q = reader.run(QStringLiteral("SELECT id, serial FROM e_acu WHERE %1").arg(current));
    while (q.next()) {
        const int acu = q.value(0).toInt();
        if (acuIds.isEmpty() || acuIds.contains(acu)) {
            diff.acus.insert(acu);
            diff.serials.insert(acu, text(q, 1));
        }
    }
    const Layout layout = ControllerScope::readLayout(reader._db, diff.acus);
    const Privileges privileges = ControllerScope::readPrivileges(reader._db, layout);
    addUsersAndCards(reader, layout, privileges, _store->now(), diff.wanted);
    addGroups(reader, privileges, diff.wanted);
    addProfiles(reader, layout, privileges, diff.wanted);
    addSettings(reader, layout, diff.acus, KeypadCodes(reader._db), diff.wanted);
    addDoorRules(reader, layout, diff.acus, diff.wanted);
    diff.held = readHeld(reader, diff.acus);
    for (const int acu : diff.acus) {
        // The index operator adds an empty entry for a controller that wants nothing or holds
        // nothing. The loops below then still run for it, and everything it holds becomes a
        // removal.
        const auto& want = diff.wanted[acu];
        const auto& held = diff.held[acu];
        for (auto it = want.begin(); it != want.end(); ++it) {
            const auto was = held.constFind(it.key());
            changesOf(acu, it.key(), &it.value(), was == held.constEnd() ? nullptr : &was.value(), diff.rows);
        }
        // The loop above has covered all wanted items, held or not. What is left are the items the
        // controller holds and the store no longer wants.
        for (auto it = held.begin(); it != held.end(); ++it) {
            if (!want.contains(it.key()))
                changesOf(acu, it.key(), nullptr, &it.value(), diff.rows);
        }
    }
    // The hashes above give the rows in no fixed order. The merge in writeCache depends on this
    // sort and goes wrong without it.
    std::sort(diff.rows.begin(), diff.rows.end());
    return diff;
}

// Deletes the cache rows the diff no longer has and inserts the missing
// ones, for the diff's controllers (and, with all, rows of any other, a
// deleted one's). Rows naming no controller are not the diff's.
void PendingChangeStore::writeCache(const Diff& diff, bool all)
{
    QSqlDatabase db = _store->connections().database();
    Transaction transaction(_store->transactions());
    // Taken before the stored rows are read. Otherwise two workstations could read the same rows,
    // both find a change missing and both insert it.
    SqlRunner::lockAcrossWorkstations(db, cacheLockKey);
    QList<QPair<Row, int>> stored;
    QSqlQuery q = SqlRunner::run(db,
                                 QStringLiteral("SELECT id, acu_id, related_entity_type, related_entity_id, "
                                                "item_key, change_type, changed_parameter "
                                                "FROM e_pending_change_data WHERE acu_id > 0"));
    while (q.next()) {
        const Row row{q.value(1).toInt(), Kind(q.value(2).toInt()), q.value(3).toInt(),
                      text(q, 4),         Type(q.value(5).toInt()), Param(q.value(6).toInt())};
        // A diff of selected controllers knows nothing of the others, so their rows must not enter
        // the merge, where they would count as stale. With all set they do enter, which clears the
        // rows of deleted controllers.
        if (all || diff.acus.contains(row.acu))
            stored << qMakePair(row, q.value(0).toInt());
    }
    std::sort(stored.begin(), stored.end(),
              [](const QPair<Row, int>& a, const QPair<Row, int>& b) { return a.first < b.first; });
    QList<int> stale;
    QList<Row> missing;
    int s = 0, d = 0;
    // Walks both sorted lists at once. With A, B, D stored and B, C, D in the diff, A is stale, B
    // and D match and C is missing. If B were stored twice, the second copy would find no partner
    // and be deleted too.
    while (s < stored.size() || d < diff.rows.size()) {
        // The end of a list is tested before its element is read, so neither index can run past
        // its list.
        if (d == diff.rows.size() || (s < stored.size() && stored.at(s).first < diff.rows.at(d))) {
            stale << stored.at(s++).second;
        } else if (s == stored.size() || diff.rows.at(d) < stored.at(s).first) {
            missing << diff.rows.at(d++);
        } else {
            // Rows present on both sides are left untouched and keep their ids, so a diff that
            // changes nothing deletes and inserts nothing.
            ++s;
            ++d;
        }
    }
    // Deleting in chunks bounds the number of values bound in one statement, however many rows are
    // stale.
    SqlRunner::forChunks(stale, [&db](const QVariantList& chunk) {
        SqlRunner::run(db,
                       QStringLiteral("DELETE FROM e_pending_change_data WHERE id IN (%1)")
                           .arg(SqlRunner::placeholders(chunk.size())),
                       chunk);
    });
    if (!missing.isEmpty()) {
        QSqlQuery insert = SqlRunner::prepare(
            db,
            QStringLiteral("INSERT INTO e_pending_change_data (entity_type, acu_id, related_entity_type, "
                           "related_entity_id, item_key, change_type, changed_parameter) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (const Row& row : missing)
            SqlRunner::rerun(insert,
                             {int(EntityType::PendingChangeData), row.acu, int(row.kind), row.id, row.key,
                              int(row.type), int(row.param)});
    }
    transaction.commit();
}

// Computes the diff of all controllers and writes it to the cache. The caller must hold _mutex.
PendingChangeStore::Diff PendingChangeStore::refresh()
{
    // Cleared before the store is read and not afterwards: a commit that lands during the
    // computation may be missing from the diff, and its mark has to survive so that the next check
    // computes again.
    _stale = false; // commits from now on make it stale again
    try {
        Diff diff = compute({});
        writeCache(diff, true);
        return diff;
    } catch (...) {
        // The cache was not brought up to date, so the flag is set again and the next
        // hasPendingChanges retries. No listener is told, since nothing new has been stored.
        _stale = true;
        throw;
    }
}

PendingChangeStore::PendingMap PendingChangeStore::pendingChanges()
{
    const std::lock_guard<std::mutex> guard(_mutex);
    const Diff diff = refresh();
    // The callback is optional, and without one no controller counts as uploading.
    const QSet<int> uploading = _uploading ? _uploading() : QSet<int>();
    PendingMap out;
    const auto acus = StoreEntityService::cloned(
        _store->getMany(EntityType::ACU, common::ConstantPredicate::All, common::EntityQueryMethod::Current));
    QHash<int, ControllerChanges> byAcu;
    for (const Row& row : diff.rows)
        byAcu[row.acu][entityTypeOf(row.kind)][row.key] << Change(row.type, row.param);
    for (const auto& entity : acus) {
        // Controllers with an upload in progress are left out, and so are those that were added
        // after the diff was computed, for which no statement can be made yet.
        if (uploading.contains(entity->getId()) || !diff.acus.contains(entity->getId()))
            continue;
        // A controller without changes still gets an entry, with an empty map, so callers can tell
        // it from one that was left out.
        out.insert(std::static_pointer_cast<db::ACU>(entity), byAcu.value(entity->getId()));
    }
    return out;
}

PendingChangeStore::CacheMap PendingChangeStore::cache()
{
    QHash<int, QString> serials;
    {
        // The lock covers the refresh alone. The rows are read back from the store afterwards,
        // outside it.
        const std::lock_guard<std::mutex> guard(_mutex);
        serials = refresh().serials;
    }
    CacheMap out;
    const auto rows = StoreEntityService::cloned(_store->getMany(
        EntityType::PendingChangeData, common::ConstantPredicate::All, common::EntityQueryMethod::Current));
    for (const auto& entity : rows) {
        const auto row = std::static_pointer_cast<db::PendingChangeData>(entity);
        // Rows are grouped by the serial of their controller. One whose controller is not in the
        // diff, such as a row naming no controller, ends up under an empty serial, and a missing
        // entity id counts as 0.
        out[serials.value(row->getAcuId())][row->getRelatedEntityType()][row->getRelatedEntityId().value_or(0)].insert(
            row);
    }
    return out;
}

void PendingChangeStore::resetCache()
{
    {
        const std::lock_guard<std::mutex> guard(_mutex);
        {
            // The block ends this transaction before refresh opens its own in writeCache. The
            // delete also takes the rows that name no controller, which writeCache never touches.
            Transaction transaction(_store->transactions());
            SqlRunner::run(_store->connections().database(), QStringLiteral("DELETE FROM e_pending_change_data"));
            transaction.commit();
        }
        refresh();
    }
    // Called once _mutex is released. A listener that asks for the changes straight away would
    // otherwise wait for a lock its own thread holds.
    notifyChanged();
}

void PendingChangeStore::setNotifier(std::function<void()> notify)
{
    // The notifier has a mutex of its own, so setting or calling it doesn't have to wait for a
    // diff running under _mutex.
    const std::lock_guard<std::mutex> guard(_notifierMutex);
    _notify = std::move(notify);
}

void PendingChangeStore::markStale()
{
    // Only the step from fresh to stale is announced. Three commits in a row give one
    // notification, and the next follows after a refresh has cleared the flag. _mutex is not
    // taken, so a commit doesn't wait for a running diff.
    if (!_stale.exchange(true))
        notifyChanged();
}

void PendingChangeStore::notifyChanged()
{
    std::function<void()> notify;
    {
        const std::lock_guard<std::mutex> guard(_notifierMutex);
        // The function is copied under the lock and called after it, so the listener may itself
        // call setNotifier, and replacing it meanwhile does not destroy the copy being run.
        notify = _notify;
    }
    if (notify)
        notify();
}

// The diff of the controllers, all of them current ones.
PendingChangeStore::Diff PendingChangeStore::knownControllers(const QList<int>& acuIds)
{
    QSet<int> wanted;
    for (const int id : acuIds)
        wanted.insert(id);
    // To compute an empty set means all controllers, but here an empty list must mean none. The id
    // 0 belongs to no controller and keeps the diff empty.
    Diff diff = compute(wanted.isEmpty() ? QSet<int>{0} : wanted);
    for (const int id : acuIds) {
        // compute drops ids that are not current, so an id missing from the diff is unknown or
        // deleted. The first such id throws, before the caller has written anything.
        if (!diff.acus.contains(id))
            throw APIException(APIException::InvalidData, QStringLiteral("Unknown controller: %1.").arg(id));
    }
    return diff;
}

QHash<int, QList<PendingChangeStore::Item>> PendingChangeStore::pendingItems(const QList<int>& acuIds)
{
    const std::lock_guard<std::mutex> guard(_mutex);
    const Diff diff = knownControllers(acuIds);
    QHash<int, QList<Item>> items;
    // Each controller asked for gets an entry, empty when nothing is pending.
    for (const int id : acuIds)
        items.insert(id, {});
    QSet<QPair<int, Item>> seen;
    for (const Row& row : diff.rows) {
        const Item item{row.kind, row.id};
        // An item has one row for each changed parameter but is listed once: a card with a new
        // type and new privileges gives two rows and one item. The order follows the sorted rows,
        // by kind and then by id.
        if (!seen.contains({row.acu, item})) {
            seen.insert({row.acu, item});
            items[row.acu] << item;
        }
    }
    return items;
}

QSet<int> PendingChangeStore::waitingItems(Kind kind)
{
    QSet<int> ids;
    // Computes afresh for all controllers without _mutex, and neither writes the cache nor touches
    // the stale flag. An item pending on several controllers is counted once.
    for (const Row& row : compute({}).rows) {
        if (row.kind == kind)
            ids.insert(row.id);
    }
    return ids;
}

// Returns the pending changes with the state each changed item has right now. Handing these states
// to markReceived after the upload records what was really sent, so an edit made in the meantime
// stays pending.
PendingChangeStore::Taken PendingChangeStore::take(const QList<int>& acuIds)
{
    const std::lock_guard<std::mutex> guard(_mutex);
    const Diff diff = knownControllers(acuIds);
    Taken taken;
    for (const int id : acuIds) {
        taken.changes.insert(id, {});
        taken.states.insert(id, {});
    }
    for (const Row& row : diff.rows) {
        const Item item{row.kind, row.id};
        taken.changes[row.acu] << TakenChange{item, row.type, row.param};
        auto& states = taken.states[row.acu];
        // The state belongs to the item and not to the single change, so the first row of an item
        // settles it.
        if (states.contains(item))
            continue;
        const auto wanted = diff.wanted.constFind(row.acu);
        const auto want = wanted == diff.wanted.constEnd() ? nullptr : &*wanted;
        const auto found = want ? want->constFind(item) : QHash<Item, Desired>::const_iterator();
        // An item that is no longer wanted gets an empty state, which tells store to delete its
        // record without writing a new one.
        if (want && found != want->constEnd())
            states.insert(item, ItemState{found->key, encode(found->state)});
        else
            states.insert(item, std::nullopt);
    }
    return taken;
}

void PendingChangeStore::markReceived(const QHash<int, QList<Item>>& received)
{
    {
        const std::lock_guard<std::mutex> guard(_mutex);
        // Throws for an unknown controller before anything is recorded. The states recorded are
        // those wanted at the time of this call, unlike the overload below, which records states
        // taken earlier.
        const Diff before = knownControllers(received.keys());
        States states;
        for (auto acu = received.begin(); acu != received.end(); ++acu) {
            auto& own = states[acu.key()];
            const auto& want = before.wanted.value(acu.key());
            for (const Item& item : acu.value()) {
                const auto found = want.constFind(item);
                // An item missing from the wanted ones has been removed from the controller, so an
                // empty state goes in and its record disappears.
                if (found != want.constEnd())
                    own.insert(item, ItemState{found->key, encode(found->state)});
                else
                    own.insert(item, std::nullopt);
            }
        }
        store(states);
    }
    notifyChanged();
}

// Drops the record of what the controller holds, so that everything it wants counts as Added again
// and the next upload sends it in full.
void PendingChangeStore::forget(int acuId)
{
    {
        const std::lock_guard<std::mutex> guard(_mutex);
        {
            Transaction transaction(_store->transactions());
            SqlRunner::run(_store->connections().database(),
                           QStringLiteral("DELETE FROM e_uploaded_configuration WHERE acu_id = ?"), {acuId});
            transaction.commit();
        }
        // Brings up to date the cache rows of this controller alone. If it is no longer a current
        // one, the diff is empty and its rows stay until the next refresh clears them.
        writeCache(compute({acuId}), false);
    }
    notifyChanged();
}

void PendingChangeStore::markReceived(const States& taken)
{
    {
        const std::lock_guard<std::mutex> guard(_mutex);
        // Called for its check alone, which throws when one of the controllers is no longer
        // current. The diff itself is not used, because the states come from the caller.
        knownControllers(taken.keys());
        store(taken);
    }
    notifyChanged();
}

// Replaces the records of the given items and then brings the cache of their controllers up to
// date. The caller must hold _mutex.
void PendingChangeStore::store(const States& received)
{
    QSqlDatabase db = _store->connections().database();
    {
        Transaction transaction(_store->transactions());
        // By id: a plan prepared while the table was small would scan it.
        QList<int> replaced;
        QSqlQuery q = SqlRunner::run(db,
                                     QStringLiteral("SELECT id, acu_id, item_type, item_id "
                                                    "FROM e_uploaded_configuration"));
        while (q.next()) {
            const auto own = received.constFind(q.value(1).toInt());
            // Only records of items that were received are replaced. Whatever else the controller
            // holds keeps its record.
            if (own != received.constEnd() && own->contains({Kind(q.value(2).toInt()), q.value(3).toInt()}))
                replaced << q.value(0).toInt();
        }
        SqlRunner::forChunks(replaced, [&db](const QVariantList& chunk) {
            SqlRunner::run(db,
                           QStringLiteral("DELETE FROM e_uploaded_configuration WHERE id IN (%1)")
                               .arg(SqlRunner::placeholders(chunk.size())),
                           chunk);
        });
        QSqlQuery insert = SqlRunner::prepare(db,
                                              QStringLiteral("INSERT INTO e_uploaded_configuration (entity_type, "
                                                             "acu_id, item_type, item_id, item_key, state) "
                                                             "VALUES (?, ?, ?, ?, ?, ?)"));
        for (auto acu = received.begin(); acu != received.end(); ++acu) {
            for (auto item = acu->begin(); item != acu->end(); ++item) {
                // An item with an empty state is one the controller has dropped. Its old record is
                // deleted above and none is inserted, so it counts as neither held nor pending.
                if (item.value())
                    SqlRunner::rerun(insert,
                                     {int(EntityType::UploadedConfiguration), acu.key(), int(item.key().type),
                                      item.key().id, item.value()->key, item.value()->encoded});
            }
        }
        // Committed before the diff is computed, which reads the records just written. Should the
        // diff fail, what the controllers received remains recorded.
        transaction.commit();
    }
    QSet<int> acus;
    for (const int id : received.keys())
        acus.insert(id);
    // Limited to the controllers received, so the cached rows of others stay. If there are none,
    // the empty set makes compute cover all current controllers.
    writeCache(compute(acus), false);
}

std::shared_ptr<common::DataSet> PendingChangeStore::controllers() const
{
    // The selection doesn't depend on the call, so it is built once and shared.
    static const BulkDataReader::Selection selection{{EntityType::ACU, EntityType::ACUStatus},
                                                     {db::RelationType::ACUCurrentStatusRelation},
                                                     common::EntityQueryMethod::Current};
    return BulkDataReader::read(*_store, selection);
}

bool PendingChangeStore::hasPendingChanges()
{
    // Under the lock: a running refresh has cleared the flag before it
    // wrote the cache, which is read only once it has.
    const std::lock_guard<std::mutex> guard(_mutex);
    // The diff is computed only when something was committed since the last refresh. Otherwise the
    // answer costs a single count of the cached rows.
    if (_stale)
        refresh();
    return _store->getCount(EntityType::PendingChangeData, common::ConstantPredicate::All,
                            common::EntityQueryMethod::Current)
        > 0;
}

} // namespace sarvik::backend
