#pragma once

#include <QString>

#include <functional>

#include <memory>
#include <mutex>

namespace sarvik::backend {

class DeviceSimulator;
class ScenarioRunner;
class SimClock;
class SimPlateReaders;
class StoreEntityService;
struct SimScenario;

// Simulated traffic runs only where it cannot be taken for real records: on
// the demo database (marked "demo" in vexa_meta), filled once from
// :/simulator/demo.json, and, for the file VEXA_SIM_SCENARIO names, on a
// demo or new database (a new one is filled from it and marked demo). A
// scenario without script or traffic only describes the network. An
// ordinary database never gets traffic.
class LiveTraffic
{
public:
    LiveTraffic(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceSimulator> simulator,
                std::shared_ptr<SimClock> clock);
    ~LiveTraffic();

    // The program's --demo: the SQLite file that becomes the demo database.
    static void setDemoDatabase(const QString& file);
    static QString demoDatabase();

    // How a new installation's controllers get what the store asks of them,
    // as an operator's would: each controller not initialised is initialised
    // as a registered one is, then (with users) every controller's upload.
    struct Installation
    {
        std::function<void()> initializeAll;
        std::function<void()> uploadAll;
    };
    void setInstallation(Installation installation);
    // The plate readers' devices a played scenario adds and scripts.
    void setPlateReaders(std::shared_ptr<SimPlateReaders> plateReaders);

    // After the store opened the database (its file for SQLite): fills the
    // demo database once and starts the traffic the database may have; the
    // controllers of a database just filled are initialised, and uploaded to
    // when it has users. The refusal of a scenario, empty when none was
    // refused.
    QString databaseOpened(const QString& file, bool created);
    void databaseClosed();

    static bool isDemo(StoreEntityService& store);
    // Installs the scenario and marks the database demo in one
    // transaction; false, adding nothing, when it is marked already.
    static bool fillDemo(StoreEntityService& store, const SimScenario& scenario);

private:
    void play(const SimScenario& scenario);
    void readyInstallation(bool upload);

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<DeviceSimulator> _simulator;
    std::shared_ptr<SimPlateReaders> _plateReaders;
    std::shared_ptr<SimClock> _clock;
    std::mutex _mutex;
    std::unique_ptr<ScenarioRunner> _runner;
    Installation _installation;
};

} // namespace sarvik::backend
