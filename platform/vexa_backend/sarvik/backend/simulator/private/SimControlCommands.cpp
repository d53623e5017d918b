/*
 * Carries out one-line text requests against the simulated devices and answers with lines of text.
 * run hands the request to runOnce, which probes the store, splits the words and picks a handler;
 * the handler checks its arguments, finds the device and then acts on it. Controllers are looked
 * up in the store while it can be read and otherwise among the layouts the simulator holds, which
 * is why _storeFault must be set before a handler runs. Look-up helpers return an empty result and
 * fill the caller's Reply when they fail. Handlers that act on a device set _reached just before
 * doing so, and run relies on that to decide whether a request may be repeated.
 */
#include "sarvik/backend/simulator/private/SimControlCommands.h"

#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/RemoteDoorCommands.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/simulator/SimPlateReaders.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/Truck_LPR.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QRegularExpression>

#include <algorithm>

namespace sarvik::backend {

using common::EntityQueryMethod;
using common::RelationQueryMethod;
using db::HandleType;
using LiveKind = DeviceGateway::LiveEventKind;

// Named apart: the unity build puts other files' helpers beside these.
namespace simcmd {

// A request that was well formed but could not be carried out; the wrong-call flag keeps its
// default.
SimControlCommands::Reply refused(const QString& why)
{
    return {false, {why}};
}

// The third member marks a mistake in the request's form, so a caller can tell it from a refusal.
SimControlCommands::Reply wrongCall(const QString& why)
{
    return {false, {why}, true};
}

SimControlCommands::Reply done(const QString& what)
{
    return {true, {what}};
}

// A name on one line, quoted.
QString quoted(const QString& name)
{
    QString flat = name;
    // A run of line breaks becomes a single space, so "A\r\nB" reads "A B" and a name cannot split
    // a reply line in two.
    flat.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    return QLatin1Char('"') % flat % QLatin1Char('"');
}

// Accepts what toInt reads as a positive int: "7" gives 7, while "0", "-3", "7a" and "3000000000",
// which overflows, give nothing. A leading plus passes, so "+7" gives 7 too.
std::optional<int> idOf(const QString& text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    return ok && id > 0 ? std::optional<int>(id) : std::nullopt;
}

// The cast is unchecked, so T must be the class that belongs to type. Sorting by id gives the
// listing a stable order whatever order the store returns.
template <typename T>
QList<std::shared_ptr<T>> currentOf(StoreEntityService& store, db::EntityType type)
{
    QList<std::shared_ptr<T>> all;
    for (const auto& entity : store.getAll(type, EntityQueryMethod::Current))
        all << std::static_pointer_cast<T>(entity);
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    return all;
}

// The first related entity of the owner, by the lowest id, with its relation.
template <typename T>
std::pair<std::shared_ptr<T>, std::shared_ptr<db::Relation>> firstRelated(StoreEntityService& store, HandleType handle,
                                                                          int owner)
{
    // Both halves stay null when nothing related has the type T, so callers test the first half
    // before using it.
    std::pair<std::shared_ptr<T>, std::shared_ptr<db::Relation>> first;
    for (const auto& pair :
         store.getRelationsOf(handle, {owner}, RelationQueryMethod::Current, EntityQueryMethod::Current).value(owner)) {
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

// The link may drop between the connection's probe and a look-up: a request
// that reached no device yet is asked once more, the store's connection
// tried again, so that it is answered from a new one, or, while the store
// cannot be read, from what the controllers hold.
SimControlCommands::Reply SimControlCommands::run(const QString& request)
{
    const Reply reply = runOnce(request);
    // Once _reached is set a second run could repeat the device's event, for instance present the
    // same card twice, so the first reply stands even if the connection was lost later in the
    // request.
    if (!_lostConnection || _reached)
        return reply;
    return runOnce(request);
}

SimControlCommands::Reply SimControlCommands::runOnce(const QString& request)
{
    // Arguments are separated by white space with no quoting, so one argument can never contain a
    // space. A blank request leaves no words; value(0) is then empty and the request ends as an
    // unknown one.
    const QStringList words = request.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString command = words.value(0);
    // Both flags describe a single attempt. run reads them after the first one, so they must not
    // carry over from an earlier request.
    _lostConnection = false;
    _reached = false;
    try {
        // The probe comes before any handler because the look-ups below choose between the store
        // and the held layouts by _storeFault. An unreadable store is recorded here rather than
        // thrown, so requests that can do without it still go ahead.
        _storeFault = storeFault();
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
        if (command == QLatin1String("finger"))
            return finger(words);
        if (command == QLatin1String("plate"))
            return plate(words);
        if (command == QLatin1String("recognizer"))
            return recognizer(words);
        if (command == QLatin1String("terminal"))
            return terminal(words);
    } catch (const common::APIException& error) {
        // Just a lost connection qualifies for the second attempt; another APIException, such as
        // one for an entity that was not found, would fail the same way again.
        _lostConnection = error.getCode() == common::APIException::DbConnectionError;
        return simcmd::refused(error.getInfo());
    } catch (const std::exception& error) {
        // Other exceptions become a refusal as well and leave _lostConnection false, so they are
        // not retried.
        return simcmd::refused(QString::fromUtf8(error.what()));
    }
    // Reached when list came with extra words, since the dispatch above takes it alone.
    if (command == QLatin1String("list"))
        return simcmd::wrongCall(QStringLiteral("Usage: list"));
    return simcmd::wrongCall(
        QStringLiteral(
            "Unknown request %1: the requests are list, present, finger, door, aux, controller, plate, recognizer and "
            "terminal.")
            .arg(simcmd::quoted(command)));
}

// Returns the error's text when no live connection can be had. An empty string therefore means the
// store can be read, and that is how the handlers test it.
QString SimControlCommands::storeFault()
{
    try {
        _store.connections().liveDatabase();
        return {};
    } catch (const common::APIException& error) {
        return error.getInfo();
    }
}

// Reads decimal, or hexadecimal after 0x in either case: "31" and "0x1F" both give 31. Numbers
// beyond 64 bits fail the conversion. A leading sign is ruled out separately, because the
// conversion itself would accept a plus.
std::optional<quint64> SimControlCommands::cardNumber(const QString& text)
{
    bool ok = false;
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const quint64 number = (hex ? text.mid(2) : text).toULongLong(&ok, hex ? 16 : 10);
    return ok && !text.startsWith(QLatin1Char('-')) && !text.startsWith(QLatin1Char('+')) ? std::optional(number)
                                                                                          : std::nullopt;
}

// The text shown for a decision. Waiting outcomes are worded apart from grants and refusals, since
// the reader still expects something.
QString SimControlCommands::outcomeText(AccessDecider::Outcome outcome)
{
    using O = AccessDecider::Outcome;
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
    case O::WaitingForPin:
        return QStringLiteral("waiting for the PIN");
    case O::ThreatcodeOpened:
        return QStringLiteral("threatcode: the door opens");
    case O::SupercodeOpened:
        return QStringLiteral("supercode: the door opens");
    case O::SupercodeRefused:
        return QStringLiteral("refused: the supercode opens a door in normal operation only");
    }
    // An outcome without a case above still gets a neutral text.
    return QStringLiteral("decided");
}

// Desk readers come from the simulator, everything after them starts from the store. If the store
// cannot be read, the exception leaves this method and runOnce answers with a refusal in place of
// a partial list.
SimControlCommands::Reply SimControlCommands::list()
{
    Reply reply{true, {}};
    const QMap<int, QString> desk = _simulator.deskReaders();
    for (auto it = desk.cbegin(); it != desk.cend(); ++it)
        reply.lines << QStringLiteral("desk reader %1 %2").arg(it.key()).arg(simcmd::quoted(it.value()));
    const auto controllers = simcmd::currentOf<db::ACU>(_store, db::EntityType::ACU);
    // Kept in id order for the reader section below, which fetches the wiring of these controllers
    // in one query and prints it controller by controller.
    QList<int> controllerIds;
    for (const auto& acu : controllers) {
        controllerIds << acu->getId();
        const auto network = _simulator.networkController(acu->getSerial());
        // A controller can be in the store without being on the simulated network, so a missing
        // entry is told apart from one that is there but set silent.
        const QString state = !network ? QStringLiteral("not on the simulated network")
            : network->reachable       ? QStringLiteral("answering")
                                       : QStringLiteral("silent");
        reply.lines << QStringLiteral("controller %1 %2 serial %3 %4")
                           .arg(acu->getId())
                           .arg(simcmd::quoted(acu->getName()), acu->getSerial(), state);
    }
    for (const auto& door : simcmd::currentOf<db::Door>(_store, db::EntityType::Door)) {
        const auto status = simcmd::firstRelated<db::DoorStatus>(
                                _store, HandleType::DoorCurrentStatusRelation_CurrentStatusHandle, door->getId())
                                .first;
        // A door without a current status relation is reported as such, not as closed.
        const QString sensor = !status  ? QStringLiteral("no status")
            : status->getSensorStatus() ? QStringLiteral("sensor open")
                                        : QStringLiteral("sensor closed");
        reply.lines << QStringLiteral("door %1 %2 controller %3 %4")
                           .arg(door->getId())
                           .arg(simcmd::quoted(door->getName()))
                           .arg(controllerOfDoor(door->getId()))
                           .arg(sensor);
    }
    const auto wired = _store.getRelationsOf(HandleType::ReaderACURelation_ReadersHandle, controllerIds,
                                             RelationQueryMethod::Current, EntityQueryMethod::Current);
    for (const int acu : controllerIds) {
        auto readers = wired.value(acu);
        // Within a controller the readers are ordered by id, not by the input they are wired to.
        std::sort(readers.begin(), readers.end(), [](const auto& a, const auto& b) {
            return a.first && b.first && a.first->getId() < b.first->getId();
        });
        for (const auto& pair : readers) {
            const auto reader = std::dynamic_pointer_cast<db::Reader>(pair.first);
            const auto port = std::dynamic_pointer_cast<db::ReaderACURelation>(pair.second);
            if (!reader)
                continue;
            const auto door =
                simcmd::firstRelated<db::Door>(_store, HandleType::DoorReaderRelation_DoorHandle, reader->getId());
            // A reader without port data shows input 0, and one without a door shows door 0 with
            // an empty quoted name, so the line keeps the same fields in the same order.
            reply.lines << QStringLiteral("reader %1 %2 controller %3 input %4 door %5 %6")
                               .arg(reader->getId())
                               .arg(simcmd::quoted(reader->getDerivedName()))
                               .arg(acu)
                               .arg(port ? port->getNumber() : 0)
                               .arg(door.first ? door.first->getId() : 0)
                               .arg(simcmd::quoted(door.first ? door.first->getName() : QString()));
        }
    }
    listRecognizers(reply);
    for (const auto& each : simcmd::currentOf<db::WorktimeTerminal>(_store, db::EntityType::WorktimeTerminal))
        reply.lines << QStringLiteral("terminal %1 %2").arg(each->getId()).arg(simcmd::quoted(each->getName()));
    return reply;
}

SimControlCommands::Reply SimControlCommands::terminal(const QStringList& words)
{
    if (words.size() != 3)
        return simcmd::wrongCall(QStringLiteral("Usage: terminal <terminal id> <card number>"));
    const auto id = simcmd::idOf(words.at(1));
    const auto terminal = id ? std::dynamic_pointer_cast<db::WorktimeTerminal>(
                              _store.getById(db::EntityType::WorktimeTerminal, *id, EntityQueryMethod::Current))
                             : nullptr;
    // Without a handler for terminals no terminal can be served, so that case gets the same answer
    // as an id the store does not have.
    if (!terminal || !_presentAtTerminal)
        return simcmd::refused(QStringLiteral("Unknown terminal %1.").arg(simcmd::quoted(words.at(1))));
    const auto card = cardNumber(words.at(2));
    if (!card)
        return simcmd::refused(QStringLiteral("The card number %1 is not a number.").arg(simcmd::quoted(words.at(2))));
    // Set before the call, not after it: if the handler throws once the card is in, the request
    // must not be run again.
    _reached = true;
    const auto code = _presentAtTerminal(*id, *card);
    // The handler can still turn the terminal down by returning no code, although the store knows
    // the id.
    if (!code)
        return simcmd::refused(QStringLiteral("Unknown terminal %1.").arg(*id));
    return simcmd::done(QStringLiteral("Card %1 at terminal %2 %3: %4 (event %5); it took a picture.")
                            .arg(*card)
                            .arg(*id)
                            .arg(simcmd::quoted(terminal->getName()),
                                 *code == db::EventCode::AccessGranted ? QStringLiteral("granted")
                                                                       : QStringLiteral("refused: unknown card"))
                            .arg(int(*code)));
}

void SimControlCommands::listRecognizers(Reply& reply)
{
    // With no plate readers attached the map is empty, and the lines below say that no simulated
    // device is there.
    const QMap<int, PlateReaderGateway::Sockets> sockets =
        _plateReaders ? _plateReaders->sockets() : QMap<int, PlateReaderGateway::Sockets>();
    const auto state = [](bool connected) { return connected ? QStringLiteral("connected") : QStringLiteral("lost"); };
    for (const auto& lpr : simcmd::currentOf<db::Truck_LPR>(_store, db::EntityType::Truck_LPR)) {
        QString line = QStringLiteral("recognizer %1 %2 host %3")
                           .arg(lpr->getId())
                           .arg(simcmd::quoted(lpr->getName()), simcmd::quoted(lpr->getHostAddress()));
        // The order of these checks matters: a recognizer needs a simulated device at its host
        // before its sockets mean anything, and a device without an entry in sockets has not been
        // connected to yet, which is different from a connection that was lost.
        if (!_plateReaders || !_plateReaders->device(lpr->getHostAddress()))
            line += QStringLiteral(" no simulated device");
        else if (!sockets.contains(lpr->getId()))
            line += QStringLiteral(" not connected yet");
        else
            line += QStringLiteral(" control %1 data %2")
                        .arg(state(sockets.value(lpr->getId()).control), state(sockets.value(lpr->getId()).data));
        reply.lines << line;
    }
}

// Finds a recognizer for a request that will act on its device. On null, reply holds the refusal
// to return. A non-null result also proves that _plateReaders is set and has a device at the host,
// so plate and recognizer use the pointer without testing it again.
std::shared_ptr<db::Truck_LPR> SimControlCommands::recognizerOf(const QString& word, Reply& reply)
{
    const auto id = simcmd::idOf(word);
    const auto lpr = id ? std::dynamic_pointer_cast<db::Truck_LPR>(
                         _store.getById(db::EntityType::Truck_LPR, *id, EntityQueryMethod::Current))
                        : nullptr;
    if (!lpr) {
        reply = simcmd::refused(QStringLiteral("Unknown recognizer %1.").arg(simcmd::quoted(word)));
        return nullptr;
    }
    if (!_plateReaders || !_plateReaders->device(lpr->getHostAddress())) {
        reply = simcmd::refused(QStringLiteral("No simulated device answers for recognizer %1 at %2.")
                                    .arg(*id)
                                    .arg(simcmd::quoted(lpr->getHostAddress())));
        return nullptr;
    }
    return lpr;
}

SimControlCommands::Reply SimControlCommands::plate(const QStringList& words)
{
    if (words.size() != 4)
        return simcmd::wrongCall(QStringLiteral("Usage: plate <recognizer id> <channel> <plate>"));
    Reply reply;
    const auto lpr = recognizerOf(words.at(1), reply);
    if (!lpr)
        return reply;
    // idOf serves here as the check for a positive number; whether the recognizer has such a
    // channel is not looked at.
    const auto channel = simcmd::idOf(words.at(2));
    if (!channel)
        return simcmd::refused(QStringLiteral("Channel %1 is not a positive number.").arg(simcmd::quoted(words.at(2))));
    const QString& plate = words.at(3);
    // The anchors make the pattern cover the whole word: "AB-123" passes, while "AB_123" or a word
    // of 17 characters is refused.
    if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9-]{1,16}$")).match(plate).hasMatch())
        return simcmd::refused(
            QStringLiteral("The plate %1 is not 1 to 16 letters, digits or dashes.").arg(simcmd::quoted(plate)));
    _reached = true;
    const bool heard = _plateReaders->presentPlate(lpr->getHostAddress(), *channel, plate);
    QString what = QStringLiteral("Recognizer %1 %2 reads %3 on channel %4")
                       .arg(lpr->getId())
                       .arg(simcmd::quoted(lpr->getName()), plate)
                       .arg(*channel);
    // An unheard plate still counts as done, because the device did read it; the extra text tells
    // the user why nothing shows up on the server.
    if (!heard)
        what += QStringLiteral("; no data socket to it is connected, so the server does not hear it");
    return simcmd::done(what + QLatin1Char('.'));
}

SimControlCommands::Reply SimControlCommands::recognizer(const QStringList& words)
{
    // value gives an empty string for a missing word, so these reads are fine before the word
    // count is checked.
    const QString socket = words.value(2);
    const QString state = words.value(3);
    if (words.size() != 4 || (socket != QLatin1String("control") && socket != QLatin1String("data"))
        || (state != QLatin1String("silent") && state != QLatin1String("answer")))
        return simcmd::wrongCall(QStringLiteral("Usage: recognizer <recognizer id> control|data silent|answer"));
    Reply reply;
    const auto lpr = recognizerOf(words.at(1), reply);
    if (!lpr)
        return reply;
    const bool answers = state == QLatin1String("answer");
    _reached = true;
    _plateReaders->setAnswering(
        lpr->getHostAddress(),
        socket == QLatin1String("data") ? SimPlateReaders::Socket::Data : SimPlateReaders::Socket::Control, answers);
    // Letting the device answer does not restore the server's connection by itself, so the reply
    // names the step that does.
    return simcmd::done(
        answers ? QStringLiteral("Recognizer %1 answers on its %2 socket again; the server "
                                 "reconnects with \"Reconnect all LPRs\".")
                      .arg(lpr->getId())
                      .arg(socket)
                : QStringLiteral("Recognizer %1 is silent on its %2 socket.").arg(lpr->getId()).arg(socket));
}

// Resolves the controller named in a request. With a readable store it goes on to the overload
// below, which also refreshes the controller's layout; otherwise it takes the controller from the
// layouts the simulator already holds, and the result then has no stored entity.
std::optional<SimControlCommands::Reached> SimControlCommands::describedController(const QString& word, Reply& reply)
{
    const auto id = simcmd::idOf(word);
    if (!id) {
        reply = simcmd::refused(QStringLiteral("Unknown controller %1.").arg(simcmd::quoted(word)));
        return std::nullopt;
    }
    if (!_storeFault.isEmpty())
        return heldController([id = *id](const Layout& layout) { return layout.id == id; },
                              QStringLiteral("No simulated controller was described as controller %1").arg(*id), reply);
    return describedController(*id, reply);
}

// Checks the store first and the simulated network second, so the refusal can name a controller
// that exists but is not simulated. On failure reply is filled and the result is empty.
std::optional<SimControlCommands::Reached> SimControlCommands::describedController(int id, Reply& reply)
{
    const auto acu =
        std::dynamic_pointer_cast<db::ACU>(_store.getById(db::EntityType::ACU, id, EntityQueryMethod::Current));
    if (!acu) {
        reply = simcmd::refused(QStringLiteral("Unknown controller %1.").arg(id));
        return std::nullopt;
    }
    if (!_simulator.networkController(acu->getSerial())) {
        reply = simcmd::refused(QStringLiteral("Controller %1 %2 (%3) is not on the simulated network.")
                                    .arg(id)
                                    .arg(simcmd::quoted(acu->getName()), acu->getSerial()));
        return std::nullopt;
    }
    // The layout built from the store is handed over before the request acts, so that the
    // simulator works with the doors and readers the store has now and not with those of an
    // earlier description.
    _simulator.configureController(RemoteDoorCommands(_store, _simulator).layoutOf(*acu));
    return Reached{acu->getSerial(), id, acu};
}

// Searches the held layouts when the store is down and takes the first match. sought is the
// opening of the refusal: "No simulated controller holds door 7" continues with ", and the store
// cannot be read: " and the fault.
std::optional<SimControlCommands::Reached>
SimControlCommands::heldController(const std::function<bool(const Layout&)>& matches, const QString& sought,
                                   Reply& reply)
{
    for (const Layout& layout : _simulator.heldLayouts()) {
        // The null entity tells callers that nothing from the store is available, such as the
        // configuration of the AUX inputs.
        if (matches(layout))
            return Reached{layout.serial, layout.id, nullptr};
    }
    reply = simcmd::refused(QStringLiteral("%1, and the store cannot be read: %2").arg(sought, _storeFault));
    return std::nullopt;
}

// Gives 0 for a reader wired to no controller; with several relations the controller with the
// lowest id is taken.
int SimControlCommands::controllerOfReader(int reader)
{
    const auto acu = simcmd::firstRelated<db::ACU>(_store, HandleType::ReaderACURelation_AcuHandle, reader).first;
    return acu ? acu->getId() : 0;
}

// An APIException from targetOf turns into 0 here, so that list can print the door with controller
// 0 instead of losing its whole reply.
int SimControlCommands::controllerOfDoor(int door)
{
    try {
        return RemoteDoorCommands(_store, _simulator).targetOf(door).controller->getId();
    } catch (const common::APIException&) {
        return 0;
    }
}

// Handles three forms: a card with an optional PIN, digits alone, and a user ID with a PIN. The
// arguments are checked in full before the simulator is touched, so a malformed request leaves no
// half-finished entry at the reader.
SimControlCommands::Reply SimControlCommands::present(const QStringList& words)
{
    const Reply usage = simcmd::wrongCall(
        QStringLiteral("Usage: present <reader id> <card number> [--pin <PIN>], present <reader id> --pin <digits>, "
                       "or present <reader id> --user-id <user ID> --pin <PIN>"));
    // A card, then the keypad's options in either order.
    const bool withCard = words.size() > 2 && !words.at(2).startsWith(QLatin1String("--"));
    QMap<QString, QString> options;
    // Options come in pairs of name and value after the card, or directly after the reader when
    // there is none. For "present 5 1234 --pin 99" the loop starts at index 3 and stores --pin
    // with 99. An unknown option, a repeated one or one without a value ends in the usage text.
    for (int i = withCard ? 3 : 2; i < words.size(); i += 2) {
        const QString& option = words.at(i);
        if ((option != QLatin1String("--pin") && option != QLatin1String("--user-id")) || options.contains(option)
            || i + 1 >= words.size())
            return usage;
        options.insert(option, words.at(i + 1));
    }
    // A card already identifies the user, so it cannot be combined with --user-id; "present 5"
    // alone has nothing to present.
    if (words.size() < 3 || (withCard && options.contains(QStringLiteral("--user-id"))))
        return usage;
    const auto reader = simcmd::idOf(words.at(1));
    // With the store down the reader's existence cannot be checked here; the search of the held
    // layouts in controllerOfReader decides instead.
    if (!reader
        || (_storeFault.isEmpty() && !_store.getById(db::EntityType::Reader, *reader, EntityQueryMethod::Current)))
        return simcmd::refused(QStringLiteral("Unknown reader %1.").arg(simcmd::quoted(words.at(1))));
    if (!withCard)
        return presentPin(*reader, options);
    const auto card = cardNumber(words.at(2));
    if (!card)
        return simcmd::refused(QStringLiteral("The card number %1 is not a number.").arg(simcmd::quoted(words.at(2))));
    const std::optional<QString> pin = options.contains(QStringLiteral("--pin"))
        ? std::optional(options.value(QStringLiteral("--pin")))
        : std::nullopt;
    // Tested before the card is presented, otherwise a bad PIN would be noticed with the reader
    // already waiting for it.
    if (pin && !keypadDigits(*pin))
        return simcmd::refused(QStringLiteral("The PIN is not a number of 1 to 16 digits."));
    Reply reply;
    const auto acu = controllerOfReader(*reader, reply);
    if (!acu)
        return reply;
    _reached = true;
    const auto decision = _simulator.presentCard(acu->serial, *reader, *card);
    if (!decision)
        return simcmd::refused(QStringLiteral("Controller %1 does not know reader %2.").arg(acu->label()).arg(*reader));
    const QString entry = QStringLiteral("Card %1 at reader %2").arg(*card).arg(*reader);
    const bool waits = decision->outcome == AccessDecider::Outcome::WaitingForPin;
    // The PIN is typed only if the card left the reader waiting for one. When the card alone
    // settled the matter, the PIN is dropped and the reply covers the card.
    if (!pin || !waits)
        return decided(*acu, entry, *decision);
    // The reply gets two lines, first the wait after the card and then the decision on the PIN.
    reply = decided(*acu, entry, *decision);
    const Reply typed = decided(*acu, QStringLiteral("The PIN at reader %1").arg(*reader),
                                *_simulator.enterPin(acu->serial, *reader, *pin));
    reply.lines << typed.lines;
    return reply;
}

// The PIN stays text, so leading zeros survive: "0042" is passed on as four digits and not as 42.
bool SimControlCommands::keypadDigits(const QString& digits)
{
    return QRegularExpression(QStringLiteral("^[0-9]{1,16}$")).match(digits).hasMatch();
}

SimControlCommands::Reply SimControlCommands::presentPin(int reader, const QMap<QString, QString>& options)
{
    // Reached with --user-id alone, since present has already turned away a request without card
    // and options.
    if (!options.contains(QStringLiteral("--pin")))
        return simcmd::wrongCall(QStringLiteral("Usage: present <reader id> --user-id <user ID> --pin <PIN>"));
    // The keypad has digits only; the PIN is never echoed.
    const QString pin = options.value(QStringLiteral("--pin"));
    if (!keypadDigits(pin))
        return simcmd::refused(QStringLiteral("The PIN is not a number of 1 to 16 digits."));
    std::optional<int> userNumber;
    if (options.contains(QStringLiteral("--user-id"))) {
        const QString number = options.value(QStringLiteral("--user-id"));
        userNumber = simcmd::idOf(number);
        // idOf lets "+7" through, so the first character must be a digit as well. The failed
        // conversion is tested first, which keeps front away from an empty string.
        if (!userNumber || !number.front().isDigit())
            return simcmd::refused(
                QStringLiteral("The user ID %1 is not a positive number.").arg(simcmd::quoted(number)));
    }
    Reply reply;
    const auto acu = controllerOfReader(reader, reply);
    if (!acu)
        return reply;
    _reached = true;
    // Digits without a user ID are typed at the keypad as they are, and it is left to the
    // controller what they mean. With a user ID the pair goes through presentPin, which has its
    // own reasons to return nothing, hence the different refusal.
    if (!userNumber) {
        const auto decision = _simulator.enterPin(acu->serial, reader, pin);
        if (!decision)
            return simcmd::refused(QStringLiteral("Reader %1 has no keypad: controller %2 holds it without a keyboard.")
                                       .arg(reader)
                                       .arg(acu->label()));
        return decided(*acu, QStringLiteral("Digits at reader %1").arg(reader), *decision);
    }
    const auto decision = _simulator.presentPin(acu->serial, reader, *userNumber, pin);
    if (!decision)
        return simcmd::refused(QStringLiteral("Reader %1 takes no user ID and PIN: controller %2 holds it "
                                              "without a keyboard or in a mode without \"User Id + PIN\".")
                                   .arg(reader)
                                   .arg(acu->label()));
    return decided(*acu, QStringLiteral("User ID %1 and PIN at reader %2").arg(*userNumber).arg(reader), *decision);
}

// Finds the controller a reader belongs to. With the store down, a held layout matches if one of
// its doors lists the reader; otherwise the wiring in the store gives the id, and
// describedController then refreshes the layout.
std::optional<SimControlCommands::Reached> SimControlCommands::controllerOfReader(int reader, Reply& reply)
{
    if (!_storeFault.isEmpty()) {
        const auto holds = [reader](const Layout& layout) {
            return std::any_of(layout.doors.cbegin(), layout.doors.cend(),
                               [reader](const auto& door) { return door.readers.contains(reader); });
        };
        return heldController(holds, QStringLiteral("No simulated controller holds reader %1").arg(reader), reply);
    }
    const int controllerId = controllerOfReader(reader);
    if (!controllerId) {
        reply = simcmd::refused(QStringLiteral("Reader %1 is wired to no controller.").arg(reader));
        return std::nullopt;
    }
    return describedController(controllerId, reply);
}

// Words a decision as "Card 1234 at reader 5: granted (event N)." The reply counts as done for
// refusals of access too, because the request itself was carried out.
SimControlCommands::Reply SimControlCommands::decided(const Reached& acu, const QString& entry,
                                                      const AccessDecider::Decision& decision)
{
    // A wait stores no event.
    QString what = decision.outcome == AccessDecider::Outcome::WaitingForPin
        ? QStringLiteral("%1: %2").arg(entry, outcomeText(decision.outcome))
        : QStringLiteral("%1: %2 (event %3)").arg(entry, outcomeText(decision.outcome)).arg(int(decision.code()));
    // A silent controller decides all the same; what is held back is its report, so the reply
    // explains why the event does not show up yet.
    if (!_simulator.networkController(acu.serial)->reachable)
        what += QStringLiteral("; the controller is silent and keeps the event until it answers again");
    return simcmd::done(what + QLatin1Char('.'));
}

SimControlCommands::Reply SimControlCommands::finger(const QStringList& words)
{
    if (words.size() != 3)
        return simcmd::wrongCall(QStringLiteral("Usage: finger <desk reader number> <finger name>"));
    // Desk readers are known to the simulator alone, so this request works without the store.
    const auto reader = simcmd::idOf(words.at(1));
    const QMap<int, QString> desk = _simulator.deskReaders();
    if (!reader || !desk.contains(*reader))
        return simcmd::refused(QStringLiteral("Unknown desk reader %1.").arg(simcmd::quoted(words.at(1))));
    _reached = true;
    // The template is made from the name in the request, so no enrolment has to be looked up.
    _simulator.presentFinger(*reader, DeviceSimulator::fingerTemplate(words.at(2)));
    return simcmd::done(QStringLiteral("The finger %1 is on desk reader %2 %3.")
                            .arg(simcmd::quoted(words.at(2)))
                            .arg(*reader)
                            .arg(simcmd::quoted(desk.value(*reader))));
}

SimControlCommands::Reply SimControlCommands::door(const QStringList& words)
{
    // What the sensor reports: opened, closed, or opened without a grant.
    static const QMap<QString, std::pair<LiveKind, QString>> reports{
        {QStringLiteral("open"), {LiveKind::DoorOpened, QStringLiteral("open")}},
        {QStringLiteral("close"), {LiveKind::DoorClosed, QStringLiteral("closed")}},
        {QStringLiteral("forced"), {LiveKind::ForcedOpen, QStringLiteral("forced open")}},
    };
    // The map doubles as the list of allowed words, so a new report needs an entry there and its
    // word in the usage text.
    if (words.size() != 3 || !reports.contains(words.at(2)))
        return simcmd::wrongCall(QStringLiteral("Usage: door <door id> open|close|forced"));
    const auto id = simcmd::idOf(words.at(1));
    if (!id || (_storeFault.isEmpty() && !_store.getById(db::EntityType::Door, *id, EntityQueryMethod::Current)))
        return simcmd::refused(QStringLiteral("Unknown door %1.").arg(simcmd::quoted(words.at(1))));
    Reply reply;
    QString door = QString::number(*id); // with the store's name when it can be read
    std::optional<Reached> acu;
    if (_storeFault.isEmpty()) {
        // Throws when the store cannot give a controller for the door; runOnce turns that into the
        // refusal, so no check is needed here.
        const auto target = RemoteDoorCommands(_store, _simulator).targetOf(*id);
        door += QLatin1Char(' ') + simcmd::quoted(target.door->getName());
        acu = describedController(target.controller->getId(), reply);
    } else {
        // With the store down the door is known by its id only, and the controller is the one
        // whose held layout contains it.
        acu = heldController([id = *id](const Layout& layout) { return layout.doors.contains(id); },
                             QStringLiteral("No simulated controller holds door %1").arg(*id), reply);
    }
    if (!acu)
        return reply;
    // value returns a temporary; binding it to a const reference keeps the pair alive to the end
    // of the method, so kind and said stay valid.
    const auto& [kind, said] = reports.value(words.at(2));
    _reached = true;
    // The clock is the simulator's, so the event carries simulated time like those of a running
    // scenario.
    _simulator.raiseLiveEvent({acu->serial, kind, *id, 0, _clock.now()});
    return simcmd::done(QStringLiteral("The sensor of door %1 reports it %2.").arg(door, said));
}

SimControlCommands::Reply SimControlCommands::aux(const QStringList& words)
{
    const QString input = words.value(2);
    const QString state = words.value(3);
    if (words.size() != 4 || (input != QLatin1String("1") && input != QLatin1String("2"))
        || (state != QLatin1String("on") && state != QLatin1String("off")))
        return simcmd::wrongCall(QStringLiteral("Usage: aux <controller id> 1|2 on|off"));
    Reply reply;
    const auto acu = describedController(words.at(1), reply);
    if (!acu)
        return reply;
    const QString id = acu->label();
    // The usage check has already limited the word to 1 or 2, so the conversion cannot fail.
    const int number = input.toInt();
    // Which inputs are in use is the store's; without it the input reports all the same.
    if (acu->stored && (number == 1 ? acu->stored->getAuxInput1Config() : acu->stored->getAuxInput2Config()) == 0)
        return simcmd::refused(QStringLiteral("AUX input %1 of controller %2 is not in use.").arg(number).arg(id));
    const bool on = state == QLatin1String("on");
    _reached = true;
    // An AUX event belongs to no door: the door field is 0 and the input's number goes in the
    // field after it, the reverse of a door event.
    _simulator.raiseLiveEvent(
        {acu->serial, on ? LiveKind::AuxActivated : LiveKind::AuxDeactivated, 0, number, _clock.now()});
    return simcmd::done(QStringLiteral("AUX input %1 of controller %2 is %3.").arg(number).arg(id).arg(state));
}

// Makes a controller stop or resume answering. The controller is looked up and described first
// even when it is to fall silent, so an unknown id is refused before the network state changes.
SimControlCommands::Reply SimControlCommands::controller(const QStringList& words)
{
    const QString state = words.value(2);
    if (words.size() != 3 || (state != QLatin1String("silent") && state != QLatin1String("answer")))
        return simcmd::wrongCall(QStringLiteral("Usage: controller <controller id> silent|answer"));
    Reply reply;
    const auto acu = describedController(words.at(1), reply);
    if (!acu)
        return reply;
    const QString id = acu->label();
    const bool answers = state == QLatin1String("answer");
    _reached = true;
    _simulator.setReachable(acu->serial, answers);
    return simcmd::done(answers ? QStringLiteral("Controller %1 answers again.").arg(id)
                                : QStringLiteral("Controller %1 is silent.").arg(id));
}

} // namespace sarvik::backend
