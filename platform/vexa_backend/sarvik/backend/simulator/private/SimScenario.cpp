/*
 * Turns a JSON object into a checked SimScenario, refusing the first bad entry with
 * std::invalid_argument, so a caller gets a complete scenario or none. The helpers at the top read
 * single fields, the builders in the middle turn one entry into one struct, and parse() runs them
 * in order of dependency. Later sections name things from earlier ones: events name controllers,
 * doors and plate readers, and users name departments and access groups. Builders therefore take
 * the partly filled scenario and look names up in it. An entry's path, such as
 * controllers[0].doors[1], is passed down to be quoted in errors.
 */
#include "sarvik/backend/simulator/private/SimScenario.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace sarvik::backend {

namespace {

using ScriptKind = SimScenario::Kind;

// Being noreturn, it lets callers dereference an optional or pointer right after their check. The
// three-argument arg() fills the places in one pass, so a "%1" inside quoted scenario text is left
// as it is. Example: "The scenario's controllers[0].serial is missing."
[[noreturn]] void refuse(const QString& entry, const QString& field, const QString& why)
{
    throw std::invalid_argument(QStringLiteral("The scenario's %1.%2 %3").arg(entry, field, why).toStdString());
}

// Indexes count from 0, as in the JSON array: the third door is doors[2].
QString entryName(const QString& list, int index)
{
    return QStringLiteral("%1[%2]").arg(list).arg(index);
}

// An absent key means an empty list, while a key that is present with another type, null included,
// is refused.
QJsonArray arrayOf(const QJsonObject& object, const QString& entry, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        refuse(entry, key, QStringLiteral("is no list."));
    return value.toArray();
}

QJsonObject objectAt(const QJsonArray& list, int index, const QString& name)
{
    if (!list.at(index).isObject())
        throw std::invalid_argument(
            QStringLiteral("The scenario's %1 is no object.").arg(entryName(name, index)).toStdString());
    return list.at(index).toObject();
}

// A value that is no text reads as an empty string here, so a serial written as the number 12 is
// refused as missing too.
QString requiredText(const QJsonObject& object, const QString& entry, const QString& key)
{
    const QString text = object.value(key).toString();
    if (text.isEmpty())
        refuse(entry, key, QStringLiteral("is missing."));
    return text;
}

// A whole number from min to max; empty when absent.
std::optional<qint64> number(const QJsonObject& object, const QString& entry, const QString& key, qint64 min,
                             qint64 max)
{
    const QJsonValue value = object.value(key);
    // Only an absent key gives nullopt; null, text or a boolean under the key goes on to the check
    // below and is refused. Callers can thus tell "not given" from a given 0.
    if (value.isUndefined())
        return std::nullopt;
    const double raw = value.toDouble(-1e300);
    // isDouble() comes first because a value of another type has only the placeholder -1e300 in
    // raw. The round trip through qint64 drops the fraction, so 2.5 becomes 2, differs and is
    // refused, while 2.0 passes. Both limits are inclusive.
    if (!value.isDouble() || raw != double(qint64(raw)) || raw < double(min) || raw > double(max))
        refuse(entry, key, QStringLiteral("is no whole number from %1 to %2.").arg(min).arg(max));
    return qint64(raw);
}

// An absent, empty or non-text value gives a null address, which is accepted; only a text that
// does not parse is refused.
QHostAddress address(const QJsonObject& object, const QString& entry, const QString& key)
{
    const QString text = object.value(key).toString();
    if (text.isEmpty())
        return {};
    const QHostAddress parsed(text);
    if (parsed.isNull())
        refuse(entry, key, QStringLiteral("\"%1\" is no address.").arg(text));
    return parsed;
}

// Stays optional so that a failure at 0 percent differs from no failure being set. The narrowing
// to int cannot lose anything within 0 to 100.
std::optional<int> percent(const QJsonObject& object, const QString& entry, const QString& key)
{
    const auto value = number(object, entry, key, 0, 100);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

// {"serial", "ourMaker", the voltages (mV) and currents (mA) by their
// PowerSupply names, "channelStatuses" (four), "acError", "batteryStatus",
// "batteryCapacity", "estimatedBackupMinutes"}; the defaults for the rest.
std::optional<DeviceGateway::PowerSupply> powerSupply(const QJsonObject& controller, const QString& controllerName)
{
    const QJsonValue value = controller.value(QStringLiteral("powerSupply"));
    if (value.isUndefined())
        return std::nullopt;
    // Errors inside the object are reported under this longer path, such as
    // controllers[0].powerSupply.inputVoltage; the object itself having the wrong type is reported
    // against the controller.
    const QString name = controllerName + QStringLiteral(".powerSupply");
    if (!value.isObject())
        refuse(controllerName, QStringLiteral("powerSupply"), QStringLiteral("is no object."));
    const QJsonObject entry = value.toObject();
    DeviceGateway::PowerSupply supply;
    supply.serial = entry.value(QStringLiteral("serial")).toString();
    supply.ourMaker = entry.value(QStringLiteral("ourMaker")).toBool(true);
    // Falls back to the field's current value, so a missing key leaves the default of PowerSupply
    // in place. The upper limit of 100000 serves all the measured fields alike; only the lower one
    // is chosen per field.
    const auto measured = [&](const char* key, int& field, qint64 min) {
        field = int(number(entry, name, QLatin1String(key), min, 100000).value_or(field));
    };
    measured("inputVoltage", supply.inputVoltage, 0);
    measured("channel1Voltage", supply.channel1Voltage, 0);
    measured("channel2Voltage", supply.channel2Voltage, 0);
    measured("batteryVoltage", supply.batteryVoltage, 0);
    measured("channel1Current", supply.channel1Current, 0);
    measured("channel2Current", supply.channel2Current, 0);
    // The one measured field that may be negative; it runs from -100000 to 100000.
    measured("batteryCurrent", supply.batteryCurrent, -100000);
    measured("batteryCapacity", supply.batteryCapacity, 0);
    measured("estimatedBackupMinutes", supply.estimatedBackupMinutes, 0);
    const QJsonArray statuses = arrayOf(entry, name, QStringLiteral("channelStatuses"));
    // An empty list counts as absent and keeps the default statuses. A list with entries has to
    // hold exactly four, which also keeps the index in the loop below within bounds.
    if (!statuses.isEmpty() && statuses.size() != 4)
        refuse(name, QStringLiteral("channelStatuses"), QStringLiteral("holds no four statuses."));
    for (int i = 0; i < statuses.size(); ++i) {
        // Text or a fraction becomes -1 and so fails the range check below.
        const int status = statuses.at(i).toInt(-1);
        if (status < 0 || status > 3)
            refuse(name, QStringLiteral("channelStatuses"), QStringLiteral("holds no status from 0 to 3."));
        supply.channelStatuses[size_t(i)] = status;
    }
    supply.acError = entry.value(QStringLiteral("acError")).toBool();
    // The range check comes before the cast, so only 0 to 7 reach the enum; without the key the
    // default stays.
    if (const auto status = number(entry, name, QStringLiteral("batteryStatus"), 0, 7))
        supply.batteryStatus = db::PowerSupplyUnitBatteryStatus(*status);
    return supply;
}

// Only the serial is required. The plain texts and flags are read leniently, where a wrong type
// counts as absent, while addresses, counts and percentages are refused when malformed.
SimNetworkController network(const QJsonObject& entry, const QString& name)
{
    SimNetworkController controller;
    DeviceGateway::ControllerInfo& info = controller.status.info;
    info.serial = requiredText(entry, name, QStringLiteral("serial"));
    info.mac = entry.value(QStringLiteral("mac")).toString();
    info.type = entry.value(QStringLiteral("type")).toString();
    info.firmwareVersion = entry.value(QStringLiteral("firmware")).toString();
    info.hardwareVersion = entry.value(QStringLiteral("hardware")).toString();
    // Taken without a range check; 1 when absent or no whole number.
    info.protocol = entry.value(QStringLiteral("protocol")).toInt(1);
    info.network = {address(entry, name, QStringLiteral("ip")), address(entry, name, QStringLiteral("netmask")),
                    address(entry, name, QStringLiteral("gateway")),
                    quint16(number(entry, name, QStringLiteral("udpPort"), 0, 65535).value_or(0))};
    info.locked = entry.value(QStringLiteral("locked")).toBool();
    controller.status.tamper = entry.value(QStringLiteral("tamper")).toBool();
    controller.status.serviceMode = entry.value(QStringLiteral("serviceMode")).toBool();
    controller.status.powerSupply = powerSupply(entry, name);
    controller.status.uncollectedEvents =
        int(number(entry, name, QStringLiteral("uncollectedEvents"), 0, 1000000).value_or(0));
    // The JSON flag is the negative of the field, so a controller that says nothing about it is
    // reachable.
    controller.reachable = !entry.value(QStringLiteral("unreachable")).toBool();
    controller.initFails = entry.value(QStringLiteral("initFails")).toBool();
    controller.rebootFails = entry.value(QStringLiteral("rebootFails")).toBool();
    controller.upgradeFailsAtPercent = percent(entry, name, QStringLiteral("upgradeFailsAtPercent"));
    controller.uploadFailsAtPercent = percent(entry, name, QStringLiteral("uploadFailsAtPercent"));
    // Starts at 1 and is set only when given; otherwise the struct's own default remains.
    if (const auto drops = number(entry, name, QStringLiteral("dropsAfterCollecting"), 1, 1000000))
        controller.dropsAfterCollecting = int(*drops);
    return controller;
}

// The set usedInputs is shared by the doors of one controller and filled here, so an input belongs
// to one door at most. With readers [1, 2] on the first door, [2] on the second is refused, and so
// is [3, 3] on a single door.
SimScenario::Door door(const QJsonObject& entry, const QString& name, QSet<int>& usedInputs)
{
    SimScenario::Door door;
    door.name = requiredText(entry, name, QStringLiteral("name"));
    door.sensor = entry.value(QStringLiteral("sensor")).toBool(true);
    const QJsonArray readers = arrayOf(entry, name, QStringLiteral("readers"));
    for (int i = 0; i < readers.size(); ++i) {
        // Text or a fraction reads as 0, which the range check below refuses; the message then
        // quotes the value as it was written.
        const int input = readers.at(i).toInt(0);
        if (input < 1 || input > 4 || usedInputs.contains(input))
            refuse(name, QStringLiteral("readers"),
                   QStringLiteral("holds %1, no free reader input from 1 to 4.")
                       .arg(readers.at(i).toVariant().toString()));
        usedInputs << input;
        door.readers << input;
    }
    return door;
}

// Builds one controller with its doors. Door names and reader inputs have to be unique within it,
// but both sets start afresh for the next controller, so two controllers may each have a door of
// the same name.
SimScenario::Controller controller(const QJsonObject& entry, const QString& name)
{
    SimScenario::Controller controller;
    controller.network = network(entry, name);
    // The serial stands in when no text is given as the name; an empty text is kept as the name.
    controller.name = entry.value(QStringLiteral("name")).toString(controller.network.status.info.serial);
    const QJsonArray doors = arrayOf(entry, name, QStringLiteral("doors"));
    QSet<int> inputs;
    QSet<QString> names;
    for (int i = 0; i < doors.size(); ++i) {
        const QString doorName = name + QLatin1Char('.') + entryName(QStringLiteral("doors"), i);
        controller.doors << door(objectAt(doors, i, doorName), doorName, inputs);
        // Compared after the door was appended, against the names of the doors before it only; its
        // own name joins the set afterwards.
        if (names.contains(controller.doors.last().name))
            refuse(doorName, QStringLiteral("name"), QStringLiteral("repeats another door's."));
        names << controller.doors.last().name;
    }
    for (const QJsonValue& input : arrayOf(entry, name, QStringLiteral("auxInputs"))) {
        // An entry that is no whole number becomes 0 and is refused along with 3 and above.
        const int number = input.toInt(0);
        if (number != 1 && number != 2)
            refuse(name, QStringLiteral("auxInputs"), QStringLiteral("holds an input other than 1 and 2."));
        controller.auxInputs << number;
    }
    return controller;
}

// The spellings a script may use for its kinds, matched with their case. The map is built on the
// first call and shared by later ones; scriptEvent() checks for the key before reading the value,
// since value() would return a default kind for an unknown one.
const QMap<QString, ScriptKind>& kinds()
{
    static const QMap<QString, ScriptKind> known{
        {QStringLiteral("card"), ScriptKind::Card},
        {QStringLiteral("doorOpened"), ScriptKind::DoorOpened},
        {QStringLiteral("doorClosed"), ScriptKind::DoorClosed},
        {QStringLiteral("forcedOpen"), ScriptKind::ForcedOpen},
        {QStringLiteral("heldOpen"), ScriptKind::HeldOpen},
        {QStringLiteral("tamper"), ScriptKind::Tamper},
        {QStringLiteral("auxActivated"), ScriptKind::AuxActivated},
        {QStringLiteral("auxDeactivated"), ScriptKind::AuxDeactivated},
        {QStringLiteral("unreachable"), ScriptKind::Unreachable},
        {QStringLiteral("reachable"), ScriptKind::Reachable},
        {QStringLiteral("plate"), ScriptKind::Plate},
        {QStringLiteral("plateSocketLost"), ScriptKind::PlateSocketLost},
        {QStringLiteral("plateSocketBack"), ScriptKind::PlateSocketBack},
    };
    return known;
}

// The kinds for which scriptEvent() requires a "door" of the event's controller. A new kind about
// a door has to be added here as well as to kinds().
bool isDoorKind(ScriptKind kind)
{
    return kind == ScriptKind::DoorOpened || kind == ScriptKind::DoorClosed || kind == ScriptKind::ForcedOpen
        || kind == ScriptKind::HeldOpen;
}

// The pointer leads into scenario.controllers and holds only until that list changes. Serials are
// unique by the time events are read, so the first match is the only one.
const SimScenario::Controller* findController(const SimScenario& scenario, const QString& serial)
{
    for (const SimScenario::Controller& each : scenario.controllers) {
        if (each.network.status.info.serial == serial)
            return &each;
    }
    return nullptr;
}

bool hasDoor(const SimScenario::Controller& controller, const QString& name)
{
    for (const SimScenario::Door& door : controller.doors) {
        if (door.name == name)
            return true;
    }
    return false;
}

// Input 0 is not found on a controller built here, as door() accepts only 1 to 4. Callers rely on
// this to refuse a missing reader that they read as 0.
bool hasReader(const SimScenario::Controller& controller, int input)
{
    for (const SimScenario::Door& door : controller.doors) {
        if (door.readers.contains(input))
            return true;
    }
    return false;
}

// {"plateReader", and "channel" (1-based, 1 by default) and "plate" for a
// plate, "socket" ("control" or "data") for the others}.
SimScenario::ScriptEvent plateEvent(const SimScenario& scenario, const QJsonObject& entry, const QString& name,
                                    SimScenario::ScriptEvent event)
{
    // The event arrives by value with its time and kind already set; only the plate fields are
    // filled in here.
    event.plateReader = requiredText(entry, name, QStringLiteral("plateReader"));
    const SimScenario::PlateReader* reader = scenario.plateReader(event.plateReader);
    // A plate reader without a host may stand in the scenario, but script events cannot refer to
    // it.
    if (!reader || reader->host.isEmpty())
        refuse(name, QStringLiteral("plateReader"),
               QStringLiteral("\"%1\" is no plate reader of the scenario with a host.").arg(event.plateReader));
    if (event.kind == ScriptKind::Plate) {
        event.channel = int(number(entry, name, QStringLiteral("channel"), 1, 64).value_or(1));
        event.plate = requiredText(entry, name, QStringLiteral("plate"));
        return event;
    }
    const QString socket = requiredText(entry, name, QStringLiteral("socket"));
    if (socket != QLatin1String("control") && socket != QLatin1String("data"))
        refuse(name, QStringLiteral("socket"), QStringLiteral("\"%1\" is neither control nor data.").arg(socket));
    // False therefore means the control socket, the only other text let through above.
    event.dataSocket = socket == QLatin1String("data");
    return event;
}

// Reads the time and the kind first, since the kind decides which further fields are needed.
// Tamper, unreachable and reachable need no more than the controller; card, door and AUX kinds add
// fields checked against that controller.
SimScenario::ScriptEvent scriptEvent(const SimScenario& scenario, const QJsonObject& entry, const QString& name)
{
    SimScenario::ScriptEvent event;
    // The upper limit of 2^50 is below 2^53, so whole numbers up to it are exact in the double
    // that number() compares with. The same holds for the card number below.
    const auto at = number(entry, name, QStringLiteral("at"), 0, qint64(1) << 50);
    // Tests the optional, not its value: an event at 0 is valid.
    if (!at)
        refuse(name, QStringLiteral("at"), QStringLiteral("is missing."));
    event.at = *at;
    const QString kind = requiredText(entry, name, QStringLiteral("kind"));
    if (!kinds().contains(kind))
        refuse(name, QStringLiteral("kind"), QStringLiteral("\"%1\" is no known kind.").arg(kind));
    event.kind = kinds().value(kind);
    // Plate kinds leave here because they name a plate reader and have no "controller", which is
    // required from here on.
    if (event.kind == ScriptKind::Plate || event.kind == ScriptKind::PlateSocketLost
        || event.kind == ScriptKind::PlateSocketBack)
        return plateEvent(scenario, entry, name, event);
    event.controller = requiredText(entry, name, QStringLiteral("controller"));
    const SimScenario::Controller* controller = findController(scenario, event.controller);
    if (!controller)
        refuse(name, QStringLiteral("controller"),
               QStringLiteral("\"%1\" is no controller of the scenario.").arg(event.controller));
    if (isDoorKind(event.kind)) {
        event.door = requiredText(entry, name, QStringLiteral("door"));
        if (!hasDoor(*controller, event.door))
            refuse(name, QStringLiteral("door"),
                   QStringLiteral("\"%1\" is no door of the controller.").arg(event.door));
    }
    if (event.kind == ScriptKind::Card) {
        // A missing reader becomes 0, which no door holds, so the next check refuses it together
        // with inputs the controller does not use.
        event.reader = int(number(entry, name, QStringLiteral("reader"), 1, 4).value_or(0));
        if (!hasReader(*controller, event.reader))
            refuse(name, QStringLiteral("reader"), QStringLiteral("is no reader input of the controller."));
        event.card = quint64(number(entry, name, QStringLiteral("card"), 1, qint64(1) << 50).value_or(0));
        // Since number() accepts nothing below 1, a 0 here can only mean that the key was absent.
        if (!event.card)
            refuse(name, QStringLiteral("card"), QStringLiteral("is missing."));
    }
    if (event.kind == ScriptKind::AuxActivated || event.kind == ScriptKind::AuxDeactivated) {
        event.input = int(number(entry, name, QStringLiteral("input"), 1, 2).value_or(0));
        // Covers a missing input too: it reads as 0, and a controller's list holds only 1 and 2.
        if (!controller->auxInputs.contains(event.input))
            refuse(name, QStringLiteral("input"), QStringLiteral("is no AUX input of the controller."));
    }
    return event;
}

// {"name", "host", "type" (1, or 2 for one pushing connection),
// "controlPort" and "dataPort" (needed for type 1 with a host),
// "channels": [{"door", "reader" (the door's input)}]}.
SimScenario::PlateReader plateReaderOf(const SimScenario& scenario, const QJsonObject& entry, const QString& name)
{
    SimScenario::PlateReader reader;
    reader.name = requiredText(entry, name, QStringLiteral("name"));
    // The new reader is not in the scenario yet, so a match is one listed earlier.
    if (scenario.plateReader(reader.name))
        refuse(name, QStringLiteral("name"), QStringLiteral("\"%1\" repeats another plate reader's.").arg(reader.name));
    reader.host = entry.value(QStringLiteral("host")).toString().trimmed();
    reader.type = int(number(entry, name, QStringLiteral("type"), 1, 2).value_or(1));
    // The ports are required only for type 1 with a host. In the other cases a port may be left
    // out and stays 0, but one that is given still has to be from 1 to 65535.
    const bool ports = !reader.host.isEmpty() && reader.type == 1;
    // Pairs each key with a pointer to its field, so both ports go through the same reading and
    // check.
    for (const auto& [key, port] : {std::pair{QStringLiteral("controlPort"), &reader.controlPort},
                                    std::pair{QStringLiteral("dataPort"), &reader.dataPort}}) {
        *port = int(number(entry, name, key, 1, 65535).value_or(0));
        if (ports && !*port)
            refuse(name, key, QStringLiteral("is missing."));
    }
    const QJsonArray channels = arrayOf(entry, name, QStringLiteral("channels"));
    for (int i = 0; i < channels.size(); ++i) {
        const QString channelName = name + QLatin1Char('.') + entryName(QStringLiteral("channels"), i);
        const QJsonObject channel = objectAt(channels, i, name + QStringLiteral(".channels"));
        // Reader 0 means the channel names no reader input, which is allowed; the check below then
        // looks at the door alone.
        SimScenario::PlateReader::Channel served{
            requiredText(channel, channelName, QStringLiteral("door")),
            int(number(channel, channelName, QStringLiteral("reader"), 1, 4).value_or(0))};
        // Door and input have to match on the same door, not merely somewhere in the scenario. If
        // "Gate" has readers [1] and "Yard" has [2], a channel for "Gate" with reader 2 is
        // refused. As door names may repeat across controllers, one fitting door among them is
        // enough.
        const auto onDoor = [&](const SimScenario::Controller& controller) {
            return std::any_of(controller.doors.begin(), controller.doors.end(), [&](const SimScenario::Door& door) {
                return door.name == served.door && (!served.reader || door.readers.contains(served.reader));
            });
        };
        // Needs the controllers parsed already. The error names the "reader" field whenever one
        // was given, even if it is the door that is unknown.
        if (!std::any_of(scenario.controllers.begin(), scenario.controllers.end(), onDoor))
            refuse(channelName, served.reader ? QStringLiteral("reader") : QStringLiteral("door"),
                   QStringLiteral("is no reader input of a door \"%1\" of the scenario.").arg(served.door));
        reader.channels << served;
    }
    return reader;
}

SimScenario::Traffic trafficOf(const QJsonObject& entry)
{
    const QString name = QStringLiteral("traffic");
    SimScenario::Traffic traffic;
    // At least 100 ms apart; without the key the default interval of Traffic stays.
    traffic.everyMs = number(entry, name, QStringLiteral("everyMs"), 100, qint64(1) << 40).value_or(traffic.everyMs);
    traffic.alertPercent = int(percent(entry, name, QStringLiteral("alertPercent")).value_or(0));
    for (const QJsonValue& card : arrayOf(entry, name, QStringLiteral("cards"))) {
        const double value = card.toDouble(0);
        // Anything but a number reads as 0 and fails the first test; a fraction such as 7.5 fails
        // the second.
        if (value < 1 || value != double(quint64(value)))
            refuse(name, QStringLiteral("cards"), QStringLiteral("holds no card number."));
        traffic.cards << quint64(value);
    }
    return traffic;
}

bool hasDoorAnywhere(const SimScenario& scenario, const QString& door)
{
    return std::any_of(scenario.controllers.begin(), scenario.controllers.end(),
                       [&](const SimScenario::Controller& each) { return hasDoor(each, door); });
}

// Names listed once each, in a list of texts.
QStringList uniqueNames(const QJsonObject& json, const QString& list, const QString& what)
{
    QStringList names;
    const QJsonArray entries = arrayOf(json, QStringLiteral("scenario"), list);
    for (int i = 0; i < entries.size(); ++i) {
        // An entry that is no text becomes empty and is refused by the same check as an empty
        // name.
        const QString name = entries.at(i).toString();
        if (name.isEmpty() || names.contains(name))
            throw std::invalid_argument(QStringLiteral("The scenario's %1 is no name or repeats another %2's.")
                                            .arg(entryName(list, i), what)
                                            .toStdString());
        names << name;
    }
    return names;
}

// Group names have to be unique, and the doors are checked against all controllers, so these must
// be parsed before. A group without doors is accepted.
QList<SimScenario::AccessGroup> accessGroupsOf(const SimScenario& scenario, const QJsonObject& json)
{
    QList<SimScenario::AccessGroup> groups;
    const QJsonArray entries = arrayOf(json, QStringLiteral("scenario"), QStringLiteral("accessGroups"));
    for (int i = 0; i < entries.size(); ++i) {
        const QString name = entryName(QStringLiteral("accessGroups"), i);
        const QJsonObject entry = objectAt(entries, i, name);
        SimScenario::AccessGroup group{requiredText(entry, name, QStringLiteral("name")), {}};
        if (std::any_of(groups.begin(), groups.end(), [&](const auto& other) { return other.name == group.name; }))
            refuse(name, QStringLiteral("name"), QStringLiteral("repeats another access group's."));
        for (const QJsonValue& door : arrayOf(entry, name, QStringLiteral("doors"))) {
            // An entry that is no text becomes an empty name, which no door has because door names
            // are required, so it is refused here as well.
            if (!hasDoorAnywhere(scenario, door.toString()))
                refuse(name, QStringLiteral("doors"),
                       QStringLiteral("\"%1\" is no door of the scenario.").arg(door.toString()));
            group.doors << door.toString();
        }
        groups << group;
    }
    return groups;
}

QList<SimScenario::User> usersOf(const SimScenario& scenario, const QJsonObject& json)
{
    QList<SimScenario::User> users;
    // Spans all users, so a card has one holder: after a user with [5], another with [5] is
    // refused, and so is a single user with [5, 5].
    QSet<quint64> cards;
    const QJsonArray entries = arrayOf(json, QStringLiteral("scenario"), QStringLiteral("users"));
    for (int i = 0; i < entries.size(); ++i) {
        const QString name = entryName(QStringLiteral("users"), i);
        const QJsonObject entry = objectAt(entries, i, name);
        SimScenario::User user;
        user.firstName = entry.value(QStringLiteral("firstName")).toString();
        user.lastName = requiredText(entry, name, QStringLiteral("lastName"));
        user.department = entry.value(QStringLiteral("department")).toString();
        // Department and access group are optional, but a given one has to be listed in the
        // scenario, so both lists are read before the users.
        if (!user.department.isEmpty() && !scenario.departments.contains(user.department))
            refuse(name, QStringLiteral("department"),
                   QStringLiteral("\"%1\" is no department of the scenario.").arg(user.department));
        user.accessGroup = entry.value(QStringLiteral("accessGroup")).toString();
        if (!user.accessGroup.isEmpty()
            && std::none_of(scenario.accessGroups.begin(), scenario.accessGroups.end(),
                            [&](const auto& group) { return group.name == user.accessGroup; }))
            refuse(name, QStringLiteral("accessGroup"),
                   QStringLiteral("\"%1\" is no access group of the scenario.").arg(user.accessGroup));
        for (const QJsonValue& card : arrayOf(entry, name, QStringLiteral("cards"))) {
            const double value = card.toDouble(0);
            if (value < 1 || value != double(quint64(value)) || cards.contains(quint64(value)))
                refuse(name, QStringLiteral("cards"), QStringLiteral("holds no card number of its own."));
            cards << quint64(value);
            user.cards << quint64(value);
        }
        users << user;
    }
    return users;
}

} // namespace

// The order of the sections matters: controllers come before whatever names a door, plate readers
// before events, departments and access groups before users, and users before the traffic check. A
// section moved ahead of one it refers to would find that list empty and refuse valid names.
SimScenario SimScenario::parse(const QJsonObject& json)
{
    SimScenario scenario;
    const QString top = QStringLiteral("scenario");
    // Read leniently: anything but an object counts as no released firmware, and a value that is
    // no text is stored as an empty string.
    const QJsonObject released = json.value(QStringLiteral("releasedFirmware")).toObject();
    for (auto it = released.begin(); it != released.end(); ++it)
        scenario.releasedFirmware.insert(it.key(), it.value().toString());
    const QJsonArray controllers = arrayOf(json, top, QStringLiteral("controllers"));
    QSet<QString> serials;
    for (int i = 0; i < controllers.size(); ++i) {
        const QString name = entryName(QStringLiteral("controllers"), i);
        scenario.controllers << controller(objectAt(controllers, i, name), name);
        const QString serial = scenario.controllers.last().network.status.info.serial;
        // Events find their controller by serial alone, so a repeated one would hide the second
        // controller from them.
        if (serials.contains(serial))
            refuse(name, QStringLiteral("serial"), QStringLiteral("\"%1\" repeats another controller's.").arg(serial));
        serials << serial;
    }
    const QJsonArray cameras = arrayOf(json, top, QStringLiteral("cameras"));
    for (int i = 0; i < cameras.size(); ++i) {
        const QString name = entryName(QStringLiteral("cameras"), i);
        const QJsonObject entry = objectAt(cameras, i, name);
        scenario.cameras << Camera{requiredText(entry, name, QStringLiteral("id")),
                                   requiredText(entry, name, QStringLiteral("name")),
                                   entry.value(QStringLiteral("door")).toString()};
        const QString door = scenario.cameras.last().door;
        // A camera may do without a door, but one it names has to exist on some controller.
        if (!door.isEmpty() && !hasDoorAnywhere(scenario, door))
            refuse(name, QStringLiteral("door"), QStringLiteral("\"%1\" is no door of the scenario.").arg(door));
    }
    const QJsonArray plateReaders = arrayOf(json, top, QStringLiteral("plateReaders"));
    for (int i = 0; i < plateReaders.size(); ++i) {
        const QString name = entryName(QStringLiteral("plateReaders"), i);
        scenario.plateReaders << plateReaderOf(scenario, objectAt(plateReaders, i, name), name);
    }
    const QJsonArray terminals = arrayOf(json, top, QStringLiteral("terminals"));
    for (int i = 0; i < terminals.size(); ++i)
        scenario.terminals << requiredText(objectAt(terminals, i, entryName(QStringLiteral("terminals"), i)),
                                           entryName(QStringLiteral("terminals"), i), QStringLiteral("name"));
    const QJsonArray events = arrayOf(json, top, QStringLiteral("events"));
    for (int i = 0; i < events.size(); ++i) {
        const QString name = entryName(QStringLiteral("events"), i);
        scenario.events << scriptEvent(scenario, objectAt(events, i, name), name);
    }
    scenario.departments = uniqueNames(json, QStringLiteral("departments"), QStringLiteral("department"));
    scenario.accessGroups = accessGroupsOf(scenario, json);
    scenario.users = usersOf(scenario, json);
    // The presence of the key alone turns traffic on: an empty object gives traffic with the
    // defaults, while without the key it stays unset.
    if (json.contains(QStringLiteral("traffic")))
        scenario.traffic = trafficOf(json.value(QStringLiteral("traffic")).toObject());
    // Checks the combined cards, not just the traffic's own list: traffic that lists none passes
    // as long as a user holds a card.
    if (scenario.traffic && scenario.trafficCards().isEmpty())
        refuse(QStringLiteral("traffic"), QStringLiteral("cards"), QStringLiteral("is missing."));
    // The upper limit is the largest quint32, so the cast cannot wrap. A seed of 0 is kept, and 1
    // is used only when the key is absent.
    scenario.seed = quint32(number(json, top, QStringLiteral("seed"), 0, 0xffffffffLL).value_or(1));
    return scenario;
}

// The pointer leads into plateReaders and is valid until that list changes; null when the name is
// unknown. The name is compared exactly, with its case.
const SimScenario::PlateReader* SimScenario::plateReader(const QString& name) const
{
    for (const PlateReader& each : plateReaders) {
        if (each.name == name)
            return &each;
    }
    return nullptr;
}

QString SimScenario::User::displayName() const
{
    // In a parsed scenario the last name is not empty, so this gives "Lee" or "Ann Lee" without a
    // stray blank.
    return firstName.isEmpty() ? lastName : firstName + QLatin1Char(' ') + lastName;
}

// The traffic's own cards come first in their order, then the users' cards not yet in the list.
// With traffic cards [5, 7] and a user holding [7, 9] the result is 5, 7, 9. A card repeated
// within the traffic's own list stays repeated.
QList<quint64> SimScenario::trafficCards() const
{
    QList<quint64> cards = traffic ? traffic->cards : QList<quint64>();
    for (const User& user : users) {
        for (const quint64 card : user.cards) {
            if (!cards.contains(card))
                cards << card;
        }
    }
    return cards;
}

QString SimScenario::streamOf(const QString& cameraId)
{
    return QStringLiteral("sim://camera/") + cameraId;
}

} // namespace sarvik::backend
