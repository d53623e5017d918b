// The device side before it takes the controllers' events, as the runtime
// holds it until the monitoring is made: a database that closes and the
// program's end go on without them.
#include "sarvik/backend/devices/DeviceRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/records/ShutdownDeadline.h"
#include "sarvik/backend/simulator/SimulatedDevices.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/common/ProgramEnd.h"
#include "sarvik/common/details/ILifecycleServiceMeta.h"

#include <QtTest>

using namespace sarvik;

class tst_DeviceRuntime : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot below once for each row this one adds, each time with a new local
    // runtime.
    void withoutItsEventsItClosesAndEnds_data();
    void withoutItsEventsItClosesAndEnds();
};

void tst_DeviceRuntime::withoutItsEventsItClosesAndEnds_data()
{
    // The rows differ only in whether the shared deadline is set before the signal; with false it
    // stays as constructed.
    QTest::addColumn<bool>("programEnds");
    QTest::newRow("a database closes") << false;
    QTest::newRow("the program ends") << true;
}

void tst_DeviceRuntime::withoutItsEventsItClosesAndEnds()
{
    QFETCH(bool, programEnds);
    const auto clock = std::make_shared<backend::ManualClock>();
    const auto store = backend::StoreEntityService::create(std::make_shared<backend::EntitySignalHub>());
    backend::SimulatedDevices simulated(store, clock);
    const auto devices = std::make_shared<backend::DeviceRuntime>(store, simulated.simulator(), clock,
                                                                  backend::DeviceWriter::Mode::OwnThread);
    // No intake is there yet, which is the state both rows are about, so it is checked before the
    // signal.
    QVERIFY(!devices->intake());
    common::details::ILifecycleServiceMeta lifecycle;
    const auto endsBy = std::make_shared<backend::ShutdownDeadline>();
    // This has to come before the emit: a Qt signal reaches only what is connected when it is
    // emitted.
    devices->followLifecycle(lifecycle, endsBy);
    if (programEnds)
        endsBy->set(QDeadlineTimer(common::ProgramEnd::BoundMs));
    emit lifecycle.deinitializeACUCommunication();
    // A runtime that waited for its missing events would use up this bound, and end() would not
    // return true.
    QVERIFY(devices->end(QDeadlineTimer(common::ProgramEnd::BoundMs)));
}

QTEST_GUILESS_MAIN(tst_DeviceRuntime)
#include "tst_DeviceRuntime.moc"
