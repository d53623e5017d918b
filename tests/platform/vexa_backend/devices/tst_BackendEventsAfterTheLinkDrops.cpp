// The PostgreSQL server ends the device writer's session while its insert
// waits inside its transaction, behind another session's lock on the events:
// an administrator ends every session, or the server restarts. The cards
// presented afterwards are stored, each once, in order, with its own time,
// by the same program. The server is the test's own, which it stops and
// starts again.

#include "DeviceEvents.h"
#include "OwnServer.h"
#include "ServerAdministrator.h"
#include "sarvik/backend/store/StoreEntityService.h"

#include <QtTest>

using namespace sarvik;

class tst_BackendEventsAfterTheLinkDrops : public QObject, public DeviceEvents
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theCardsAfterTheWritersSessionEndedAreStored_data();
    void theCardsAfterTheWritersSessionEndedAreStored();

private:
    OwnServer server;
};

void tst_BackendEventsAfterTheLinkDrops::initTestCase()
{
    if (!StoreTestDatabase::postgres())
        QSKIP("A PostgreSQL server's sessions");
    const QString failed = server.start();
    if (!failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("PostgreSQL NOT TESTED: ") + failed));
}

void tst_BackendEventsAfterTheLinkDrops::init()
{
    startDeviceEvents();
}

void tst_BackendEventsAfterTheLinkDrops::cleanup()
{
    fixture.reset();
}

void tst_BackendEventsAfterTheLinkDrops::theCardsAfterTheWritersSessionEndedAreStored_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("every session ended") << false;
    QTest::newRow("the server restarted") << true;
}

void tst_BackendEventsAfterTheLinkDrops::theCardsAfterTheWritersSessionEndedAreStored()
{
    QFETCH(bool, restart);
    const int reader = readersOf(QStringLiteral("EW-1")).first();
    ServerAdministrator administrator(store().connections().database());
    HeldLock lock(store().connections().database());
    QVERIFY(lock.take());
    QList<Made> made;
    for (quint64 card = 11; card <= 13; ++card)
        made << present(QStringLiteral("EW-1"), reader, card);
    QTRY_COMPARE_WITH_TIMEOUT(administrator.sessionsWaitingForALock(), 1, 60000);
    if (restart) {
        QVERIFY(server.pause());
        // The controller decides and keeps the events while the server is away.
        made << present(QStringLiteral("EW-1"), reader, 14);
        made << present(QStringLiteral("EW-2"), readersOf(QStringLiteral("EW-2")).first(), 15);
        QTest::qWait(3000); // as long as the server is away
        QVERIFY(server.resume());
    } else {
        QVERIFY(administrator.endEveryOtherSession());
        made << present(QStringLiteral("EW-1"), reader, 14) << present(QStringLiteral("EW-1"), reader, 15);
    }
    for (quint64 card = 16; card <= 18; ++card)
        made << present(QStringLiteral("EW-1"), reader, card);
    QVERIFY(retriedUntilStored(made.size()));
    for (const QString& serial : {QStringLiteral("EW-1"), QStringLiteral("EW-2")})
        QCOMPARE(storedOf(serial), ofController(made, serial));
    QCOMPARE(stored().size(), made.size());
}

QTEST_GUILESS_MAIN(tst_BackendEventsAfterTheLinkDrops)
#include "tst_BackendEventsAfterTheLinkDrops.moc"
