#pragma once

#include "sarvik/backend/simulator/SimNetworkController.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

namespace sarvik::backend {

// A simulated installation as a scenario file describes it: the controllers
// on the network with their injected failures, their doors, readers and AUX
// inputs, the cameras, plate readers and terminals, the departments, access
// groups and users with their cards, a script of events and optional random
// traffic. parse checks everything first and refuses a bad entry by name
// ("events[2].door: ..."), so that nothing is added or stored from a
// scenario with one.
struct SimScenario
{
    struct Door
    {
        QString name;
        QList<int> readers; // the controller's reader inputs, 1 to 4
        bool sensor = true;
    };
    struct Controller
    {
        SimNetworkController network;
        QString name;
        QList<Door> doors;
        QList<int> auxInputs; // 1 and/or 2
    };
    struct Camera
    {
        QString id; // the stream is sim://camera/<id>
        QString name;
        QString door; // shown with this door; may be empty
    };
    enum class Kind {
        Card,
        DoorOpened,
        DoorClosed,
        ForcedOpen,
        HeldOpen,
        Tamper,
        AuxActivated,
        AuxDeactivated,
        Unreachable,
        Reachable,
        // A plate reader's: a plate read on a channel, a socket the device
        // stops or starts answering on.
        Plate,
        PlateSocketLost,
        PlateSocketBack,
    };
    struct ScriptEvent
    {
        qint64 at = 0; // ms after the scenario starts
        Kind kind = Kind::Card;
        QString controller; // serial
        QString door; // the door kinds
        int reader = 0; // a card's reader input
        quint64 card = 0;
        int input = 0; // the AUX kinds
        QString plateReader; // the plate kinds: its name
        int channel = 1; // a plate's, 1-based
        QString plate;
        bool dataSocket = true; // else the control socket
    };
    // A number-plate recognizer: stored with its address and ports, and, with
    // a host, a simulated device there that answers on them. Each channel
    // serves the reader of a door at a controller input.
    struct PlateReader
    {
        QString name;
        QString host; // empty: no device answers for it
        int type = 1; // Truck_LPRLPRType; 2 pushes over one connection
        int controlPort = 0;
        int dataPort = 0;
        struct Channel
        {
            QString door;
            int reader = 0; // the door's reader input; 0: none
        };
        QList<Channel> channels;
    };
    struct Traffic
    {
        qint64 everyMs = 60000; // on average
        QList<quint64> cards; // beside the users' cards
        int alertPercent = 0; // of the steps that raise a forced or held-open door
    };
    // An access group with a privilege at every reader of its doors, in
    // the built-in time profile "Always".
    struct AccessGroup
    {
        QString name;
        QStringList doors;
    };
    struct User
    {
        QString firstName;
        QString lastName;
        QString department; // may be empty
        QString accessGroup; // may be empty
        QList<quint64> cards;
        QString displayName() const;
    };

    QMap<QString, QString> releasedFirmware;
    QList<Controller> controllers;
    QList<Camera> cameras;
    QList<PlateReader> plateReaders;
    QStringList terminals;
    QList<ScriptEvent> events;
    std::optional<Traffic> traffic;
    quint32 seed = 1;
    QStringList departments;
    QList<AccessGroup> accessGroups;
    QList<User> users;

    // The cards the random traffic presents: its own, then the users'.
    QList<quint64> trafficCards() const;

    // Throws std::invalid_argument naming the entry and its field.
    static SimScenario parse(const QJsonObject& scenario);
    const PlateReader* plateReader(const QString& name) const;
    static QString streamOf(const QString& cameraId);
};

} // namespace sarvik::backend
