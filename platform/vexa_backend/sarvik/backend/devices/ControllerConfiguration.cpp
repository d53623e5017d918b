/*
 * Compares controller configurations by value and turns them into JSON and back. A field has to be
 * in three places: its type's comparison, the writing towards toJson and the reading under
 * fromJson; left out of one, it is lost on the way or its change goes unnoticed. toJson writes
 * maps as arrays of objects that carry their key, and fromJson fills a default configuration with
 * what it finds, throwing std::invalid_argument on damaged lists, date-times or card numbers.
 * Beside that, the digests for PINs and codes are made here, and a reader's door is looked up.
 */
#include "sarvik/backend/devices/ControllerConfiguration.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QMessageAuthenticationCode>

#include <algorithm>

#include <stdexcept>
#include <tuple>

namespace sarvik::backend {

using Config = ControllerConfiguration;

bool Config::Interval::operator==(const Interval& o) const
{
    // std::tie compares through references, field by field in the order given, so nothing is
    // copied. A field has to stand at the same place on both sides.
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
    // QDateTime compares instants and not zones, so a limit read back from its UTC text as local
    // time equals the one that was written.
    return std::tie(validFrom, validTo, active, number, pin)
        == std::tie(o.validFrom, o.validTo, o.active, o.number, o.pin);
}

bool Config::Card::operator==(const Card& o) const
{
    // An unset state equals only another unset one; it differs from a state whose number is 0.
    return std::tie(userId, state, validFrom, validTo) == std::tie(o.userId, o.state, o.validFrom, o.validTo);
}

bool Config::DoorProfilePeriod::operator==(const DoorProfilePeriod& o) const
{
    return std::tie(profile, from, to) == std::tie(o.profile, o.from, o.to);
}

bool Config::Door::operator==(const Door& o) const
{
    // The readers map holds each reader's direction as its value, so a changed direction alone
    // makes two doors differ.
    return std::tie(readers, profiles, managers, openMs, threatcodeAlert)
        == std::tie(o.readers, o.profiles, o.managers, o.openMs, o.threatcodeAlert);
}

bool Config::Reader::operator==(const Reader& o) const
{
    return std::tie(kind, mode, threatcode, supercode) == std::tie(o.kind, o.mode, o.threatcode, o.supercode);
}

bool Config::InterlockArea::operator==(const InterlockArea& o) const
{
    return std::tie(enabled, doors) == std::tie(o.enabled, o.doors);
}

bool Config::AntiPassback::operator==(const AntiPassback& o) const
{
    return std::tie(mode, holdUpSeconds, alertOnViolation) == std::tie(o.mode, o.holdUpSeconds, o.alertOnViolation);
}

bool Config::AntiPassbackArea::operator==(const AntiPassbackArea& o) const
{
    return std::tie(enabled, readers, preventReturn, returnSeconds, returnMode, alertOnReturn, exceptions)
        == std::tie(o.enabled, o.readers, o.preventReturn, o.returnSeconds, o.returnMode, o.alertOnReturn,
                    o.exceptions);
}

bool Config::MulticardRule::operator==(const MulticardRule& o) const
{
    return std::tie(minimum, members) == std::tie(o.minimum, o.members);
}

bool Config::MulticardLocation::operator==(const MulticardLocation& o) const
{
    return std::tie(enabled, readers, rules, mandatory, exceptions)
        == std::tie(o.enabled, o.readers, o.rules, o.mandatory, o.exceptions);
}

bool Config::BagcheckRule::operator==(const BagcheckRule& o) const
{
    return std::tie(permille, members) == std::tie(o.permille, o.members);
}

bool Config::BagcheckLocation::operator==(const BagcheckLocation& o) const
{
    return std::tie(enabled, readers, mode, control, defaultPermille, releaseInput, failInput, alertRelays, timeoutMs,
                    rules, exceptions)
        == std::tie(o.enabled, o.readers, o.mode, o.control, o.defaultPermille, o.releaseInput, o.failInput,
                    o.alertRelays, o.timeoutMs, o.rules, o.exceptions);
}

bool Config::BatteryTests::scheduled() const
{
    // All three parts are needed: 4 weeks, day 7 and 02:00 make a schedule, while the same with
    // day 0, with 0 weeks or without a valid time makes none.
    return frequencyWeeks > 0 && dayOfWeek >= 1 && dayOfWeek <= 7 && time.isValid();
}

bool Config::BatteryTests::operator==(const BatteryTests& o) const
{
    return std::tie(frequencyWeeks, dayOfWeek, time) == std::tie(o.frequencyWeeks, o.dayOfWeek, o.time);
}

bool Config::operator==(const Config& o) const
{
    // Lists compare in their order, so the same rights of a user listed differently make two
    // configurations differ. The order in which the cards' hash happens to hold them doesn't
    // matter.
    return std::tie(users, cards, rights, timeProfiles, doorProfiles, doors, readers, pinSalt, threatcode, supercode,
                    interlockAreas, antiPassback, antiPassbackAreas, multicard, bagchecks, batteryTests)
        == std::tie(o.users, o.cards, o.rights, o.timeProfiles, o.doorProfiles, o.doors, o.readers, o.pinSalt,
                    o.threatcode, o.supercode, o.interlockAreas, o.antiPassback, o.antiPassbackAreas, o.multicard,
                    o.bagchecks, o.batteryTests);
}

QByteArray Config::pinDigest(const QByteArray& salt, int userId, const QString& pin)
{
    // No PIN gives an empty digest instead of the digest of an empty text, so an unset PIN stays
    // recognisable by its length.
    if (pin.isEmpty())
        return {};
    // An HMAC-SHA-256 of 32 bytes with the salt as its key. Digests made with different salts
    // can't be compared, so whoever changes the salt has to make every digest again.
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, salt);
    // With the user's id in the message, two users with the same PIN get different digests:
    // "12:3456" and "13:3456". The colon keeps the parts apart; without it, user 1 with PIN 23456
    // and user 12 with PIN 3456 would both give "123456".
    code.addData(QByteArray::number(userId) + ':' + pin.toUtf8());
    return code.result();
}

