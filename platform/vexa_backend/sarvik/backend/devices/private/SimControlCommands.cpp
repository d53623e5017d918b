/*
 * Answers one-line text requests about the simulated controllers. run() splits a request into
 * words and hands them to the method for its command. Apart from the listing, these methods check
 * their words, find the controller concerned and pass the action to the simulator.
 * describedController() gives the simulator the store's layout of that controller just before the
 * action, so it works on current data. Failures come back as a refused Reply, either returned
 * directly or made in run() from an exception.
 */
#include "sarvik/backend/devices/private/SimControlCommands.h"

#include "sarvik/backend/devices/DeviceSimulator.h"
#include "sarvik/backend/devices/RemoteDoorCommands.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QRegularExpression>

#include <algorithm>

namespace sarvik::backend {

using common::EntityQueryMethod;
using common::RelationQueryMethod;
using db::HandleType;
using LiveKind = DeviceGateway::LiveEventKind;

// Named apart: the unity build puts other files' helpers beside these.
namespace simcmd {

SimControlCommands::Reply refused(const QString& why)
{
    return {false, {why}};
}

SimControlCommands::Reply done(const QString& what)
{
    return {true, {what}};
}

// A name on one line, quoted.
QString quoted(const QString& name)
{
    QString flat = name;
    // A run of breaks becomes one space, so a name with CR LF in the middle still fits the one
    // line that a reply entry takes.
    flat.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    return QLatin1Char('"') % flat % QLatin1Char('"');
}

// Empty for text that is no number, for one too large for an int and for zero or less. That leaves
// 0 free to mean "none" in the controllerOf methods.
std::optional<int> idOf(const QString& text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    return ok && id > 0 ? std::optional<int>(id) : std::nullopt;
}

template <typename T>
QList<std::shared_ptr<T>> currentOf(StoreEntityService& store, db::EntityType type)
{
    QList<std::shared_ptr<T>> all;
    for (const auto& entity : store.getAll(type, EntityQueryMethod::Current))
        all << std::static_pointer_cast<T>(entity);
    // Sorted so that the listing keeps the same order from one request to the next, whatever order
    // the store returns.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    return all;
}

// The first related entity of the owner, by the lowest id, with its relation.
template <typename T>
std::pair<std::shared_ptr<T>, std::shared_ptr<db::Relation>> firstRelated(StoreEntityService& store, HandleType handle,
                                                                          int owner)
{
    std::pair<std::shared_ptr<T>, std::shared_ptr<db::Relation>> first;
    for (const auto& pair :
         store.getRelationsOf(handle, {owner}, RelationQueryMethod::Current, EntityQueryMethod::Current).value(owner)) {
        // Entities of another type and missing ones are passed over. Both halves of the result
        // stay null when nothing fits, so callers check the first before using it.
        const auto typed = std::dynamic_pointer_cast<T>(pair.first);
        if (typed && (!first.first || typed->getId() < first.first->getId()))
            first = {typed, pair.second};
    }
    return first;
}

} // namespace simcmd

SimControlCommands::SimControlCommands(StoreEntityService& store, DeviceSimulator& simulator, SimClock& clock)
    : _store(store), _simulator(simulator), _clock(clock)
{
}

SimControlCommands::Reply SimControlCommands::run(const QString& request)
{
    // Runs of white space separate words and leave no empty ones. A blank request gives an empty
    // command, which falls through to the unknown request reply.
    const QStringList words = request.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString command = words.value(0);
    // The command methods let exceptions from the store and from the door lookup pass, and they
    // become refusals here. APIException has its own handler because its text comes from
    // getInfo().
    try {
        if (command == QLatin1String("list") && words.size() == 1)
            return list();
        if (command == QLatin1String("present"))
            return present(words);
        if (command == QLatin1String("door"))
            return door(words);
        if (command == QLatin1String("aux"))
            return aux(words);
        if (command == QLatin1String("controller"))
            return controller(words);
    } catch (const common::APIException& error) {
        return simcmd::refused(error.getInfo());
    } catch (const std::exception& error) {
        return simcmd::refused(QString::fromUtf8(error.what()));
    }
    // Reached when "list" came with further words, since the first test above takes it only when
    // it stands alone.
    if (command == QLatin1String("list"))
        return simcmd::refused(QStringLiteral("Usage: list"));
    return simcmd::refused(
        QStringLiteral("Unknown request %1: the requests are list, present, door, aux and controller.")
            .arg(simcmd::quoted(command)));
}

std::optional<quint64> SimControlCommands::cardNumber(const QString& text)
{
    bool ok = false;
    // The base is chosen from the prefix alone: "0x1F" and "31" give the same card, and "010" is
    // ten, not an octal eight.
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const quint64 number = (hex ? text.mid(2) : text).toULongLong(&ok, hex ? 16 : 10);
    // A leading sign is refused even where the number itself would parse, so "+31" is no card
    // number. Text that does not fit 64 bits fails through the parse result.
    return ok && !text.startsWith(QLatin1Char('-')) && !text.startsWith(QLatin1Char('+')) ? std::optional(number)
                                                                                          : std::nullopt;
}

QString SimControlCommands::outcomeText(AccessDecider::Outcome outcome)
{
    using O = AccessDecider::Outcome;
    // There is no default case, so a compiler can point out an outcome that has no text here. The
    // line after the switch answers for such a value.
    switch (outcome) {
    case O::Granted:
        return QStringLiteral("granted");
    case O::GrantedDoorOpen:
        return QStringLiteral("granted, the door is open");
    case O::UnknownCard:
        return QStringLiteral("refused: unknown card");
    case O::CardNotValid:
        return QStringLiteral("refused: the card is not valid");
    case O::UserNotValid:
        return QStringLiteral("refused: the user is not valid");
    case O::DoorClosed:
        return QStringLiteral("refused: the door is closed");
    case O::EnterOnly:
        return QStringLiteral("refused: enter only");
    case O::ExitOnly:
        return QStringLiteral("refused: exit only");
    case O::ManagersOnly:
        return QStringLiteral("refused: managers only");
    case O::NoRight:
        return QStringLiteral("refused: no right at the reader");
    case O::OutsideTimeProfile:
        return QStringLiteral("refused: outside the time profile");
    case O::GrantedAntiPassbackWarning:
        return QStringLiteral("granted with an anti-passback warning");
    case O::GrantedReturnWarning:
        return QStringLiteral("granted with a return warning");
    case O::AntiPassbackViolation:
        return QStringLiteral("refused: anti-passback");
    case O::ReturnTooSoon:
        return QStringLiteral("refused: returned too soon");
    case O::InterlockDoorOpen:
        return QStringLiteral("refused: another door of the interlock is open");
    case O::MulticardWaiting:
        return QStringLiteral("waiting for the other cards");
    case O::MulticardNotMember:
        return QStringLiteral("refused: not in the multicard rule");
    case O::InvalidPin:
        return QStringLiteral("refused: invalid PIN");
    case O::GrantedBagcheck:
        return QStringLiteral("granted, picked for a bag check");
    case O::BagcheckWaiting:
        return QStringLiteral("picked for an inspection: waiting for its signal");
    case O::BagcheckInProgress:
        return QStringLiteral("refused: a bag check is in progress at the reader");
    }
    return QStringLiteral("decided");
}

SimControlCommands::Reply SimControlCommands::list()
{
    Reply reply{true, {}};
    const auto controllers = simcmd::currentOf<db::ACU>(_store, db::EntityType::ACU);
    QList<int> controllerIds;
    for (const auto& acu : controllers) {
        controllerIds << acu->getId();
        const auto network = _simulator.networkController(acu->getSerial());
        // Tells a controller the simulator does not know from one it knows but that is set not to
        // answer.
        const QString state = !network ? QStringLiteral("not on the simulated network")
            : network->reachable       ? QStringLiteral("answering")
                                       : QStringLiteral("silent");
        // The name, serial and state go in through one arg() call, which replaces them together,
        // so a "%3" inside a name is not taken for a placeholder.
        reply.lines << QStringLiteral("controller %1 %2 serial %3 %4")
                           .arg(acu->getId())
                           .arg(simcmd::quoted(acu->getName()), acu->getSerial(), state);
    }
    for (const auto& door : simcmd::currentOf<db::Door>(_store, db::EntityType::Door)) {
        // A door without a status record is still listed, with "no status" in place of the sensor.
        const auto status = simcmd::firstRelated<db::DoorStatus>(
                                _store, HandleType::DoorCurrentStatusRelation_CurrentStatusHandle, door->getId())
                                .first;
        const QString sensor = !status  ? QStringLiteral("no status")
            : status->getSensorStatus() ? QStringLiteral("sensor open")
                                        : QStringLiteral("sensor closed");
        reply.lines << QStringLiteral("door %1 %2 controller %3 %4")
                           .arg(door->getId())
                           .arg(simcmd::quoted(door->getName()))
                           .arg(controllerOfDoor(door->getId()))
                           .arg(sensor);
    }
    // One query fetches the readers of all controllers. They are listed under the controller they
    // are wired to, so a reader without a current controller does not appear.
    const auto wired = _store.getRelationsOf(HandleType::ReaderACURelation_ReadersHandle, controllerIds,
                                             RelationQueryMethod::Current, EntityQueryMethod::Current);
    for (const int acu : controllerIds) {
        auto readers = wired.value(acu);
        std::sort(readers.begin(), readers.end(), [](const auto& a, const auto& b) {
            return a.first && b.first && a.first->getId() < b.first->getId();
        });
        for (const auto& pair : readers) {
            const auto reader = std::dynamic_pointer_cast<db::Reader>(pair.first);
            // The input number belongs to the wiring, so it is read from the relation and not from
            // the reader. A missing relation shows as input 0, and a missing door as door 0 with
            // an empty name.
            const auto port = std::dynamic_pointer_cast<db::ReaderACURelation>(pair.second);
            if (!reader)
                continue;
            const auto door =
                simcmd::firstRelated<db::Door>(_store, HandleType::DoorReaderRelation_DoorHandle, reader->getId());
            reply.lines << QStringLiteral("reader %1 %2 controller %3 input %4 door %5 %6")
                               .arg(reader->getId())
                               .arg(simcmd::quoted(reader->getDerivedName()))
                               .arg(acu)
                               .arg(port ? port->getNumber() : 0)
                               .arg(door.first ? door.first->getId() : 0)
                               .arg(simcmd::quoted(door.first ? door.first->getName() : QString()));
        }
    }
    return reply;
}

// Takes the id as typed. As in the overload below, null means that the reply now holds the refusal
// for the caller to return; on success the reply is left untouched.
std::shared_ptr<db::ACU> SimControlCommands::describedController(const QString& word, Reply& reply)
{
    const auto id = simcmd::idOf(word);
    if (!id) {
        reply = simcmd::refused(QStringLiteral("Unknown controller %1.").arg(simcmd::quoted(word)));
        return nullptr;
    }
    return describedController(*id, reply);
}

std::shared_ptr<db::ACU> SimControlCommands::describedController(int id, Reply& reply)
{
    const auto acu =
        std::dynamic_pointer_cast<db::ACU>(_store.getById(db::EntityType::ACU, id, EntityQueryMethod::Current));
    if (!acu) {
        reply = simcmd::refused(QStringLiteral("Unknown controller %1.").arg(id));
        return nullptr;
    }
    // Asked before the layout is sent, so a controller that exists only in the store is refused
    // and not configured in the simulator.
    if (!_simulator.networkController(acu->getSerial())) {
        reply = simcmd::refused(QStringLiteral("The controller %1 %2 (%3) is not on the simulated network.")
                                    .arg(id)
                                    .arg(simcmd::quoted(acu->getName()), acu->getSerial()));
        return nullptr;
    }
    // Sent on every request, not just the first, so that doors, readers or rights changed in the
    // store since the last one count for the coming action.
    _simulator.configureController(RemoteDoorCommands(_store, _simulator).layoutOf(*acu));
    return acu;
}

// Gives 0 when the reader is wired to no current controller, which the overload with a reply turns
// into a refusal.
int SimControlCommands::controllerOfReader(int reader)
{
    const auto acu = simcmd::firstRelated<db::ACU>(_store, HandleType::ReaderACURelation_AcuHandle, reader).first;
    return acu ? acu->getId() : 0;
}

int SimControlCommands::controllerOfDoor(int door)
{
    try {
        return RemoteDoorCommands(_store, _simulator).targetOf(door).controller->getId();
    } catch (const common::APIException&) {
        // The lookup throws for a door it cannot resolve. Answering 0 lets list() go on with the
        // remaining doors, where the exception would end the whole request.
        return 0;
    }
}

SimControlCommands::Reply SimControlCommands::present(const QStringList& words)
{
    const Reply usage = simcmd::refused(QStringLiteral(
        "Usage: present <reader id> <card number>, or present <reader id> --user-id <user ID> --pin <PIN>"));
    // A card, or the keypad's options in either order.
    QMap<QString, QString> options;
    // Options come in pairs from the third word on. "present 5 1234" has no pair, so the map stays
    // empty and the request is taken as a card. "present 5 --pin 1234 --user-id 7" has pairs at
    // indexes 2 and 4.
    for (int i = 2; i + 1 < words.size(); i += 2) {
        const QString& option = words.at(i);
        // An unknown or repeated option ends the request, so no value silently replaces an earlier
        // one.
        if ((option != QLatin1String("--pin") && option != QLatin1String("--user-id")) || options.contains(option))
            return usage;
        options.insert(option, words.at(i + 1));
    }
    const bool keypad = !options.isEmpty();
    // The command, the reader and whole pairs make an even count. An odd one means a word was left
    // over that the loop did not look at, as in "present 5 --pin 1234 x". A card request has
    // exactly three words.
    if (keypad ? words.size() % 2 != 0 : words.size() != 3)
        return usage;
    const auto reader = simcmd::idOf(words.at(1));
    // Checked against the store first, so a reader that does not exist is told apart from one that
    // is wired to no controller.
    if (!reader || !_store.getById(db::EntityType::Reader, *reader, EntityQueryMethod::Current))
        return simcmd::refused(QStringLiteral("Unknown reader %1.").arg(simcmd::quoted(words.at(1))));
    if (keypad)
        return presentPin(*reader, options);
    const auto card = cardNumber(words.at(2));
    if (!card)
        return simcmd::refused(QStringLiteral("The card number %1 is not a number.").arg(simcmd::quoted(words.at(2))));
    Reply reply;
    const auto acu = controllerOfReader(*reader, reply);
    if (!acu)
        return reply;
    const auto decision = _simulator.presentCard(acu->getSerial(), *reader, *card);
    // No decision means that the controller does not hold the reader; a card that is turned away
    // still has a decision, with its own outcome.
    if (!decision)
        return simcmd::refused(
            QStringLiteral("The controller %1 does not know the reader %2.").arg(acu->getId()).arg(*reader));
    return decided(*acu, QStringLiteral("Card %1 at reader %2").arg(*card).arg(*reader), *decision);
}

SimControlCommands::Reply SimControlCommands::presentPin(int reader, const QMap<QString, QString>& options)
{
    // The reader's modes take a PIN only after a user ID.
    if (!options.contains(QStringLiteral("--user-id")))
        return simcmd::refused(
            QStringLiteral("A PIN is entered after the user ID: present <reader id> --user-id <user ID> --pin <PIN>."));
    if (!options.contains(QStringLiteral("--pin")))
        return simcmd::refused(QStringLiteral("Usage: present <reader id> --user-id <user ID> --pin <PIN>"));
    const QString number = options.value(QStringLiteral("--user-id"));
    const auto userNumber = simcmd::idOf(number);
    // toInt() accepts a leading plus sign, so the first character is checked too and "+7" is
    // refused. The text cannot be empty at that point, because idOf() has already found a number
    // in it.
    if (!userNumber || !number.front().isDigit())
        return simcmd::refused(QStringLiteral("The user ID %1 is not a positive number.").arg(simcmd::quoted(number)));
    // The keypad has digits only; the PIN is never echoed.
    const QString pin = options.value(QStringLiteral("--pin"));
    // The PIN stays text all the way to the simulator, so leading zeros count: "0042" is passed on
    // as four digits, not as 42.
    if (!QRegularExpression(QStringLiteral("^[0-9]{1,16}$")).match(pin).hasMatch())
        return simcmd::refused(QStringLiteral("The PIN is not a number of 1 to 16 digits."));
    Reply reply;
    const auto acu = controllerOfReader(reader, reply);
    if (!acu)
        return reply;
    const auto decision = _simulator.presentPin(acu->getSerial(), reader, *userNumber, pin);
    if (!decision)
        return simcmd::refused(QStringLiteral("The reader %1 takes no user ID and PIN: the controller %2 holds it "
                                              "without a keyboard or in a mode without \"User Id + PIN\".")
                                   .arg(reader)
                                   .arg(acu->getId()));
    return decided(*acu, QStringLiteral("User ID %1 and PIN at reader %2").arg(*userNumber).arg(reader), *decision);
}

// Joins both steps for the present requests: from the reader to its controller, then the checks
// and the layout update. Either step may fill the reply and return null.
std::shared_ptr<db::ACU> SimControlCommands::controllerOfReader(int reader, Reply& reply)
{
    const int controllerId = controllerOfReader(reader);
    if (!controllerId) {
        reply = simcmd::refused(QStringLiteral("The reader %1 is wired to no controller.").arg(reader));
        return nullptr;
    }
    return describedController(controllerId, reply);
}

SimControlCommands::Reply SimControlCommands::decided(const db::ACU& acu, const QString& entry,
                                                      const AccessDecider::Decision& decision)
{
    // The entry text and the outcome go in together, then the event code, for example "Card 31 at
    // reader 5: granted" followed by the event in brackets.
    QString what =
        QStringLiteral("%1: %2 (event %3)").arg(entry, outcomeText(decision.outcome)).arg(int(decision.code()));
    // Both callers got the controller from describedController(), which requires an entry on the
    // simulated network, so one is expected here. A silent controller decides all the same; the
    // reply only adds that the event is held back.
    if (!_simulator.networkController(acu.getSerial())->reachable)
        what += QStringLiteral("; the controller is silent and keeps the event until it answers again");
    return simcmd::done(what + QLatin1Char('.'));
}

SimControlCommands::Reply SimControlCommands::door(const QStringList& words)
{
    const QString state = words.value(2);
    if (words.size() != 3 || (state != QLatin1String("open") && state != QLatin1String("close")))
        return simcmd::refused(QStringLiteral("Usage: door <door id> open|close"));
    const auto id = simcmd::idOf(words.at(1));
    if (!id || !_store.getById(db::EntityType::Door, *id, EntityQueryMethod::Current))
        return simcmd::refused(QStringLiteral("Unknown door %1.").arg(simcmd::quoted(words.at(1))));
    // Throws when the door cannot be resolved to its controller, and run() turns that into the
    // refusal.
    const auto target = RemoteDoorCommands(_store, _simulator).targetOf(*id);
    Reply reply;
    const auto acu = describedController(target.controller->getId(), reply);
    if (!acu)
        return reply;
    const bool open = state == QLatin1String("open");
    // Only the sensor event is raised; this method writes nothing to the door's status itself. The
    // 0 fills the AUX input's place, and the time comes from the clock passed in, so it follows
    // simulated time.
    _simulator.raiseLiveEvent(
        {acu->getSerial(), open ? LiveKind::DoorOpened : LiveKind::DoorClosed, *id, 0, _clock.now()});
    return simcmd::done(
        QStringLiteral("The sensor of the door %1 %2 reports it %3.")
            .arg(*id)
            .arg(simcmd::quoted(target.door->getName()), open ? QStringLiteral("open") : QStringLiteral("closed")));
}

SimControlCommands::Reply SimControlCommands::aux(const QStringList& words)
{
    const QString input = words.value(2);
    const QString state = words.value(3);
    // Limiting the input to the texts "1" and "2" here is what lets the code below convert it
    // without a check and pick between exactly two settings.
    if (words.size() != 4 || (input != QLatin1String("1") && input != QLatin1String("2"))
        || (state != QLatin1String("on") && state != QLatin1String("off")))
        return simcmd::refused(QStringLiteral("Usage: aux <controller id> 1|2 on|off"));
    Reply reply;
    const auto acu = describedController(words.at(1), reply);
    if (!acu)
        return reply;
    const int id = acu->getId();
    const int number = input.toInt();
    // A setting of 0 means that the input is not in use, so no event is raised for it.
    if ((number == 1 ? acu->getAuxInput1Config() : acu->getAuxInput2Config()) == 0)
        return simcmd::refused(
            QStringLiteral("The AUX input %1 of the controller %2 is not in use.").arg(number).arg(id));
    const bool on = state == QLatin1String("on");
    // The counterpart of the door event: the door's place is 0 and the input number is given
    // instead.
    _simulator.raiseLiveEvent(
        {acu->getSerial(), on ? LiveKind::AuxActivated : LiveKind::AuxDeactivated, 0, number, _clock.now()});
    return simcmd::done(QStringLiteral("The AUX input %1 of the controller %2 is %3.").arg(number).arg(id).arg(state));
}

SimControlCommands::Reply SimControlCommands::controller(const QStringList& words)
{
    const QString state = words.value(2);
    if (words.size() != 3 || (state != QLatin1String("silent") && state != QLatin1String("answer")))
        return simcmd::refused(QStringLiteral("Usage: controller <controller id> silent|answer"));
    Reply reply;
    // The controller must be current and on the simulated network, and its layout is sent even
    // when it is about to fall silent.
    const auto acu = describedController(words.at(1), reply);
    if (!acu)
        return reply;
    const int id = acu->getId();
    const bool answers = state == QLatin1String("answer");
    // Sets the state that list() shows as answering or silent, and that decided() reads for its
    // remark about held events. It stays until another request or other code changes it.
    _simulator.setReachable(acu->getSerial(), answers);
    return simcmd::done(answers ? QStringLiteral("The controller %1 answers again.").arg(id)
                                : QStringLiteral("The controller %1 is silent.").arg(id));
}

} // namespace sarvik::backend
