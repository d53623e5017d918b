#pragma once

#include "qorb/common/DelegateConnection.h"

#include "sarvik/db/DoorTimelineOperation.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace sarvik::backend {

// What the backend's services know of the devices: the readers an operator
// can read cards with, their reads, which of the server's device sockets
// fail to listen, and the controllers with their doors, which take remote
// door commands. The simulator is the only implementation.
class DeviceGateway
{
public:
    // A card held to a reader: a desk reader (by number) or a serial reader
    // (by name, number 0).
    struct CardRead
    {
        int reader = 0;
        QString serialReader;
        quint64 cardNumber = 0;
        QDateTime time;
    };
    using CardReadHandler = std::function<void(const CardRead&)>;

    // A controller as the store describes it: its doors by id, each with the
    // ids of its readers and the operation the store last knew it in.
    struct ControllerDoor
    {
        QList<int> readers;
        db::DoorTimelineOperation operation = db::DoorTimelineOperation::Controlled;
    };
    struct ControllerLayout
    {
        QString serial;
        QMap<int, ControllerDoor> doors;
    };

    enum class DoorCommand {
        Open, // a momentary open; with a direction a tripod turns once
        Close,
        OpenPermanently,
        ClosePermanently,
        UseDoorProfile, // back to the door's scheduled operation
        MasterlockOn,
        MasterlockOff,
    };
    struct DoorCommandRequest
    {
        QString serial;
        int doorId = 0;
        DoorCommand command = DoorCommand::Open;
        // A door-reader direction: 1 inwards, -1 outwards, empty for both.
        std::optional<int> direction;
    };
    // The controller's answer: the door's operation after the command and
    // the controller's time of it.
    struct DoorReply
    {
        db::DoorTimelineOperation operation = db::DoorTimelineOperation::Controlled;
        QDateTime time;
    };
    // The controller did not answer.
    class Unreachable : public std::runtime_error
    {
    public:
        explicit Unreachable(const QString& serial);
    };

    virtual ~DeviceGateway();

    // Reader number (1 or more) -> name.
    virtual QMap<int, QString> deskReaders() const = 0;
    virtual QStringList serialReaders() const = 0;
    // Handlers run on the thread where the read happens; they must not block.
    virtual qorb::common::DelegateConnection onCardRead(CardReadHandler handler) = 0;
    // The ports of the server's device sockets that do not listen, ascending;
    // empty while all of them listen.
    virtual QList<quint16> failedServerSockets() const = 0;
    // Handlers run on the thread that changed a socket; they must not block.
    virtual qorb::common::DelegateConnection onServerSocketsChanged(std::function<void()> handler) = 0;

    // Brings the controller's doors and readers in line with the store's.
    virtual void configureController(const ControllerLayout& layout) = 0;
    // Throws Unreachable when the controller does not answer, and
    // std::invalid_argument for a door the controller does not have.
    virtual DoorReply sendDoorCommand(const DoorCommandRequest& request) = 0;
};

} // namespace sarvik::backend