QByteArray Config::codeDigest(const QByteArray& salt, const QString& code)
{
    // A code belongs to no user and takes id 0: code 123456 is digested as "0:123456", which
    // differs from the same digits as the PIN of a user with another id. An empty code gives an
    // empty digest here too.
    return pinDigest(salt, 0, code);
}

QByteArray Config::pinSaltOf(int acuId, const QString& serial)
{
    // Made from the id and serial alone, so the same pair gives the same salt each time and
    // digests of unchanged PINs stay equal. Another id or serial gives another salt, as does any
    // change to the leading text.
    return QCryptographicHash::hash("controller PINs:" + QByteArray::number(acuId) + ':' + serial.toUtf8(),
                                    QCryptographicHash::Sha256);
}

int Config::doorOf(int reader) const
{
    // A reader's own entry doesn't name its door, so the doors are searched. The first one that
    // lists the reader wins; 0 says that none does, which is why 0 can't be used as a door id.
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
    // A time of day has no zone and is written as it stands: half past eight becomes
    // "08:30:00.000".
    return time.isValid() ? time.toString(Qt::ISODateWithMs) : QString();
}

QString dateTimeText(const QDateTime& time)
{
    // Written in UTC, so the text means the same instant wherever it is read: 10:00 at UTC+2
    // becomes 08:00 with a "Z", and dateTimeOf turns that back into the reader's local time.
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QDateTime dateTimeOf(const QJsonValue& value)
{
    const QString text = value.toString();
    // A missing key reads as empty text as well, so an absent time and one written as "" both
    // become a null date-time.
    if (text.isEmpty())
        return {};
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Text that can't be parsed must not pass as null, or a damaged limit would look like one that
    // was never set.
    if (!time.isValid())
        throw std::invalid_argument("A stored controller configuration holds a bad time.");
    return time.toLocalTime();
}

QTime timeOf(const QJsonValue& value)
{
    // The empty text that timeText writes for an unset time gives an invalid QTime again.
    return QTime::fromString(value.toString(), Qt::ISODateWithMs);
}

QJsonObject intervalJson(const Config::Interval& interval)
{
    return {{QStringLiteral("days"), interval.weekdays},
            {QStringLiteral("start"), timeText(interval.start)},
            {QStringLiteral("end"), timeText(interval.end)}};
}

Config::Interval intervalOf(const QJsonObject& json)
{
    // The values are placed by position. Start and end have the same type, so swapping them would
    // compile without a warning.
    return {json.value(QStringLiteral("days")).toInt(), timeOf(json.value(QStringLiteral("start"))),
            timeOf(json.value(QStringLiteral("end")))};
}

// The map's entries as an array of objects, each with its key.
template <typename Map, typename Fn>
QJsonArray entries(const Map& map, const QString& keyName, Fn toJson)
{
    QJsonArray out;
    for (auto it = map.begin(); it != map.end(); ++it) {
        // toJson sees only the value and leaves the key out; it is added here. It must return an
        // object for that, which is why list values are wrapped in one. A double holds any int id
        // exactly.
        QJsonObject entry = toJson(it.value());
        entry.insert(keyName, QJsonValue(double(it.key())));
        out << entry;
    }
    return out;
}

// Calls fn for each entry of the named array, in order. A missing name counts as an empty list, so
// texts written before a section existed can still be read; a name with anything but an array,
// null included, throws.
template <typename Fn>
void forEntries(const QJsonObject& json, const QString& name, Fn fn)
{
    const QJsonValue value = json.value(name);
    if (!value.isUndefined() && !value.isArray())
        throw std::invalid_argument("A stored controller configuration is damaged.");
    for (const QJsonValue& entry : value.toArray())
        fn(entry.toObject());
}

int intOf(const QJsonObject& json, const QString& name)
{
    // Gives 0 when the name is missing or its value isn't a whole number. Where 0 is not the
    // wanted default, the readers below call toInt or toBool with their own.
    return json.value(name).toInt();
}

QJsonArray idsJson(const QSet<int>& ids)
{
    // A QSet has no fixed order; sorting makes equal sets give equal arrays.
    QList<int> sorted = ids.values();
    std::sort(sorted.begin(), sorted.end());
    QJsonArray out;
    for (const int id : sorted)
        out << id;
    return out;
}

QSet<int> idsOf(const QJsonObject& json, const QString& name)
{
    QSet<int> out;
    // A missing name gives an empty set, and an id listed twice is held once.
    for (const QJsonValue& id : json.value(name).toArray())
        out.insert(id.toInt());
    return out;
}

QJsonArray readersJson(const QMap<int, int>& readers)
{
    // Each reader becomes an object of its own, since keys of a JSON object could only be text and
    // the reader's number would have to be parsed back.
    QJsonArray out;
    for (auto it = readers.begin(); it != readers.end(); ++it)
        out << QJsonObject{{QStringLiteral("reader"), it.key()}, {QStringLiteral("direction"), it.value()}};
    return out;
}

QByteArray bytesOf(const QJsonValue& value)
{
    // JSON has no type for raw bytes, so digests and the salt travel as base64. Missing or empty
    // text gives empty bytes, the same as a digest of nothing.
    return QByteArray::fromBase64(value.toString().toLatin1());
}

QMap<int, int> readersOf(const QJsonObject& json)
{
    QMap<int, int> out;
    // Shared by doors and anti-passback areas, which both keep theirs under "readers". If a reader
    // is listed twice, the later direction replaces the earlier one.
    forEntries(json, QStringLiteral("readers"), [&](const QJsonObject& reader) {
        out.insert(intOf(reader, QStringLiteral("reader")), intOf(reader, QStringLiteral("direction")));
    });
    return out;
}

// -- to JSON, entry by entry --

QJsonObject userJson(const Config::User& user)
{
    // The user's id is not among these fields, as entries adds it from the map's key.
    return QJsonObject{{QStringLiteral("from"), dateTimeText(user.validFrom)},
                       {QStringLiteral("to"), dateTimeText(user.validTo)},
                       {QStringLiteral("active"), user.active},
                       {QStringLiteral("number"), user.number},
                       {QStringLiteral("pin"), QString::fromLatin1(user.pin.toBase64())}};
}

// Card numbers are 64-bit: as text.
QJsonArray cardsJson(const QHash<quint64, Config::Card>& cards)
{
    QJsonArray cardList;
    for (auto it = cards.begin(); it != cards.end(); ++it) {
        // A JSON number is a double and exact only up to 2^53: card 9007199254740993 would come
        // back as 9007199254740992. An unset state is written as null to keep it apart from state
        // 0. The cards follow the hash's order, which carries no meaning.
        cardList << QJsonObject{{QStringLiteral("number"), QString::number(it.key())},
                                {QStringLiteral("user"), it->userId},
                                {QStringLiteral("state"), it->state ? QJsonValue(int(*it->state)) : QJsonValue()},
                                {QStringLiteral("from"), dateTimeText(it->validFrom)},
                                {QStringLiteral("to"), dateTimeText(it->validTo)}};
    }
    return cardList;
}

QJsonObject rightsJson(const QList<Config::Right>& list)
{
    // The list is wrapped in an object under "items" so that entries can put the id beside it;
    // itemsFromJson unwraps it.
    QJsonArray items;
    for (const Config::Right& right : list)
        items << QJsonObject{{QStringLiteral("reader"), right.reader}, {QStringLiteral("profile"), right.timeProfile}};
    return QJsonObject{{QStringLiteral("items"), items}};
}

QJsonObject timeProfileJson(const QList<Config::AccessInterval>& list)
{
    QJsonArray items;
    for (const Config::AccessInterval& access : list) {
        // The interval's fields lie flat beside the condition and fallback, not in an object of
        // their own; intervalOf reads them from the same level.
        QJsonObject item = intervalJson(access.interval);
        item.insert(QStringLiteral("condition"), access.condition);
        item.insert(QStringLiteral("fallback"), access.fallback);
        items << item;
    }
    return QJsonObject{{QStringLiteral("items"), items}};
}

QJsonObject doorProfileJson(const QList<Config::DoorInterval>& list)
{
    QJsonArray items;
    for (const Config::DoorInterval& door : list) {
        QJsonObject item = intervalJson(door.interval);
        // The enum's number is what gets kept, so renumbering DoorTimelineOperation would change
        // the meaning of texts already written. The same holds for a card's state.
        item.insert(QStringLiteral("operation"), int(door.operation));
        items << item;
    }
    return QJsonObject{{QStringLiteral("items"), items}};
}

QJsonObject doorJson(const Config::Door& door)
{
    QJsonArray periods;
    for (const Config::DoorProfilePeriod& period : door.profiles)
        periods << QJsonObject{{QStringLiteral("profile"), period.profile},
                               {QStringLiteral("from"), dateTimeText(period.from)},
                               {QStringLiteral("to"), dateTimeText(period.to)}};
    return QJsonObject{{QStringLiteral("readers"), readersJson(door.readers)},
                       {QStringLiteral("profiles"), periods},
                       {QStringLiteral("managers"), idsJson(door.managers)},
                       {QStringLiteral("openMs"), door.openMs},
                       {QStringLiteral("threatcodeAlert"), door.threatcodeAlert}};
}

QJsonObject readerJson(const Config::Reader& reader)
{
    return QJsonObject{{QStringLiteral("kind"), reader.kind},
                       {QStringLiteral("mode"), reader.mode},
                       {QStringLiteral("threatcode"), reader.threatcode},
                       {QStringLiteral("supercode"), reader.supercode}};
}

QJsonObject interlockJson(const Config::InterlockArea& area)
{
    return QJsonObject{{QStringLiteral("enabled"), area.enabled}, {QStringLiteral("doors"), idsJson(area.doors)}};
}

QJsonObject antiPassbackAreaJson(const Config::AntiPassbackArea& area)
{
    return QJsonObject{{QStringLiteral("enabled"), area.enabled},
                       {QStringLiteral("readers"), readersJson(area.readers)},
                       {QStringLiteral("preventReturn"), area.preventReturn},
                       {QStringLiteral("returnSeconds"), area.returnSeconds},
                       {QStringLiteral("returnMode"), area.returnMode},
                       {QStringLiteral("alertOnReturn"), area.alertOnReturn},
                       {QStringLiteral("exceptions"), idsJson(area.exceptions)}};
}

QJsonObject multicardJson(const Config::MulticardLocation& location)
{
    QJsonArray rules;
    for (const Config::MulticardRule& rule : location.rules)
        rules << QJsonObject{{QStringLiteral("minimum"), rule.minimum},
                             {QStringLiteral("members"), idsJson(rule.members)}};
    return QJsonObject{{QStringLiteral("enabled"), location.enabled},
                       {QStringLiteral("readers"), idsJson(location.readers)},
                       {QStringLiteral("rules"), rules},
                       {QStringLiteral("mandatory"), idsJson(location.mandatory)},
                       {QStringLiteral("exceptions"), idsJson(location.exceptions)}};
}

QJsonObject bagcheckJson(const Config::BagcheckLocation& location)
{
    QJsonArray rules;
    for (const Config::BagcheckRule& rule : location.rules)
        rules << QJsonObject{{QStringLiteral("permille"), rule.permille},
                             {QStringLiteral("members"), idsJson(rule.members)}};
    return QJsonObject{{QStringLiteral("enabled"), location.enabled},
                       {QStringLiteral("readers"), idsJson(location.readers)},
                       {QStringLiteral("mode"), location.mode},
                       {QStringLiteral("control"), location.control},
                       {QStringLiteral("defaultPermille"), location.defaultPermille},
                       {QStringLiteral("releaseInput"), location.releaseInput},
                       {QStringLiteral("failInput"), location.failInput},
                       {QStringLiteral("alertRelays"), location.alertRelays},
                       {QStringLiteral("timeoutMs"), location.timeoutMs},
                       {QStringLiteral("rules"), rules},
                       {QStringLiteral("exceptions"), idsJson(location.exceptions)}};
}

// -- from JSON, entry by entry --

Config::User userFromJson(const QJsonObject& user)
{
    // Filled by position, so the order has to follow User's fields. A user without "active" in the
    // text counts as active; missing limits become null and a missing number 0.
    return {dateTimeOf(user.value(QStringLiteral("from"))), dateTimeOf(user.value(QStringLiteral("to"))),
            user.value(QStringLiteral("active")).toBool(true), intOf(user, QStringLiteral("number")),
            bytesOf(user.value(QStringLiteral("pin")))};
}

void addCardFromJson(QHash<quint64, Config::Card>& cards, const QJsonObject& card)
{
    bool ok = false;
    const quint64 number = card.value(QStringLiteral("number")).toString().toULongLong(&ok);
    // Empty text, a number not written as text and a value beyond 64 bits all fail here. Going on
    // would file the card under number 0.
    if (!ok)
        throw std::invalid_argument("A stored controller configuration holds a bad card number.");
    const QJsonValue state = card.value(QStringLiteral("state"));
    // Only a numeric state is taken; null or a missing one stays unset. A number listed twice
    // keeps its last card.
    cards.insert(number,
                 {intOf(card, QStringLiteral("user")),
                  state.isDouble() ? std::optional(db::CardStatusState(state.toInt())) : std::nullopt,
                  dateTimeOf(card.value(QStringLiteral("from"))), dateTimeOf(card.value(QStringLiteral("to")))});
}

// The list of an entry's "items", each read by fn.
template <typename Item, typename Fn>
QList<Item> itemsFromJson(const QJsonObject& entry, Fn fn)
{
    QList<Item> list;
    // The order of the items is kept, and an entry without "items" gives an empty list.
    forEntries(entry, QStringLiteral("items"), [&](const QJsonObject& item) { list << fn(item); });
    return list;
}

void doorFromJson(Config::Door& door, const QJsonObject& entry)
{
    door.readers = readersOf(entry);
    // The door's present value is the fallback, so a text without this field keeps the default
    // that Door itself declares. That works only if the door passed in is newly made.
    door.openMs = entry.value(QStringLiteral("openMs")).toInt(door.openMs);
    door.threatcodeAlert = entry.value(QStringLiteral("threatcodeAlert")).toBool(door.threatcodeAlert);
    // Periods are added to those the door already has, while the other fields are replaced; a door
    // id listed twice would therefore gather the periods of both entries.
    forEntries(entry, QStringLiteral("profiles"), [&](const QJsonObject& period) {
        door.profiles << Config::DoorProfilePeriod{intOf(period, QStringLiteral("profile")),
                                                   dateTimeOf(period.value(QStringLiteral("from"))),
                                                   dateTimeOf(period.value(QStringLiteral("to")))};
    });
    door.managers = idsOf(entry, QStringLiteral("managers"));
}

Config::Reader readerFromJson(const QJsonObject& entry)
{
    // A reader whose text lacks the two code fields takes neither code.
    return {intOf(entry, QStringLiteral("kind")), intOf(entry, QStringLiteral("mode")),
            entry.value(QStringLiteral("threatcode")).toBool(), entry.value(QStringLiteral("supercode")).toBool()};
}

Config::AntiPassbackArea antiPassbackAreaFromJson(const QJsonObject& entry)
{
    // By position again, with several neighbours of the same type: returnSeconds comes before
    // returnMode, and a swap would go unnoticed by the compiler. An area without "enabled" counts
    // as enabled, as interlock areas, multicard and bag check locations do.
    return {entry.value(QStringLiteral("enabled")).toBool(true),
            readersOf(entry),
            entry.value(QStringLiteral("preventReturn")).toBool(),
            intOf(entry, QStringLiteral("returnSeconds")),
            intOf(entry, QStringLiteral("returnMode")),
            entry.value(QStringLiteral("alertOnReturn")).toBool(),
            idsOf(entry, QStringLiteral("exceptions"))};
}

void multicardFromJson(Config::MulticardLocation& location, const QJsonObject& entry)
{
    location.enabled = entry.value(QStringLiteral("enabled")).toBool(true);
    location.readers = idsOf(entry, QStringLiteral("readers"));
    // The rules are appended in the order of the text, so the location has to start without any.
    forEntries(entry, QStringLiteral("rules"), [&](const QJsonObject& rule) {
        location.rules << Config::MulticardRule{intOf(rule, QStringLiteral("minimum")),
                                                idsOf(rule, QStringLiteral("members"))};
    });
    location.mandatory = idsOf(entry, QStringLiteral("mandatory"));
    location.exceptions = idsOf(entry, QStringLiteral("exceptions"));
}

void bagcheckFromJson(Config::BagcheckLocation& location, const QJsonObject& entry)
{
    // Apart from "enabled", a missing field is read as 0 or as an empty set. A new field whose
    // default isn't 0 needs its own fallback, as openMs of a door has.
    location.enabled = entry.value(QStringLiteral("enabled")).toBool(true);
    location.readers = idsOf(entry, QStringLiteral("readers"));
    location.mode = intOf(entry, QStringLiteral("mode"));
    location.control = intOf(entry, QStringLiteral("control"));
    location.defaultPermille = intOf(entry, QStringLiteral("defaultPermille"));
    location.releaseInput = intOf(entry, QStringLiteral("releaseInput"));
    location.failInput = intOf(entry, QStringLiteral("failInput"));
    location.alertRelays = intOf(entry, QStringLiteral("alertRelays"));
    location.timeoutMs = intOf(entry, QStringLiteral("timeoutMs"));
    forEntries(entry, QStringLiteral("rules"), [&](const QJsonObject& rule) {
        location.rules << Config::BagcheckRule{intOf(rule, QStringLiteral("permille")),
                                               idsOf(rule, QStringLiteral("members"))};
    });
    location.exceptions = idsOf(entry, QStringLiteral("exceptions"));
}

} // namespace

