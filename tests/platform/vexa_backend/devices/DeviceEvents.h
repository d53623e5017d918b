#pragma once

// What the device-event tests share: two controllers in the store and on the
// simulated network (the hall's two readers and door, the dock's reader),
// the events they make and those the store holds, and a second connection
// that holds the store's lock or makes it refuse writes.

#include "BackendFixture.h"

#include <QDateTime>
#include <QMetaType>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace sarvik::backend {
class DeviceSimulator;
class DeviceWriter;
class EventCollector;
class StoreEntityService;
} // namespace sarvik::backend

// An event as its controller made it, or as the store holds it.
struct Made
{
    QString serial;
    QString card; // empty for a door event
    int code = 0;
    QDateTime time;
    bool operator==(const Made& o) const
    {
        return serial == o.serial && card == o.card && code == o.code && time == o.time;
    }
};

char* toString(const Made& made);

// The lock a second workstation's long write holds: SQLite's write lock, or on
// PostgreSQL the events' table locked against every insert.
class HeldLock
{
public:
    explicit HeldLock(const QSqlDatabase& store);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool take();
    bool release();
    // Every new row of the table (unless only its changes) and every change
    // of one is refused, as by a full disk, until taken again.
    bool refuse(const QString& table, bool newRows = true);
    bool takeAgain(const QString& table);
    bool refuseEvents() { return refuse(QStringLiteral("e_event")); }
    bool takeEventsAgain() { return takeAgain(QStringLiteral("e_event")); }
    // Statements on the second connection; false on the first that fails.
    bool run(const QStringList& statements);
    // The first column of the query's first row.
    QVariant value(const QString& query);
    bool postgres() const { return _postgres; }

private:
    const QString _name;
    bool _open = false;
    bool _postgres = false;
};

class DeviceEvents
{
public:
    // Starts the backend, the device writer on its own thread unless inline,
    // on the clock given or a manual clock of the fixture's own, and
    // installs the two controllers.
    void startDeviceEvents(bool writeInline = false, std::shared_ptr<sarvik::backend::ManualClock> clock = {});
    // Into the store unless it has controllers, and on the simulated network
    // unless they are there already (onTheNetwork false): described as the
    // store has them.
    void installControllers(bool onTheNetwork = true);

    sarvik::backend::StoreEntityService& store() { return *fixture->runtime().store(); }
    sarvik::backend::DeviceSimulator& simulator() { return *fixture->runtime().simulator(); }
    sarvik::backend::DeviceWriter& writer() { return *fixture->runtime().deviceWriter(); }
    const sarvik::backend::EventCollector& collector();
    // The reader ids of the controller, in their inputs' order.
    QList<int> readersOf(const QString& serial);
    int doorOf(const QString& serial);
    // The controller's "Comm. status" as stored.
    int communicationOf(const QString& serial);
    Made present(const QString& serial, int reader, quint64 card);
    Made open(const QString& serial);
    // The stored events in the order of their ids.
    QList<Made> stored();
    QList<Made> storedOf(const QString& serial);
    // Those of the controller, in their order.
    static QList<Made> ofController(const QList<Made>& made, const QString& serial);
    // Moves the clock on, a retry at a time, until the writer waits for
    // nothing and holds nothing, and the store holds count events.
    bool retriedUntilStored(int count);

    std::unique_ptr<BackendFixture> fixture;
};

// What a case of a data table does to the devices and the store.
using DeviceStep = std::function<void(DeviceEvents&, HeldLock&)>;
Q_DECLARE_METATYPE(DeviceStep)
