/*
 * Adds the rules that govern passage to configurations that already exist, keyed by controller ID:
 * door opening times, interlock, anti-passback, multicard and bag checks. Each part reads its
 * tables once for all controllers and hands the rows out by way of the layout, which tells which
 * controller a reader or door belongs to. Rows for controllers that are not in the given set are
 * skipped, and no configuration is added. Where a rule set spans several tables, the first query
 * creates the entries and keeps pointers to them, and later queries fill in readers, members and
 * exceptions through those pointers. Groups are resolved to their users on the way, so the results
 * name users only.
 */
#include "sarvik/backend/devices/private/ControllerRulesReader.h"

#include "sarvik/backend/visitors/BagcheckStore.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QSqlQuery>

namespace sarvik::backend {

using Config = ControllerConfiguration;

namespace {

// A reference, because a copy made during static initialisation could be taken before the other
// translation unit has set its string.
const QString& currentRecords = ControllerScope::current;

} // namespace

ControllerRulesReader::ControllerRulesReader(const QSqlDatabase& db, const ControllerScope::Layout& layout)
    : _db(db), _layout(layout)
{
}

// The doors must already be in the configurations, since readOpenTimes only sets a time on the
// doors it finds there. The five parts don't use each other's results.
void ControllerRulesReader::read(Configs& configs) const
{
    readOpenTimes(configs);
    readInterlock(configs);
    readAntiPassback(configs);
    readMulticard(configs);
    readBagcheck(configs);
}

// Goes from reader to controller to configuration. Null means that the reader is outside the
// layout or its controller is not among the configurations; callers skip such a reader.
Config* ControllerRulesReader::configOfReader(Configs& configs, int reader) const
{
    const auto acu = _layout.acuOfReader.constFind(reader);
    if (acu == _layout.acuOfReader.constEnd())
        return nullptr;
    const auto found = configs.find(*acu);
    return found == configs.end() ? nullptr : &*found;
}

// Settles a door's opening time in three steps: the built-in default, the stored system setting
// over it, and the door's own value over both. A negative value at the door means the system's.
// With a system time of 5000, a door with -1 gets 5000 and a door with 3000 keeps 3000.
void ControllerRulesReader::readOpenTimes(Configs& configs) const
{
    int system = db::getDefaultValue(db::SettingsDataKey::RelayDelay).toInt();
    // Each prepared query ends before the next runs: PostgreSQL's deallocation
    // would discard the next one's rows.
    {
        QSqlQuery q = SqlRunner::run(_db, QStringLiteral("SELECT \"value\" FROM e_settings_data WHERE \"key\" = ?"),
                                     {int(db::SettingsDataKey::RelayDelay)});
        // A stored null leaves the built-in default in place.
        while (q.next()) {
            if (!q.value(0).isNull())
                system = q.value(0).toInt();
        }
    }
    QHash<int, int> openMs;
    QSqlQuery q =
        SqlRunner::run(_db, QStringLiteral("SELECT id, relay_delay FROM e_door WHERE %1").arg(currentRecords));
    while (q.next())
        openMs.insert(q.value(0).toInt(), q.value(1).toInt() < 0 ? system : q.value(1).toInt());
    // A door that has no current row in e_door gets the system time as well.
    for (Config& config : configs) {
        for (auto door = config.doors.begin(); door != config.doors.end(); ++door)
            door->openMs = openMs.value(door.key(), system);
    }
}

// Works in two passes: the first creates the areas, the second puts doors into them. A disabled
// area is kept and marked as not enabled.
void ControllerRulesReader::readInterlock(Configs& configs) const
{
    QHash<int, int> acuOfArea;
    QSqlQuery q = SqlRunner::run(_db,
                                 QStringLiteral("SELECT a.first_id, c.id, c.is_disabled FROM e_interlock_config c "
                                                "JOIN r_acu_interlock_config_relation a ON a.second_id = c.id"));
    while (q.next()) {
        const auto config = configs.find(q.value(0).toInt());
        if (config == configs.end())
            continue;
        config->interlockAreas.insert(q.value(1).toInt(), {!q.value(2).toBool(), {}});
        // Only areas of controllers found in configs are noted, so the indexing with configs[*acu]
        // below meets an existing entry and cannot create one.
        acuOfArea.insert(q.value(1).toInt(), q.value(0).toInt());
    }
    if (acuOfArea.isEmpty())
        return;
    q = SqlRunner::run(_db, QStringLiteral("SELECT first_id, second_id FROM r_interlock_config_doors_relation"));
    while (q.next()) {
        const int area = q.value(0).toInt(), door = q.value(1).toInt();
        const auto acu = acuOfArea.constFind(area);
        // A door of another controller is not this one's to close.
        if (acu != acuOfArea.constEnd() && _layout.doorsOfAcu.value(*acu).contains(door))
            configs[*acu].interlockAreas[area].doors.insert(door);
    }
}

// Reads the controller's own settings first, then its areas, then the readers and exceptions of
// those areas. A controller can have settings without areas, in which case the rest is skipped.
void ControllerRulesReader::readAntiPassback(Configs& configs) const
{
    QSqlQuery q = SqlRunner::run(_db,
                                 QStringLiteral("SELECT a.first_id, c.mode, c.hold_up_delay, c.alert_on_violation "
                                                "FROM e_anti_passback_config c "
                                                "JOIN r_acu_anti_passback_config_relation a ON a.second_id = c.id "
                                                "ORDER BY c.id"));
    while (q.next()) {
        // Rows come in order of ID and a value already set is not replaced, so of several
        // configurations for one controller the one with the lowest ID stands.
        const auto config = configs.find(q.value(0).toInt());
        if (config != configs.end() && !config->antiPassback)
            config->antiPassback = Config::AntiPassback{q.value(1).toInt(), q.value(2).toInt(), q.value(3).toBool()};
    }
    // The pointers lead into the areas stored in configs, so nothing may remove or move those
    // areas until the exceptions are in.
    QHash<int, Config::AntiPassbackArea*> areas;
    QHash<int, int> acuOfArea;
    readAreas(configs, areas, acuOfArea);
    if (areas.isEmpty())
        return;
    q = SqlRunner::run(_db,
                       QStringLiteral("SELECT first_id, second_id, direction "
                                      "FROM r_acu_anti_passback_area_readers_relation"));
    while (q.next()) {
        Config::AntiPassbackArea* area = areas.value(q.value(0).toInt());
        const int reader = q.value(1).toInt();
        // A reader counts only in an area of its own controller. One outside the layout gives -1
        // instead of the default 0, so that it does not pass for a controller ID. The value stored
        // per reader is its direction in the area.
        if (area && _layout.acuOfReader.value(reader, -1) == acuOfArea.value(q.value(0).toInt()))
            area->readers.insert(reader, q.value(2).toInt());
    }
    const QHash<int, QSet<int>> members = usersOfGroups();
    // The two outer joins repeat rows: a rule with two groups and one user gives two rows that
    // both name the user. Exceptions are a set, so such repeats change nothing.
    q = SqlRunner::run(_db,
                       QStringLiteral("SELECT ar.second_id, g.second_id, u.second_id "
                                      "FROM r_anti_passback_area_rules_relation ar "
                                      "LEFT JOIN r_apb_exception_group_rules_relation g ON g.first_id = ar.first_id "
                                      "LEFT JOIN r_apb_exception_user_rules_relation u ON u.first_id = ar.first_id"));
    while (q.next()) {
        Config::AntiPassbackArea* area = areas.value(q.value(0).toInt());
        if (!area)
            continue;
        if (!q.value(1).isNull())
            area->exceptions.unite(members.value(q.value(1).toInt()));
        if (!q.value(2).isNull())
            area->exceptions.insert(q.value(2).toInt());
    }
}

// Splits each configuration by controller. If configuration 7 names readers 1 and 2 on controller
// 10 and reader 3 on controller 11, controller 10 gets a location with readers 1 and 2, controller
// 11 one with reader 3, and locationsOf[7] points to both. Each rule is then written to both
// locations.
void ControllerRulesReader::readMulticard(Configs& configs) const
{
    const QHash<int, QSet<int>> intoZones = readersIntoZones();
    QHash<int, QList<Config::MulticardLocation*>> locationsOf; // configuration -> per controller
    QSqlQuery q = SqlRunner::run(_db,
                                 QStringLiteral("SELECT c.id, c.is_disabled, r.second_id, z.second_id "
                                                "FROM e_multicard_config c "
                                                "LEFT JOIN r_multicard_config_reader_relation r ON r.first_id = c.id "
                                                "LEFT JOIN r_multicard_config_zone_relation z ON z.first_id = c.id"));
    while (q.next()) {
        // The readers are those named directly plus those that lead into a named zone. Without a
        // zone the lookup uses -1, because a null read as a number would be 0.
        QSet<int> readers = intoZones.value(q.value(3).isNull() ? -1 : q.value(3).toInt());
        if (!q.value(2).isNull())
            readers.insert(q.value(2).toInt());
        for (const int reader : readers) {
            Config* config = configOfReader(configs, reader);
            if (!config)
                continue;
            const int id = q.value(0).toInt();
            // Has to be asked before the indexing below, which creates the entry. Otherwise a new
            // location would look known, never reach locationsOf and get no rules.
            const bool known = config->multicard.contains(id);
            Config::MulticardLocation& location = config->multicard[id];
            location.enabled = !q.value(1).toBool();
            location.readers.insert(reader);
            // The pointer is used after more locations have been inserted, so the container must
            // keep its values in place as it grows.
            if (!known)
                locationsOf[id] << &location;
        }
    }
    if (locationsOf.isEmpty())
        return;
    const QHash<int, QSet<int>> members = usersOfGroups();
    // Per rule: its kind, minimum and the group or user it names.
    q = SqlRunner::run(_db,
                       QStringLiteral("SELECT cr.second_id, r.id, r.entity_type, r.minimum, gm.second_id, "
                                      "eg.second_id, eu.second_id, mu.second_id "
                                      "FROM r_multicard_config_rules_relation cr "
                                      "JOIN e_multicard_rule_abstract r ON r.id = cr.first_id "
                                      "LEFT JOIN r_multicard_group_rules_relation gm ON gm.first_id = r.id "
                                      "LEFT JOIN r_multicard_exception_group_rules_relation eg ON eg.first_id = r.id "
                                      "LEFT JOIN r_multicard_exception_user_rules_relation eu ON eu.first_id = r.id "
                                      "LEFT JOIN r_multicard_mandatory_user_rules_relation mu ON mu.first_id = r.id "
                                      "ORDER BY cr.second_id, r.id"));
    // A rule comes back once for each group joined to it. A rule with minimum 2 and two groups
    // gives two rows: the first appends the rule and notes its index, the second finds the index
    // and only adds members. The location is part of the key because the same rule can sit at a
    // different index in each location.
    QHash<QPair<Config::MulticardLocation*, int>, int> ruleIndex; // (location, rule) -> index in its rules
    while (q.next()) {
        for (Config::MulticardLocation* location : locationsOf.value(q.value(0).toInt())) {
            const int rule = q.value(1).toInt();
            switch (db::EntityType(q.value(2).toInt())) {
            case db::EntityType::MulticardRuleGroupMinimum: {
                const auto key = qMakePair(location, rule);
                // The rule is added even if no group is joined to it; it then has its minimum and
                // no members.
                if (!ruleIndex.contains(key)) {
                    ruleIndex.insert(key, location->rules.size());
                    location->rules << Config::MulticardRule{q.value(3).toInt(), {}};
                }
                if (!q.value(4).isNull())
                    location->rules[ruleIndex.value(key)].members.unite(members.value(q.value(4).toInt()));
                break;
            }
            // Exceptions and mandatory users apply to the location as a whole and are not tied to
            // one of its minimum rules.
            case db::EntityType::MulticardRuleExceptionGroup:
                location->exceptions.unite(members.value(q.value(5).toInt()));
                break;
            case db::EntityType::MulticardRuleExceptionUser:
                location->exceptions.insert(q.value(6).toInt());
                break;
            case db::EntityType::MulticardRuleMandatoryUser:
                location->mandatory.insert(q.value(7).toInt());
                break;
            default:
                break;
            }
        }
    }
}

// Gives for each current controller the times of its first and second auxiliary relay in
// milliseconds. A setting of 0x00320001 has 50 in its upper half, which makes 5000. The value is
// taken as unsigned so that the shift brings in zeros even when bit 31 is set. A null setting
// gives 0.
QHash<int, QPair<int, int>> ControllerRulesReader::relayTimes() const
{
    // Bits 16-31 of a relay's setting: its time in 100 ms.
    const auto timeOf = [](const QVariant& setting) { return int((setting.toUInt() >> 16) * 100); };
    QHash<int, QPair<int, int>> out;
    QSqlQuery q = SqlRunner::run(
        _db, QStringLiteral("SELECT id, aux_relay1_config, aux_relay2_config FROM e_acu WHERE %1").arg(currentRecords));
    while (q.next())
        out.insert(q.value(0).toInt(), qMakePair(timeOf(q.value(1)), timeOf(q.value(2))));
    return out;
}

// Follows the same path as readMulticard, from readers to one location per controller and on to
// the rules, and adds the alert relay's time and the conversion of percentages to permille.
void ControllerRulesReader::readBagcheck(Configs& configs) const
{
    const QHash<int, QSet<int>> intoZones = readersIntoZones();
    const QHash<int, QPair<int, int>> relays = relayTimes();
    QHash<int, QList<Config::BagcheckLocation*>> locationsOf; // configuration -> per controller
    QHash<int, int> defaultOf; // configuration -> its default percent
    QSqlQuery q = SqlRunner::run(_db,
                                 QStringLiteral("SELECT c.id, c.is_disabled, c.mode, c.control, c.default_probablity, "
                                                "c.release_mode, c.fail_mode, c.aux_alert_mode, r.second_id, "
                                                "z.second_id FROM e_bagcheck_config c "
                                                "LEFT JOIN r_bagcheck_config_reader_relation r ON r.first_id = c.id "
                                                "LEFT JOIN r_bagcheck_config_zone_relation z ON z.first_id = c.id"));
    while (q.next()) {
        QSet<int> readers = intoZones.value(q.value(9).isNull() ? -1 : q.value(9).toInt());
        if (!q.value(8).isNull())
            readers.insert(q.value(8).toInt());
        const int id = q.value(0).toInt(), alert = q.value(7).toInt();
        // Kept as the stored percentage, since probabilityPermille takes the default in that form
        // along with the rule's own value.
        defaultOf.insert(id, q.value(4).toInt());
        for (const int reader : readers) {
            Config* config = configOfReader(configs, reader);
            if (!config)
                continue;
            // Asked before the indexing creates the entry, so that each location enters
            // locationsOf once.
            const bool known = config->bagchecks.contains(id);
            Config::BagcheckLocation& location = config->bagchecks[id];
            // The alert time comes from the reader's controller, so one configuration can have
            // different times on two controllers. Bit 0 of alert picks the first relay and is
            // tested first, bit 1 the second: 1 and 3 give the first relay's time, 2 the second's,
            // and 0 gives 0.
            const QPair<int, int> times = relays.value(_layout.acuOfReader.value(reader));
            // The whole location is written anew for each reader. The readers gathered so far are
            // carried over, while rules and exceptions are emptied, so those may only be read
            // after this loop has ended. Assigning through the reference keeps the address that
            // locationsOf holds.
            location = {!q.value(1).toBool(),
                        location.readers + QSet<int>{reader},
                        q.value(2).toInt(),
                        q.value(3).toInt(),
                        BagcheckStore::defaultPermille(q.value(4).toInt()),
                        q.value(5).toInt(),
                        q.value(6).toInt(),
                        alert,
                        (alert & 1)       ? times.first
                            : (alert & 2) ? times.second
                                          : 0,
                        {},
                        {}};
            if (!known)
                locationsOf[id] << &location;
        }
    }
    if (locationsOf.isEmpty())
        return;
    const QHash<int, QSet<int>> members = usersOfGroups();
    q = SqlRunner::run(_db,
                       QStringLiteral("SELECT cr.second_id, r.id, r.entity_type, r.probablity, gm.second_id, "
                                      "eg.second_id, eu.second_id FROM r_bagcheck_config_rules_relation cr "
                                      "JOIN e_bagcheck_rule_abstract r ON r.id = cr.first_id "
                                      "LEFT JOIN r_bagcheck_group_rules_relation gm ON gm.first_id = r.id "
                                      "LEFT JOIN r_bagcheck_exception_group_rules_relation eg ON eg.first_id = r.id "
                                      "LEFT JOIN r_bagcheck_exception_user_rules_relation eu ON eu.first_id = r.id "
                                      "ORDER BY cr.second_id, r.id"));
    // As in readMulticard, the rows of one rule, one for each joined group, are merged into one
    // entry per location.
    QHash<QPair<Config::BagcheckLocation*, int>, int> ruleIndex; // (location, rule) -> index in its rules
    while (q.next()) {
        const int configuration = q.value(0).toInt();
        for (Config::BagcheckLocation* location : locationsOf.value(configuration)) {
            switch (db::EntityType(q.value(2).toInt())) {
            case db::EntityType::BagcheckRuleCheckGroup: {
                // A check rule without a positive percentage is left out altogether, so its groups
                // get no entry from it. The break leaves the switch, and the loop goes on to the
                // next location.
                if (q.value(3).toInt() <= 0)
                    break;
                const auto key = qMakePair(location, q.value(1).toInt());
                if (!ruleIndex.contains(key)) {
                    ruleIndex.insert(key, location->rules.size());
                    location->rules << Config::BagcheckRule{
                        BagcheckStore::probabilityPermille(q.value(3).toInt(), defaultOf.value(configuration)), {}};
                }
                if (!q.value(4).isNull())
                    location->rules[ruleIndex.value(key)].members.unite(members.value(q.value(4).toInt()));
                break;
            }
            case db::EntityType::BagcheckRuleExceptionGroup:
                location->exceptions.unite(members.value(q.value(5).toInt()));
                break;
            case db::EntityType::BagcheckRuleExceptionUser:
                location->exceptions.insert(q.value(6).toInt());
                break;
            default:
                break;
            }
        }
    }
}

// Creates the areas for readAntiPassback and notes two things by area ID: where the area is stored
// and which controller it belongs to. Both are written together, so an area found in one is also
// in the other.
void ControllerRulesReader::readAreas(Configs& configs, QHash<int, Config::AntiPassbackArea*>& areas,
                                      QHash<int, int>& acuOfArea) const
{
    QSqlQuery q = SqlRunner::run(_db,
                                 QStringLiteral("SELECT a.first_id, r.id, r.is_disabled, r.prevent_soon_returning, "
                                                "r.soon_returning_time, r.prevention_mode, r.alert_on_return_violation "
                                                "FROM e_anti_passback_area_abstract r "
                                                "JOIN r_acu_anti_passback_area_relation a ON a.second_id = r.id "
                                                "WHERE r.entity_type = ?"),
                                 {int(db::EntityType::AntiPassbackAreaACU)});
    while (q.next()) {
        const auto config = configs.find(q.value(0).toInt());
        if (config == configs.end())
            continue;
        const int area = q.value(1).toInt();
        // The two empty members are the readers and the exceptions, which the caller fills in
        // afterwards.
        const Config::AntiPassbackArea read{
            !q.value(2).toBool(), {}, q.value(3).toBool(), q.value(4).toInt(), q.value(5).toInt(),
            q.value(6).toBool(),  {}};
        // insert returns the place of the stored copy, and the pointer is taken from there; one to
        // the local value would dangle after this pass of the loop.
        areas.insert(area, &*config->antiPassbackAreas.insert(area, read));
        acuOfArea.insert(area, q.value(0).toInt());
    }
}

// Turns the map from user to group round: users 1 and 2 in group 10 and user 3 in group 11 become
// 10 with {1, 2} and 11 with {3}. A group without users has no entry, and callers then get an
// empty set.
QHash<int, QSet<int>> ControllerRulesReader::usersOfGroups() const
{
    QHash<int, QSet<int>> out;
    const QHash<int, int> groups = ControllerScope::groupsOfUsers(_db);
    for (auto it = groups.begin(); it != groups.end(); ++it)
        out[it.value()].insert(it.key());
    return out;
}

// A reader leads into a zone if the zone lists the reader's door with the same direction that the
// reader has at that door. With reader 8 at door 4 in direction 1, a zone that holds door 4 with
// direction 1 gets reader 8, and a zone that holds it with direction 2 does not.
QHash<int, QSet<int>> ControllerRulesReader::readersIntoZones() const
{
    QHash<int, int> directionOf; // reader -> its direction at its door
    QHash<int, int> doorOf;
    QSqlQuery q =
        SqlRunner::run(_db,
                       QStringLiteral("SELECT first_id, second_id, direction FROM r_door_reader_relation WHERE %1")
                           .arg(currentRecords));
    while (q.next()) {
        const int reader = q.value(1).toInt();
        // Readers outside the layout are left out here, so zones list only readers of the
        // controllers in scope. Door and direction are set together and belong to the same link.
        if (_layout.acuOfReader.contains(reader)) {
            doorOf.insert(reader, q.value(0).toInt());
            directionOf.insert(reader, q.value(2).toInt());
        }
    }
    QHash<QPair<int, int>, QSet<int>> zonesOf; // (door, direction) -> zones
    q = SqlRunner::run(_db, QStringLiteral("SELECT first_id, second_id, direction FROM r_zone_door_relation"));
    while (q.next())
        zonesOf[qMakePair(q.value(1).toInt(), q.value(2).toInt())].insert(q.value(0).toInt());
    QHash<int, QSet<int>> out;
    // A door can be in several zones with the same direction; the reader is then entered in each
    // of them.
    for (auto it = doorOf.begin(); it != doorOf.end(); ++it) {
        for (const int zone : zonesOf.value(qMakePair(it.value(), directionOf.value(it.key()))))
            out[zone].insert(it.key());
    }
    return out;
}

} // namespace sarvik::backend