QJsonObject Config::toJson() const
{
    // The names written here and in the helpers are the ones fromJson looks for. Renaming one on
    // both sides would still make texts already kept lose that section without an error, as a
    // missing name is allowed.
    const QString id = QStringLiteral("id");
    QJsonObject out;
    out.insert(QStringLiteral("users"), entries(users, id, userJson));
    out.insert(QStringLiteral("cards"), cardsJson(cards));
    out.insert(QStringLiteral("rights"), entries(rights, id, rightsJson));
    out.insert(QStringLiteral("timeProfiles"), entries(timeProfiles, id, timeProfileJson));
    out.insert(QStringLiteral("doorProfiles"), entries(doorProfiles, id, doorProfileJson));
    out.insert(QStringLiteral("doors"), entries(doors, id, doorJson));
    out.insert(QStringLiteral("readers"), entries(readers, id, readerJson));
    out.insert(QStringLiteral("pinSalt"), QString::fromLatin1(pinSalt.toBase64()));
    out.insert(QStringLiteral("threatcode"), QString::fromLatin1(threatcode.toBase64()));
    out.insert(QStringLiteral("supercode"), QString::fromLatin1(supercode.toBase64()));
    out.insert(QStringLiteral("interlock"), entries(interlockAreas, id, interlockJson));
    // Left out when unset, so that no anti-passback settings and settings with mode 0 remain two
    // different things after reading.
    if (antiPassback)
        out.insert(QStringLiteral("antiPassback"),
                   QJsonObject{{QStringLiteral("mode"), antiPassback->mode},
                               {QStringLiteral("holdUp"), antiPassback->holdUpSeconds},
                               {QStringLiteral("alert"), antiPassback->alertOnViolation}});
    out.insert(QStringLiteral("antiPassbackAreas"), entries(antiPassbackAreas, id, antiPassbackAreaJson));
    out.insert(QStringLiteral("multicard"), entries(multicard, id, multicardJson));
    out.insert(QStringLiteral("bagchecks"), entries(bagchecks, id, bagcheckJson));
    // Kept texts from before battery tests have none: no schedule.
    if (batteryTests != BatteryTests())
        out.insert(QStringLiteral("batteryTests"),
                   QJsonObject{{QStringLiteral("weeks"), batteryTests.frequencyWeeks},
                               {QStringLiteral("day"), batteryTests.dayOfWeek},
                               {QStringLiteral("time"), timeText(batteryTests.time)}});
    return out;
}

