// The monitoring dock's refreshing over a monitor service whose event
// queries the test answers when it chooses: announcements during a running
// refresh fold into one more query, a paused dock asks nothing, the
// collection progress, and a reload's rows are not overwritten by a refresh
// asked with the filters it replaced.

#include "ScreenFixture.h"

#include "models/MonitoringTableModel.h"
#include "monitoring/AbstractMonitoringWidget.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/MonitorAPIServiceBase.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/EventProjection.h"

#include <QPushButton>
#include <QSemaphore>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace sarvik;

namespace {

// Milliseconds. The waits that use it poll and return as soon as their condition holds, so the
// long limit costs time only in a run that fails.
constexpr int Patience = 10000;

// One event query: what was asked, held until the test answers it.
struct Query
{
    QList<int> eventIds;
    QList<int> userIds;
    // Starts without a permit, so the task blocks in acquire() until a release. A release that
    // comes before the task gets there is kept, so the two may happen in either order.
    QSemaphore gate;
    // Written before the gate is released and read after it is acquired, so the task cannot read
    // it while the test still writes.
    QList<common::EventProjection> answer;
};

// Records the event queries in the order of the calls and lets the test decide when each one ends.
// The other two overrides answer at once with an empty data set and with {0, 0}, so they cannot
// hold up the dock.
class ScriptedMonitorService : public backend::MonitorAPIServiceBase
{
public:
    using MonitorAPIServiceBase::MonitorAPIServiceBase;

    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForMonitoringWidget(std::optional<int>) override
    {
        return _taskService->createFunction<std::shared_ptr<common::DataSet>>(
            [](auto task) { task->setResult(std::make_shared<common::DataSet>()); });
    }

    std::shared_ptr<qorb::common::AsyncFunction<QList<common::EventProjection>>>
    getLastEvents(std::optional<int>, common::CallerContext, QList<int> eventIds, bool, QDateTime, QDateTime,
                  QList<int>, QList<int>, QList<int>, QList<int> userIds, std::optional<QPair<int, int>>) override
    {
        // Shared by the list and the task: clearing the list must not destroy a gate on which a
        // task still waits.
        auto query = std::make_shared<Query>();
        query->eventIds = eventIds;
        query->userIds = userIds;
        // With hold off the permit is there before the task starts, and the query ends at once
        // with an empty answer.
        if (!hold)
            query->gate.release();
        // Recorded in the call itself and not in the task, so a test can count queries that are
        // still unanswered.
        queries << query;
        return _taskService->createFunction<QList<common::EventProjection>>([query](auto task) {
            query->gate.acquire();
            task->setResult(query->answer);
        });
    }

    std::shared_ptr<qorb::common::AsyncFunction<QPair<int, int>>> getCollectingEvents() override
    {
        return _taskService->createFunction<QPair<int, int>>([](auto task) { task->setResult({0, 0}); });
    }

    // The events must be set before the release, since the waiting task may read them the moment
    // it gets the permit.
    void answer(const std::shared_ptr<Query>& query, const QList<common::EventProjection>& events = {})
    {
        query->answer = events;
        query->gate.release();
    }

    // Lets every waiting task end. A query whose permit was already used also shows 0 here and
    // gets a spare one, which does no harm because a task acquires only once.
    void releaseAll()
    {
        hold = false;
        for (const auto& query : queries)
            if (query->gate.available() == 0)
                query->gate.release();
    }

    bool hold = false;
    QList<std::shared_ptr<Query>> queries;
};

class TestDock : public client::core::AbstractMonitoringWidget
{
public:
    using AbstractMonitoringWidget::AbstractMonitoringWidget;
    using AbstractMonitoringWidget::collectingEventsChanged;

    // The base's model, which createTableModel() below sets; it is a child of the dock, so the
    // pointer is good only while the dock lives.
    client::MonitoringTableModel* tableModel() const { return model; }

protected:
    void initUi() override { initUiBase({}); }
    // Description is the only column given, so index(row, 0) holds the text that the progress test
    // reads.
    void createTableModel() override
    {
        model = new client::MonitoringTableModel({client::MonitoringTableModel::Description}, eventLimit, settingsCache,
                                                 authContext, this);
    }
};

// The time grows with the id: event 5 is at 08:00:05 and event 7 at 08:00:07. Newest first is
// therefore also highest id first.
common::EventProjection stored(int id)
{
    common::EventProjection projection;
    projection.eventId = id;
    projection.eventCode = 100;
    projection.time = QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC).addSecs(id);
    return projection;
}

} // namespace

