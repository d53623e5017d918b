#pragma once

#include "sarvik/backend/devices/private/AccessDecider.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace sarvik::db {
class ACU;
}

namespace sarvik::backend {

class DeviceSimulator;
class SimClock;
class StoreEntityService;

// What the person at the program asks of the simulated devices, one request
// line at a time: the stored controllers, doors and readers by id, and what
// a device reports by itself (a card, or a user ID and PIN, at a reader, a
// door sensor, an AUX input, a controller falling silent or answering
// again). Each report takes
// the simulator's own path, so events, alarms and decisions are those of a
// device's own report. The controller is described as the store has it
// before it reports, as before a command.
class SimControlCommands
{
public:
    SimControlCommands(StoreEntityService& store, DeviceSimulator& simulator, SimClock& clock);

    struct Reply
    {
        bool ok = false;
        QStringList lines;
    };
    // "list", "present <reader> <card>", "present <reader> --user-id <n> --pin <pin>",
    // "door <door> open|close", "aux <controller> 1|2 on|off",
    // "controller <controller> silent|answer"; ids are the store's.
    Reply run(const QString& request);

    // The card number as typed: decimal, or hexadecimal after "0x".
    static std::optional<quint64> cardNumber(const QString& text);
    // What a decision's outcome means, in a few words.
    static QString outcomeText(AccessDecider::Outcome outcome);

private:
    Reply list();
    Reply present(const QStringList& words);
    Reply presentPin(int reader, const QMap<QString, QString>& options);
    // The reply to a decided entry ("Card 5 at reader 2").
    Reply decided(const db::ACU& acu, const QString& entry, const AccessDecider::Decision& decision);
    Reply door(const QStringList& words);
    Reply aux(const QStringList& words);
    Reply controller(const QStringList& words);

    // The current controller of that id, described to the simulator; null
    // (with the refusal in reply) when the store or the simulator lacks it.
    std::shared_ptr<db::ACU> describedController(int id, Reply& reply);
    // The same for a request's word naming the controller's id.
    std::shared_ptr<db::ACU> describedController(const QString& word, Reply& reply);
    // The controller the reader is wired to; 0 for none.
    int controllerOfReader(int reader);
    // That controller, described; null with the refusal in reply.
    std::shared_ptr<db::ACU> controllerOfReader(int reader, Reply& reply);
    int controllerOfDoor(int door);

    StoreEntityService& _store;
    DeviceSimulator& _simulator;
    SimClock& _clock;
};

} // namespace sarvik::backend