Config Config::fromJson(const QJsonObject& json)
{
    const QString id = QStringLiteral("id");
    // Sections missing from the text keep the values of a default configuration. When a helper
    // throws, the half-filled configuration is dropped and the caller gets nothing of it.
    Config out;
    forEntries(json, QStringLiteral("users"),
               [&](const QJsonObject& user) { out.users.insert(intOf(user, id), userFromJson(user)); });
    forEntries(json, QStringLiteral("cards"), [&](const QJsonObject& card) { addCardFromJson(out.cards, card); });
    forEntries(json, QStringLiteral("rights"), [&](const QJsonObject& entry) {
        // Going through the key creates the entry even if its list is empty; without that, a user
        // with an empty list of rights would vanish and the configuration would no longer equal
        // the one written. An id listed twice gets both lists joined.
        out.rights[intOf(entry, id)] << itemsFromJson<Right>(entry, [](const QJsonObject& right) {
            return Right{intOf(right, QStringLiteral("reader")), intOf(right, QStringLiteral("profile"))};
        });
    });
    forEntries(json, QStringLiteral("timeProfiles"), [&](const QJsonObject& entry) {
        out.timeProfiles[intOf(entry, id)] << itemsFromJson<AccessInterval>(entry, [](const QJsonObject& item) {
            return AccessInterval{intervalOf(item), intOf(item, QStringLiteral("condition")),
                                  intOf(item, QStringLiteral("fallback"))};
        });
    });
    forEntries(json, QStringLiteral("doorProfiles"), [&](const QJsonObject& entry) {
        out.doorProfiles[intOf(entry, id)] << itemsFromJson<DoorInterval>(entry, [](const QJsonObject& item) {
            return DoorInterval{intervalOf(item), db::DoorTimelineOperation(intOf(item, QStringLiteral("operation")))};
        });
    });
    // The door is created in the map first and then filled in place, which lets doorFromJson see
    // Door's own defaults.
    forEntries(json, QStringLiteral("doors"),
               [&](const QJsonObject& entry) { doorFromJson(out.doors[intOf(entry, id)], entry); });
    forEntries(json, QStringLiteral("readers"),
               [&](const QJsonObject& entry) { out.readers.insert(intOf(entry, id), readerFromJson(entry)); });
    // Salt and digests belong together: the digests read here and those in the users match an
    // entered PIN or code only with the salt they were made with.
    out.pinSalt = bytesOf(json.value(QStringLiteral("pinSalt")));
    out.threatcode = bytesOf(json.value(QStringLiteral("threatcode")));
    out.supercode = bytesOf(json.value(QStringLiteral("supercode")));
    forEntries(json, QStringLiteral("interlock"), [&](const QJsonObject& entry) {
        out.interlockAreas.insert(
            intOf(entry, id),
            {entry.value(QStringLiteral("enabled")).toBool(true), idsOf(entry, QStringLiteral("doors"))});
    });
    const QJsonValue antiPassback = json.value(QStringLiteral("antiPassback"));
    // Anything but an object leaves the settings unset. With an object they are set, even when its
    // fields are missing and read as 0 and false.
    if (antiPassback.isObject()) {
        const QJsonObject entry = antiPassback.toObject();
        out.antiPassback = AntiPassback{intOf(entry, QStringLiteral("mode")), intOf(entry, QStringLiteral("holdUp")),
                                        entry.value(QStringLiteral("alert")).toBool()};
    }
    forEntries(json, QStringLiteral("antiPassbackAreas"), [&](const QJsonObject& entry) {
        out.antiPassbackAreas.insert(intOf(entry, id), antiPassbackAreaFromJson(entry));
    });
    forEntries(json, QStringLiteral("multicard"),
               [&](const QJsonObject& entry) { multicardFromJson(out.multicard[intOf(entry, id)], entry); });
    forEntries(json, QStringLiteral("bagchecks"),
               [&](const QJsonObject& entry) { bagcheckFromJson(out.bagchecks[intOf(entry, id)], entry); });
    const QJsonObject tests = json.value(QStringLiteral("batteryTests")).toObject();
    // A missing section gives an empty object and leaves the default, matching toJson, which
    // writes the section only when it differs from that default.
    if (!tests.isEmpty())
        out.batteryTests = {intOf(tests, QStringLiteral("weeks")), intOf(tests, QStringLiteral("day")),
                            timeOf(tests.value(QStringLiteral("time")))};
    return out;
}

} // namespace sarvik::backend