Q_DECLARE_METATYPE(QList<QList<int>>)

class AbstractMonitoringWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void announcementsDuringARefreshFoldIntoOneQuery_data();
    void announcementsDuringARefreshFoldIntoOneQuery();
    void aPausedDockAsksNothingUntilResumed();
    void theCollectionProgressIsShownUnlessPaused_data();
    void theCollectionProgressIsShownUnlessPaused();
    void aRefreshAskedBeforeAFilterChangeAddsNoRows();

private:
    void announce(const QList<int>& eventIds);
    QList<int> rowIds() const;

    fixtures::ScreenFixture screens;
    std::shared_ptr<ScriptedMonitorService> service;
    std::unique_ptr<TestDock> dock;
};

void AbstractMonitoringWidgetTest::initTestCase()
{
    screens.start();
}

void AbstractMonitoringWidgetTest::cleanupTestCase()
{
    screens.stop();
}

// A new service and dock for each test. The dock's own first load is waited for and removed from
// the list, so a test counts only the queries it causes.
void AbstractMonitoringWidgetTest::init()
{
    service = std::make_shared<ScriptedMonitorService>(screens.tasks());
    // Embedded: no profile, no pinned doors, no alert views.
    // Embedded: no pinned doors nor photo tiles, so no signals nor stored files either.
    dock = std::make_unique<TestDock>(
        screens.bundle(), screens.tasks(), nullptr, service, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        std::nullopt, client::core::AbstractMonitoringWidget::IDParameters{}, nullptr, 100, true, QDateTime());
    dock->initialize();
    QTRY_VERIFY_WITH_TIMEOUT(dock->findChild<QTableView*>(QStringLiteral("monitoringTableView")), Patience);
    // Loading must ask exactly once; a second query here would shift the counts of every test.
    QCOMPARE(service->queries.size(), 1);
    service->queries.clear();
}

void AbstractMonitoringWidgetTest::cleanup()
{
    // The order matters: the tasks are released first so that none stays blocked, the short wait
    // lets their results arrive while the dock still exists, and only then do the dock and the
    // service go.
    service->releaseAll();
    QTest::qWait(50);
    dock.reset();
    service.reset();
}

// Speaks for the service by emitting its signal. An empty list names no event in particular and
// makes the dock ask without ids.
void AbstractMonitoringWidgetTest::announce(const QList<int>& eventIds)
{
    emit service->getMeta()->eventsReceived(eventIds, {}, false);
}

// Top to bottom, so a comparison checks the order of the rows as well as their presence.
QList<int> AbstractMonitoringWidgetTest::rowIds() const
{
    QList<int> ids;
    auto* model = dock->tableModel();
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->eventProjectionData(model->index(row, 0)).eventId;
    return ids;
}

void AbstractMonitoringWidgetTest::announcementsDuringARefreshFoldIntoOneQuery_data()
{
    QTest::addColumn<QList<QList<int>>>("meanwhile");
    QTest::addColumn<QList<int>>("asked");
    QTest::newRow("ids") << QList<QList<int>>{{5, 6}, {7}} << QList<int>{5, 6, 7};
    // The list without ids wins over {5, 6}: a query limited to 5 and 6 would miss what the second
    // announcement stands for.
    QTest::newRow("one asks for all") << QList<QList<int>>{{5, 6}, {}} << QList<int>{};
}

