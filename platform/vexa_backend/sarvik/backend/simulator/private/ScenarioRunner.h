#pragma once

#include "sarvik/backend/simulator/private/SimScenario.h"

#include <QHash>
#include <QRandomGenerator>

#include <memory>

namespace sarvik::backend {

class DeviceSimulator;
class SimClock;
class SimPlateReaders;
class StoreEntityService;

// Plays a scenario on the simulator by the clock: its script at its times
// after start, and its random traffic from the scenario's seed. The
// scenario's controllers, doors and readers are found in the store by
// serial, name and reader input, and the controllers learn their doors from
// it. Ends with the runner.
class ScenarioRunner
{
public:
    ScenarioRunner(DeviceSimulator& simulator, SimClock& clock, SimScenario scenario);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // The plate readers' devices the plate events reach; without them those
    // events do nothing.
    void setPlateReaders(SimPlateReaders* plateReaders) { _plateReaders = plateReaders; }
    // Throws std::invalid_argument, scheduling nothing, when the store lacks
    // a controller or door of the scenario.
    void start(StoreEntityService& store);
    // The scenario's plate readers with a host, as devices at it.
    static void addPlateDevices(SimPlateReaders& plateReaders, const SimScenario& scenario);

    // Time a door opened by a grant or by force stays open.
    static constexpr qint64 OpenMs = 4000;

private:
    struct Door
    {
        QString serial;
        int id = 0;
        QHash<int, int> readers; // input -> the store's reader
    };

    void resolve(StoreEntityService& store);
    void play(const SimScenario::ScriptEvent& event);
    void trafficStep();
    void scheduleTraffic();
    void later(qint64 delayMs, std::function<void()> fn);
    void raise(const Door& door, DeviceGateway::LiveEventKind kind);

    void playPlate(const SimScenario::ScriptEvent& event);

    DeviceSimulator& _simulator;
    SimPlateReaders* _plateReaders = nullptr;
    SimClock& _clock;
    SimScenario _scenario;
    QRandomGenerator _random;
    QList<quint64> _cards; // the traffic presents
    QHash<QString, QHash<QString, Door>> _doors; // serial -> name -> door
    QList<Door> _allDoors;
    std::shared_ptr<void> _alive = std::make_shared<int>(0);
};

} // namespace sarvik::backend
