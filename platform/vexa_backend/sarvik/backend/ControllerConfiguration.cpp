/*
 * Compares controller configurations, finds the door of a reader, and turns a configuration into
 * JSON and back. fromJson looks up the same names and shapes that toJson writes, so the two must
 * change together. Maps become arrays of objects that carry their own key, written by entries and
 * read by forEntries. Damaged arrays, card numbers and date-times throw, while other missing or
 * mistyped values fall back to a default. Date-times are stored in UTC and come back in local
 * time.
 */
#include "sarvik/backend/ControllerConfiguration.h"

#include <QJsonArray>

#include <stdexcept>
#include <tuple>

namespace sarvik::backend {

using Config = ControllerConfiguration;

bool Config::Interval::operator==(const Interval& o) const
{
    // tie compares the fields through references, without copies. A field added to one of these
    // structs must be added to its operator as well, or a change in it goes unnoticed.
    return std::tie(weekdays, start, end) == std::tie(o.weekdays, o.start, o.end);
}

bool Config::AccessInterval::operator==(const AccessInterval& o) const
{
    return std::tie(interval, condition, fallback) == std::tie(o.interval, o.condition, o.fallback);
}

bool Config::DoorInterval::operator==(const DoorInterval& o) const
{
    return interval == o.interval && operation == o.operation;
}

bool Config::User::operator==(const User& o) const
{
    // QDateTime compares moments, so a time read back as local equals the same moment held in UTC.
    return std::tie(validFrom, validTo, active) == std::tie(o.validFrom, o.validTo, o.active);
}

bool Config::Card::operator==(const Card& o) const
{
    // An unset state equals only another unset one, so setting or clearing a card's state counts
    // as a change.
    return std::tie(userId, state, validFrom, validTo) == std::tie(o.userId, o.state, o.validFrom, o.validTo);
}

bool Config::DoorProfilePeriod::operator==(const DoorProfilePeriod& o) const
{
    return std::tie(profile, from, to) == std::tie(o.profile, o.from, o.to);
}

bool Config::Door::operator==(const Door& o) const
{
    return std::tie(readers, profiles, managers) == std::tie(o.readers, o.profiles, o.managers);
}

// Lists compare by position, so the same rights in another order make two configurations differ;
// the order of a door's managers does not matter, as they are a set.
bool Config::operator==(const Config& o) const
{
    return std::tie(users, cards, rights, timeProfiles, doorProfiles, doors)
        == std::tie(o.users, o.cards, o.rights, o.timeProfiles, o.doorProfiles, o.doors);
}

int Config::doorOf(int reader) const
{
    // Doors are walked by ascending id, so if doors 3 and 8 both list a reader, the answer is 3.
    // The result 0 is clear only as long as no door has the id 0.
    for (auto it = doors.begin(); it != doors.end(); ++it) {
        if (it->readers.contains(reader))
            return it.key();
    }
    return 0;
}

namespace {

// Times and date-times as ISO text with milliseconds, null as "".
QString timeText(const QTime& time)
{
    return time.isValid() ? time.toString(Qt::ISODateWithMs) : QString();
}

QString dateTimeText(const QDateTime& time)
{
    // Written in UTC so that the text does not depend on the server's time zone: 14:00 at UTC+2
    // becomes 12:00:00.000Z.
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QDateTime dateTimeOf(const QJsonValue& value)
{
    // A missing value or one that is not a string also gives an empty text, and so a null time
    // instead of an error.
    const QString text = value.toString();
    if (text.isEmpty())
        return {};
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        throw std::invalid_argument("A stored controller configuration holds a bad time.");
    // The trailing Z made the text parse as UTC; this changes only how the moment is expressed,
    // not the moment.
    return time.toLocalTime();
}

QTime timeOf(const QJsonValue& value)
{
    // Unlike dateTimeOf, an unreadable text gives an invalid time and does not throw.
    return QTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// The callers add their own fields to this object, which is why intervalOf later reads from the
// item itself and not from a nested object.
QJsonObject intervalJson(const Config::Interval& interval)
{
    return {{QStringLiteral("days"), interval.weekdays},
            {QStringLiteral("start"), timeText(interval.start)},
            {QStringLiteral("end"), timeText(interval.end)}};
}

Config::Interval intervalOf(const QJsonObject& json)
{
    return {json.value(QStringLiteral("days")).toInt(), timeOf(json.value(QStringLiteral("start"))),
            timeOf(json.value(QStringLiteral("end")))};
}

// The map's entries as an array of objects, each with its key.
template <typename Map, typename Fn>
QJsonArray entries(const Map& map, const QString& keyName, Fn toJson)
{
    QJsonArray out;
    for (auto it = map.begin(); it != map.end(); ++it) {
        QJsonObject entry = toJson(it.value());
        // Inserted last, so the key replaces a field of the same name from toJson. A double is
        // exact for whole numbers up to 2^53, enough for int ids; a card number such as
        // 9007199254740993 would turn into 9007199254740992, so cards do not pass through here.
        entry.insert(keyName, QJsonValue(double(it.key())));
        out << entry;
    }
    return out;
}

template <typename Fn>
void forEntries(const QJsonObject& json, const QString& name, Fn fn)
{
    const QJsonValue value = json.value(name);
    // An absent array counts as empty, so fn is not called. Any other type throws, an explicit
    // null included.
    if (!value.isUndefined() && !value.isArray())
        throw std::invalid_argument("A stored controller configuration is damaged.");
    // An element that is not an object arrives as an empty one, so its fields take their defaults.
    for (const QJsonValue& entry : value.toArray())
        fn(entry.toObject());
}

int intOf(const QJsonObject& json, const QString& name)
{
    // Gives 0 for a missing value, a text or a number with a fraction.
    return json.value(name).toInt();
}

} // namespace

QJsonObject Config::toJson() const
{
    const QString id = QStringLiteral("id");
    QJsonObject out;
    out.insert(QStringLiteral("users"), entries(users, id, [](const User& user) {
                   return QJsonObject{{QStringLiteral("from"), dateTimeText(user.validFrom)},
                                      {QStringLiteral("to"), dateTimeText(user.validTo)},
                                      {QStringLiteral("active"), user.active}};
               }));
    // Card numbers are 64-bit: as text.
    QJsonArray cardList;
    // An unset state is written as null, which keeps it apart from a state whose number is 0.
    for (auto it = cards.begin(); it != cards.end(); ++it) {
        cardList << QJsonObject{{QStringLiteral("number"), QString::number(it.key())},
                                {QStringLiteral("user"), it->userId},
                                {QStringLiteral("state"), it->state ? QJsonValue(int(*it->state)) : QJsonValue()},
                                {QStringLiteral("from"), dateTimeText(it->validFrom)},
                                {QStringLiteral("to"), dateTimeText(it->validTo)}};
    }
    out.insert(QStringLiteral("cards"), cardList);
    // The list is wrapped in an object under "items" because entries needs an object to put the
    // key into. Both kinds of profile below do the same.
    out.insert(QStringLiteral("rights"), entries(rights, id, [](const QList<Right>& list) {
                   QJsonArray items;
                   for (const Right& right : list)
                       items << QJsonObject{{QStringLiteral("reader"), right.reader},
                                            {QStringLiteral("profile"), right.timeProfile}};
                   return QJsonObject{{QStringLiteral("items"), items}};
               }));
    out.insert(QStringLiteral("timeProfiles"), entries(timeProfiles, id, [](const QList<AccessInterval>& list) {
                   QJsonArray items;
                   for (const AccessInterval& access : list) {
                       QJsonObject item = intervalJson(access.interval);
                       item.insert(QStringLiteral("condition"), access.condition);
                       item.insert(QStringLiteral("fallback"), access.fallback);
                       items << item;
                   }
                   return QJsonObject{{QStringLiteral("items"), items}};
               }));
    out.insert(QStringLiteral("doorProfiles"), entries(doorProfiles, id, [](const QList<DoorInterval>& list) {
                   QJsonArray items;
                   for (const DoorInterval& door : list) {
                       QJsonObject item = intervalJson(door.interval);
                       item.insert(QStringLiteral("operation"), int(door.operation));
                       items << item;
                   }
                   return QJsonObject{{QStringLiteral("items"), items}};
               }));
    out.insert(
        QStringLiteral("doors"), entries(doors, id, [](const Door& door) {
            QJsonArray readers, periods, managers;
            for (auto it = door.readers.begin(); it != door.readers.end(); ++it)
                readers << QJsonObject{{QStringLiteral("reader"), it.key()}, {QStringLiteral("direction"), it.value()}};
            for (const DoorProfilePeriod& period : door.profiles)
                periods << QJsonObject{{QStringLiteral("profile"), period.profile},
                                       {QStringLiteral("from"), dateTimeText(period.from)},
                                       {QStringLiteral("to"), dateTimeText(period.to)}};
            // A set has no fixed order, so equal configurations may produce this array in
            // different orders; compare configurations, not their JSON.
            for (const int manager : door.managers)
                managers << manager;
            return QJsonObject{{QStringLiteral("readers"), readers},
                               {QStringLiteral("profiles"), periods},
                               {QStringLiteral("managers"), managers}};
        }));
    return out;
}

Config Config::fromJson(const QJsonObject& json)
{
    const QString id = QStringLiteral("id"), items = QStringLiteral("items");
    // Filled locally and returned only at the end, so an exception leaves the caller without a
    // half-read configuration.
    Config out;
    forEntries(json, QStringLiteral("users"), [&](const QJsonObject& user) {
        // A repeated id replaces the earlier user. A missing "active" reads as true, the same as
        // the struct's own default.
        out.users.insert(intOf(user, id),
                         {dateTimeOf(user.value(QStringLiteral("from"))), dateTimeOf(user.value(QStringLiteral("to"))),
                          user.value(QStringLiteral("active")).toBool(true)});
    });
    forEntries(json, QStringLiteral("cards"), [&](const QJsonObject& card) {
        bool ok = false;
        // Fails for an empty text, a sign of minus or a value beyond 64 bits, so a damaged number
        // cannot end up as card 0.
        const quint64 number = card.value(QStringLiteral("number")).toString().toULongLong(&ok);
        if (!ok)
            throw std::invalid_argument("A stored controller configuration holds a bad card number.");
        const QJsonValue state = card.value(QStringLiteral("state"));
        out.cards.insert(number,
                         {intOf(card, QStringLiteral("user")),
                          state.isDouble() ? std::optional(db::CardStatusState(state.toInt())) : std::nullopt,
                          dateTimeOf(card.value(QStringLiteral("from"))),
                          dateTimeOf(card.value(QStringLiteral("to")))});
    });
    forEntries(json, QStringLiteral("rights"), [&](const QJsonObject& entry) {
        // The entry is created before its items are read, so a user with an empty list survives
        // the round trip. Repeated ids add up here: two entries for user 5 with one right each
        // give one list of two.
        QList<Right>& list = out.rights[intOf(entry, id)];
        forEntries(entry, items, [&](const QJsonObject& right) {
            list << Right{intOf(right, QStringLiteral("reader")), intOf(right, QStringLiteral("profile"))};
        });
    });
    forEntries(json, QStringLiteral("timeProfiles"), [&](const QJsonObject& entry) {
        QList<AccessInterval>& list = out.timeProfiles[intOf(entry, id)];
        forEntries(entry, items, [&](const QJsonObject& item) {
            list << AccessInterval{intervalOf(item), intOf(item, QStringLiteral("condition")),
                                   intOf(item, QStringLiteral("fallback"))};
        });
    });
    forEntries(json, QStringLiteral("doorProfiles"), [&](const QJsonObject& entry) {
        QList<DoorInterval>& list = out.doorProfiles[intOf(entry, id)];
        forEntries(entry, items, [&](const QJsonObject& item) {
            list << DoorInterval{intervalOf(item), db::DoorTimelineOperation(intOf(item, QStringLiteral("operation")))};
        });
    });
    forEntries(json, QStringLiteral("doors"), [&](const QJsonObject& entry) {
        // The nested arrays below all fill this one door through the reference, so no other door
        // may be added to the map while it is in use.
        Door& door = out.doors[intOf(entry, id)];
        forEntries(entry, QStringLiteral("readers"), [&](const QJsonObject& reader) {
            door.readers.insert(intOf(reader, QStringLiteral("reader")), intOf(reader, QStringLiteral("direction")));
        });
        forEntries(entry, QStringLiteral("profiles"), [&](const QJsonObject& period) {
            door.profiles << DoorProfilePeriod{intOf(period, QStringLiteral("profile")),
                                               dateTimeOf(period.value(QStringLiteral("from"))),
                                               dateTimeOf(period.value(QStringLiteral("to")))};
        });
        // Managers are plain numbers, which forEntries would turn into empty objects, so they are
        // read directly. A value that is missing or not an array means no managers here and does
        // not throw.
        for (const QJsonValue& manager : entry.value(QStringLiteral("managers")).toArray())
            door.managers.insert(manager.toInt());
    });
    return out;
}

} // namespace sarvik::backend
