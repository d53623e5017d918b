/*
 * Decides, each time the store has opened a database, whether simulated traffic plays on it, and
 * keeps the ScenarioRunner that plays it. databaseOpened() drops the previous runner, fills the
 * demo file where it applies, weighs the scenario named by the environment against the demo mark,
 * then goes on to play() and, for a database just filled, to readyInstallation(). What goes wrong
 * up to play() comes back as a refusal text, not as an exception. _mutex guards the runner, the
 * plate readers and the installation's steps, which are therefore to be set before a database is
 * opened.
 */
#include "sarvik/backend/simulator/LiveTraffic.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/ScenarioRunner.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>
#include <stdexcept>

namespace sarvik::backend {

namespace {

// Guards demoFile, which is one for the whole process and not one for each LiveTraffic.
std::mutex demoMutex;
QString demoFile;

const QString DemoScenario = QStringLiteral(":/simulator/demo.json");

// Throws std::invalid_argument when the file is no scenario.
SimScenario readScenario(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::invalid_argument(QStringLiteral("The scenario %1 cannot be read.").arg(path).toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject())
        throw std::invalid_argument(
            QStringLiteral("The scenario %1 is no JSON object: %2").arg(path, error.errorString()).toStdString());
    return SimScenario::parse(document.object());
}

bool sameFile(const QString& a, const QString& b)
{
    // An empty name matches nothing, not even another empty one: without a demo file set, a
    // database without a file would otherwise count as the demo. With /srv as the working
    // directory, "demo.db" matches "/srv/demo.db"; symbolic links are not followed.
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

LiveTraffic::LiveTraffic(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceSimulator> simulator,
                         std::shared_ptr<SimClock> clock)
    : _store(std::move(store)), _simulator(std::move(simulator)), _clock(std::move(clock))
{
}

// Defined here, where ScenarioRunner is a complete type, as the unique_ptr's deletion needs.
// Members go in reverse order of declaration, so the runner ends before the simulator, clock and
// store it works with.
LiveTraffic::~LiveTraffic() = default;

void LiveTraffic::setDemoDatabase(const QString& file)
{
    std::lock_guard<std::mutex> lock(demoMutex);
    demoFile = file;
}

QString LiveTraffic::demoDatabase()
{
    std::lock_guard<std::mutex> lock(demoMutex);
    return demoFile;
}

namespace {

// Databases made before the mark existed have no such column.
bool hasDemoColumn(StoreEntityService& store)
{
    // A missing table gives an empty record, so it too counts as having no column.
    return store.connections().database().record(SchemaManager::MetaTable).contains(QStringLiteral("demo"));
}

} // namespace

bool LiveTraffic::isDemo(StoreEntityService& store)
{
    // Selecting a column the table lacks would be an SQL error, so this check comes first.
    if (!hasDemoColumn(store))
        return false;
    QSqlQuery query = SqlRunner::run(store.connections().database(),
                                     QStringLiteral("SELECT demo FROM %1 WHERE id = 1").arg(SchemaManager::MetaTable));
    // No row, or a NULL left by adding the column, reads as not demo.
    return query.next() && query.value(0).toInt() == 1;
}

bool LiveTraffic::fillDemo(StoreEntityService& store, const SimScenario& scenario)
{
    if (isDemo(store))
        return false;
    // Column, installation and mark share this transaction, and the commit comes last: a failure
    // on the way must not leave a marked database without its installation, since the mark
    // prevents another filling.
    Transaction transaction(store.transactions());
    if (!hasDemoColumn(store))
        SqlRunner::run(store.connections().database(),
                       QStringLiteral("ALTER TABLE %1 ADD COLUMN demo INTEGER").arg(SchemaManager::MetaTable));
    ScenarioInstallation::install(store, scenario);
    SqlRunner::run(store.connections().database(),
                   QStringLiteral("UPDATE %1 SET demo = 1 WHERE id = 1").arg(SchemaManager::MetaTable));
    transaction.commit();
    return true;
}

QString LiveTraffic::databaseOpened(const QString& file, bool created)
{
    // The runner was started for the database open before. Dropping it first also means that every
    // refusal below leaves no traffic running.
    databaseClosed();
    try {
        // The scenario is read for the demo file alone. When that file is opened again, fillDemo()
        // finds the mark and filled stays false, so its controllers are not readied a second time.
        bool filled = sameFile(file, demoDatabase()) && fillDemo(*_store, readScenario(DemoScenario));
        if (filled)
            qCInfo(lcVexaBackend).noquote() << "The demo database" << file << "was filled.";
        // Asked after the filling, so that a demo file filled just now already counts as one.
        bool demo = isDemo(*_store);
        const QString named = qEnvironmentVariable("VEXA_SIM_SCENARIO");
        // A scenario without script or traffic only describes the network.
        const std::optional<SimScenario> traffic =
            named.isEmpty() ? std::nullopt : std::optional<SimScenario>(readScenario(named));
        // Returns before anything is played, the demo's own scenario included.
        if (traffic && traffic->events.isEmpty() && !traffic->traffic)
            return {};
        if (traffic && !demo && !created) {
            const QString refusal =
                QStringLiteral("The scenario %1 is not played: the database is neither a demo nor a new one, and an "
                               "ordinary database never gets simulated traffic.")
                    .arg(named);
            qCWarning(lcVexaBackend).noquote() << refusal;
            return refusal;
        }
        // Past the refusal above, a database that is no demo is a new one. Filling it sets both
        // flags: it now counts as a demo, and its controllers still have to be readied.
        if (traffic && !demo)
            filled = demo = fillDemo(*_store, *traffic);
        // The named scenario goes before the built-in one. A demo database without a named
        // scenario plays demo.json; an ordinary one without a named scenario plays nothing and is
        // no refusal.
        const std::optional<SimScenario> played = traffic ? traffic
            : demo                                        ? std::optional<SimScenario>(readScenario(DemoScenario))
                                                          : std::nullopt;
        if (played)
            play(*played);
        // Comes after play(), which puts the scenario's controllers on the simulated network.
        if (played && filled)
            readyInstallation(!played->users.isEmpty());
    } catch (const std::exception& error) {
        const QString refusal =
            QStringLiteral("The simulated traffic is refused: %1").arg(QString::fromUtf8(error.what()));
        qCWarning(lcVexaBackend).noquote() << refusal;
        return refusal;
    }
    return {};
}

void LiveTraffic::play(const SimScenario& scenario)
{
    // Kept local until it has started: if a step below throws, the runner is destroyed here and
    // _runner stays empty.
    auto runner = std::make_unique<ScenarioRunner>(*_simulator, *_clock, scenario);
    for (const SimScenario::Controller& controller : scenario.controllers)
        _simulator->addController(controller.network);
    std::shared_ptr<SimPlateReaders> plateReaders;
    {
        // The pointer is copied under the lock and used after it, so that the mutex is not held
        // during calls into other classes.
        std::lock_guard<std::mutex> lock(_mutex);
        plateReaders = _plateReaders;
    }
    if (plateReaders) {
        ScenarioRunner::addPlateDevices(*plateReaders, scenario);
        // The runner is given a bare pointer, so the plate readers have to outlive it.
        runner->setPlateReaders(plateReaders.get());
    }
    runner->start(*_store);
    std::lock_guard<std::mutex> lock(_mutex);
    _runner = std::move(runner);
}

void LiveTraffic::setPlateReaders(std::shared_ptr<SimPlateReaders> plateReaders)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _plateReaders = std::move(plateReaders);
}

void LiveTraffic::setInstallation(Installation installation)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _installation = std::move(installation);
}

// The new installation's controllers are stored as the devices leave them:
// initialised once each has ended its initialisation, as after an
// operator's registration. The upload, through the upload queue, waits for
// the initialisations.
void LiveTraffic::readyInstallation(bool upload)
{
    Installation installation;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        installation = _installation;
    }
    // A step that is not set is skipped. One that fails is logged and goes no further: the traffic
    // already plays, so this is no refusal, and the next step still gets its turn.
    const auto run = [](const std::function<void()>& step, const char* failed) {
        if (!step)
            return;
        try {
            step();
        } catch (const std::exception& error) {
            qCWarning(lcVexaBackend).noquote() << failed << error.what();
        }
    };
    run(installation.initializeAll, "The installation's controllers were not initialised:");
    if (upload)
        run(installation.uploadAll, "The installation's upload did not start:");
}

void LiveTraffic::databaseClosed()
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Without a runner this does nothing, so databaseOpened() can call it before the first
    // database too.
    _runner.reset();
}

} // namespace sarvik::backend