void AbstractMonitoringWidgetTest::announcementsDuringARefreshFoldIntoOneQuery()
{
    QFETCH(QList<QList<int>>, meanwhile);
    QFETCH(QList<int>, asked);
    // Set only now, after init() has let the first load through, so the query for event 4 stays
    // open while the others are announced.
    service->hold = true;
    announce({4});
    QCOMPARE(service->queries.size(), 1);
    QCOMPARE(service->queries.first()->eventIds, QList<int>{4});
    for (const QList<int>& ids : meanwhile)
        announce(ids);
    // Gives a query that should not be asked the time to show up before the count is checked.
    QTest::qWait(50);
    QCOMPARE(service->queries.size(), 1);

    service->answer(service->queries.first(), {stored(4)});
    QTRY_COMPARE_WITH_TIMEOUT(service->queries.size(), 2, Patience);
    QList<int> further = service->queries.at(1)->eventIds;
    // The order in which the ids were folded does not matter, only which ones they are.
    std::sort(further.begin(), further.end());
    QCOMPARE(further, asked);
    service->answer(service->queries.at(1), {stored(7), stored(6), stored(5)});
    QTRY_COMPARE_WITH_TIMEOUT(rowIds(), (QList<int>{7, 6, 5, 4}), Patience);
    // The folded ids are used up by the second query; its end must not start a third.
    QTest::qWait(50);
    QCOMPARE(service->queries.size(), 2);
}

void AbstractMonitoringWidgetTest::aPausedDockAsksNothingUntilResumed()
{
    auto* pause = dock->findChild<QPushButton*>(QStringLiteral("pauseButton"));
    QVERIFY(pause);
    QTest::mouseClick(pause, Qt::LeftButton);
    announce({9});
    QTest::qWait(50);
    QVERIFY(service->queries.isEmpty());
    QTest::mouseClick(pause, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(service->queries.size(), 1, Patience);
    // Resuming asks without ids and not for {9}: the announcement made during the pause is covered
    // by a general query.
    QCOMPARE(service->queries.first()->eventIds, QList<int>());
}

void AbstractMonitoringWidgetTest::theCollectionProgressIsShownUnlessPaused_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("received");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QString>("shown");
    QTest::newRow("30%") << 10 << 3 << false << "Collecting events (30%)";
    // 1 of 3 is 33.33 percent, and the fraction is dropped.
    QTest::newRow("truncated") << 3 << 1 << false << "Collecting events (33%)";
    // A total of 0 must show no row, whatever was received; it could not serve as a divisor
    // either.
    QTest::newRow("nothing to collect") << 0 << 5 << false << "";
    QTest::newRow("negative total") << -1 << 0 << false << "";
    QTest::newRow("paused") << 10 << 3 << true << "";
}

void AbstractMonitoringWidgetTest::theCollectionProgressIsShownUnlessPaused()
{
    QFETCH(int, total);
    QFETCH(int, received);
    QFETCH(bool, paused);
    QFETCH(QString, shown);
    if (paused)
        QTest::mouseClick(dock->findChild<QPushButton*>(QStringLiteral("pauseButton")), Qt::LeftButton);
    // Called directly, through the using declaration in TestDock, so the numbers need not come
    // from the service.
    dock->collectingEventsChanged(total, received);
    auto* model = dock->tableModel();
    // No row counts as an empty text, so an expected "" means that no progress row is there.
    QCOMPARE(model->rowCount() ? model->index(0, 0).data().toString() : QString(), shown);
    // The end of the collection takes the row away.
    dock->collectingEventsChanged(0, 0);
    QCOMPARE(model->rowCount(), 0);
}

void AbstractMonitoringWidgetTest::aRefreshAskedBeforeAFilterChangeAddsNoRows()
{
    service->hold = true;
    announce({5});
    QCOMPARE(service->queries.size(), 1);
    // A copy of the pointer, because the reload below adds to the list and the old query must
    // still be answered afterwards.
    const auto stale = service->queries.first();
    // Off before the filter changes: the reload is answered at once while the old query still
    // waits at its own gate. That makes the older query end last.
    service->hold = false;
    dock->setFilterUserIds({42});
    QTRY_COMPARE_WITH_TIMEOUT(service->queries.size(), 2, Patience);
    QCOMPARE(service->queries.at(1)->userIds, QList<int>{42});
    // The reload found nothing of the new user and has replaced the rows.
    QTest::qWait(200);
    // The event of the old filters comes late.
    service->answer(stale, {stored(5)});
    // Time for the late answer to reach the dock; without it the empty list would prove nothing.
    QTest::qWait(100);
    QCOMPARE(rowIds(), QList<int>());
}

QTEST_MAIN(AbstractMonitoringWidgetTest)
#include "tst_AbstractMonitoringWidget.moc"
