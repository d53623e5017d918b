#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace sarvik::db {
class ACU;
class Truck_LPR;
} // namespace sarvik::db

namespace sarvik::backend {

class DeviceSimulator;
class SimClock;
class SimPlateReaders;
class StoreEntityService;

// What the person at the program asks of the simulated devices, one request
// line at a time: the stored controllers, doors and readers by id, and what
// a device reports by itself (a card, or a user ID and PIN, at a reader, a
// door sensor, an AUX input, a controller falling silent or answering
// again; digits typed at a keypad: a card's PIN, a threatcode or a
// supercode; a finger on a desk reader; a plate passing a recognizer's
// camera, a recognizer's socket falling silent or answering again; a card at
// a worktime terminal, which takes a picture of it). Each report takes
// the simulator's own path, so events, alarms and decisions are those of a
// device's own report. The controller is described as the store has it
// before it reports, as before a command.
//
// The store's connection is tried before each request (one the server ended
// is opened anew), and once more when a look-up finds it ended before the
// request reached a device. While the store cannot be read, cards, PINs, doors, AUX
// inputs and controllers are found among what the simulated controllers hold
// (DeviceSimulator::heldLayouts): the controller decides and keeps its event
// until the store takes it. Names only the store knows are left out then,
// and the requests that need the store are refused with its reason.
class SimControlCommands
{
public:
    SimControlCommands(StoreEntityService& store, DeviceSimulator& simulator, SimClock& clock);
    // Without them the plate readers' requests are refused.
    void setPlateReaders(SimPlateReaders* plateReaders) { _plateReaders = plateReaders; }
    // A card held to a worktime terminal: the code of the passage it reports,
    // empty for a terminal the store does not hold. Monitoring keeps the
    // terminals with their cameras; without it a card at a terminal is refused.
    using PresentAtTerminal = std::function<std::optional<db::EventCode>(int terminalId, quint64 cardNumber)>;
    void setTerminalPassages(PresentAtTerminal present) { _presentAtTerminal = std::move(present); }

    struct Reply
    {
        bool ok = false;
        QStringList lines;
        // Refused for its form (an unknown request, a usage), not for what it names.
        bool wrongCall = false;
    };
    // "list", "present <reader> <card> [--pin <pin>]", "present <reader> --pin <digits>",
    // "present <reader> --user-id <n> --pin <pin>",
    // "finger <desk reader> <finger>", "door <door> open|close|forced", "aux <controller> 1|2 on|off",
    // "controller <controller> silent|answer", "plate <recognizer> <channel> <plate>",
    // "recognizer <recognizer> control|data silent|answer", "terminal <terminal> <card>";
    // ids are the store's.
    Reply run(const QString& request);

    // The card number as typed: decimal, or hexadecimal after "0x".
    static std::optional<quint64> cardNumber(const QString& text);
    // What a decision's outcome means, in a few words.
    static QString outcomeText(AccessDecider::Outcome outcome);

private:
    // The controller a request reaches.
    struct Reached
    {
        QString serial;
        int id = 0; // the store's; 0: the simulator was never told
        std::shared_ptr<db::ACU> stored; // null while the store cannot be read
        QString label() const { return id ? QString::number(id) : serial; }
    };
    using Layout = DeviceGateway::ControllerLayout;

    Reply runOnce(const QString& request);
    // Empty when the store can be read, else why not.
    QString storeFault();
    Reply list();
    Reply present(const QStringList& words);
    Reply presentPin(int reader, const QMap<QString, QString>& options);
    static bool keypadDigits(const QString& digits);
    // The reply to a decided entry ("Card 5 at reader 2").
    Reply decided(const Reached& acu, const QString& entry, const AccessDecider::Decision& decision);
    Reply finger(const QStringList& words);
    Reply door(const QStringList& words);
    Reply aux(const QStringList& words);
    Reply controller(const QStringList& words);
    Reply plate(const QStringList& words);
    Reply terminal(const QStringList& words);
    Reply recognizer(const QStringList& words);
    void listRecognizers(Reply& reply);
    // The stored recognizer of the request's word with its simulated device's
    // host; null with the refusal in reply.
    std::shared_ptr<db::Truck_LPR> recognizerOf(const QString& word, Reply& reply);

    // The current controller of that id, described to the simulator; empty
    // (with the refusal in reply) when the store or the simulator lacks it.
    std::optional<Reached> describedController(int id, Reply& reply);
    // The same for a request's word naming the controller's id; without the
    // store the controller described with that id.
    std::optional<Reached> describedController(const QString& word, Reply& reply);
    // The controller the reader is wired to; 0 for none.
    int controllerOfReader(int reader);
    // That controller, described, else without the store the one that holds
    // the reader; empty with the refusal in reply.
    std::optional<Reached> controllerOfReader(int reader, Reply& reply);
    int controllerOfDoor(int door);
    // The first controller on the simulated network whose held layout
    // matches; empty, refused with what was looked for and the store's fault.
    std::optional<Reached> heldController(const std::function<bool(const Layout&)>& matches, const QString& sought,
                                          Reply& reply);

    StoreEntityService& _store;
    DeviceSimulator& _simulator;
    SimClock& _clock;
    SimPlateReaders* _plateReaders = nullptr;
    PresentAtTerminal _presentAtTerminal;
    QString _storeFault; // of the running request
    // Of the running request: a look-up found the connection ended; a
    // device was reached (a report made, which a second try would repeat).
    bool _lostConnection = false;
    bool _reached = false;
};

} // namespace sarvik::backend
