// The event list model over a monitor service whose loads the test holds,
// lets finish or fails: what each request asks for, what a filter changed
// during a load does, what a failed load leaves, and the index checks, with
// a model tester and a sorting proxy in front throughout.
#include "pages/EventListTableModel.h"

#include "../session/FakeSettingsCache.h"
#include "../session/FixedAuthContext.h"
#include "../widgets/TestServices.h"

#include "sarvik/backend/MonitorAPIServiceBase.h"
#include "sarvik/common/ServiceTags.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"

#include <QAbstractItemModelTester>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>

using namespace sarvik;
using client::EventListTableModel;
using Ordering = db::EventQuery::getProjectionForEventListOrdering;
using Row = db::EventQuery::getProjectionForEventListRow;
using Response = common::ProjectionDataResponseWithDeletedVideo<Row>;

namespace {

// Answers three rows for the first filtered user (0 without one) and a total
// of ten times that user's number, unless told to fail; a gated service
// holds every load until the test opens its gate.
class FakeMonitorService : public backend::MonitorAPIServiceBase
{
public:
    using MonitorAPIServiceBase::MonitorAPIServiceBase;

    // One recorded call. The test opens the gate and looks at the task through the same shared
    // objects the worker and the model hold, so a copy of a Request still controls the load it was
    // taken from.
    struct Request
    {
        common::EventFilterData filter;
        bool anyAccessGroup = false;
        std::shared_ptr<QSemaphore> gate;
        std::shared_ptr<qorb::common::AsyncFunction<Response>> task;
    };

    std::shared_ptr<qorb::common::AsyncFunction<Response>>
    getDataForEventListPage(QDateTime from, QDateTime to, QList<db::EventCode> eventCodes,
                            std::optional<bool> withRecordingsOnly, std::optional<bool> alertsOnly, QList<int> zoneIds,
                            QList<int> doorIds, QList<int> readerIds, QList<int> terminalIds, QList<int> userIds,
                            QList<int> accessGroupIds, QList<int> departmentIds, QList<int> guestTypeIds,
                            common::CallerContext, bool anyAccessGroup, bool anyDepartment, bool flag,
                            std::optional<QPair<int, int>> page, QList<Ordering> ordering, bool) override
    {
        // Filled by position, so the arguments must keep this order. Several neighbours share the
        // type QList<int>, and swapping two of them would still compile.
        const common::EventFilterData filter{from,           to,
                                             eventCodes,     withRecordingsOnly,
                                             alertsOnly,     zoneIds,
                                             doorIds,        readerIds,
                                             terminalIds,    userIds,
                                             accessGroupIds, departmentIds,
                                             guestTypeIds,   anyAccessGroup,
                                             anyDepartment,  flag,
                                             page,           ordering};
        // One permit in the semaphore lets the load pass straight through; none makes it wait for
        // a release() from the test.
        auto gate = std::make_shared<QSemaphore>(gated ? 0 : 1);
        // Copied when the request is made, so a later change of fail leaves loads already created
        // as they are and the worker doesn't read a member that the test thread writes.
        const bool failing = fail;
        auto task = _taskService->createFunction<Response>([filter, gate, failing](auto self) {
            // Waits in slices of 5 ms instead of blocking for good, so a load that is cancelled
            // while its gate is closed notices it and ends without a result.
            while (!gate->tryAcquire(1, 5)) {
                if (self->isCancelRequested())
                    return;
            }
            if (failing)
                throw std::runtime_error("the database went away");
            // An empty user list gives 0 here, which makes the total 0 while three rows are still
            // returned.
            const int user = filter.userIds.value(0);
            Response response;
            response.totalCount_ = 10 * user;
            for (int i = 0; i < 3; ++i) {
                Row row;
                // User 7 gets the ids 700, 701 and 702, so rows of different users can't be
                // confused.
                row.eventId = 100 * user + i;
                row.userId = user;
                row.time = QDateTime(QDate(2026, 1, 2), QTime(10, i));
                response.rows_ << row;
            }
            self->setResult(response);
        });
        // Recorded on the calling thread before the task is handed out, which lets a test read the
        // request as soon as the setter that caused it returns.
        requests << Request{filter, anyAccessGroup, gate, task};
        return task;
    }

    bool gated = false;
    bool fail = false;
    QList<Request> requests;
};

// Kept at file scope because the check lambdas in the data table capture nothing and still need
// the number of requests. init() puts a new one here for each test and data row.
std::shared_ptr<FakeMonitorService> service;

// Every user id the model has shown since the spy began.
class ShownUsers : public QObject
{
public:
    // Reads the rows at every model reset, so a result that was shown briefly and then replaced
    // still leaves its user in the set. A row without a user counts as -1.
    explicit ShownUsers(EventListTableModel& model) : model(model)
    {
        connect(&model, &QAbstractItemModel::modelReset, this, [this] {
            for (int row = 0; row < this->model.rowCount(); ++row)
                users << this->model.getEventData(this->model.index(row, 0)).userId.value_or(-1);
        });
    }
    // A reference, so the watcher must go before the model. It does as a local of the test
    // function, since cleanup() destroys the model after that function has returned.
    EventListTableModel& model;
    QSet<int> users;
};

} // namespace

using Check = std::function<void(const FakeMonitorService::Request&)>;
// Both function types travel through the test data table as QVariant, which needs them declared as
// metatypes.
Q_DECLARE_METATYPE(std::function<void(EventListTableModel&)>)
Q_DECLARE_METATYPE(Check)

class EventListTableModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void requestFollowsTheSettings_data();
    void requestFollowsTheSettings();
    void nothingLoadsBeforeTheFirstRequest();
    void filterChangedDuringALoadLoadsAgain();
    void resultOfAnOlderFilterIsNeverShown();
    void failedLoadSaysSo();
    void everyNewCountIsToldOnce_data();
    void everyNewCountIsToldOnce();
    void cellsOutsideTheRowsAreEmpty();

private:
    // Runs the event loop while it waits, so results queued by the worker reach the model. Fails
    // once the default timeout of QTRY_VERIFY has passed.
    void waitIdle() { QTRY_VERIFY(!model->isLoading()); }

    // Declared in order of dependence: the proxy reads the model and the tester reads the proxy,
    // so destruction in reverse order takes the users first.
    std::unique_ptr<EventListTableModel> model;
    std::unique_ptr<QSortFilterProxyModel> proxy;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

void EventListTableModelTest::initTestCase()
{
    fixtures::Given<qorb::common::AsyncTaskService>::instance = std::make_shared<qorb::common::AsyncTaskService>();
    fixtures::Given<client::core::IAuthContext>::instance = std::make_shared<FixedAuthContext>();
    auto settings = std::make_shared<FakeSettingsCache>();
    settings->values.insert(db::SettingsDataKey::DefaultCardDisplayFormat, 0);
    fixtures::Given<client::core::ISettingsCache>::instance = settings;
}

void EventListTableModelTest::cleanupTestCase()
{
    // cleanup() leaves the last service in place. Dropping it here ends it while the application
    // object still exists, not during static destruction.
    service.reset();
}

void EventListTableModelTest::init()
{
    // A new service starts with no requests, an open gate and no failure, so nothing carries over
    // from the test before.
    service = std::make_shared<FakeMonitorService>(fixtures::Given<qorb::common::AsyncTaskService>::instance);
    // Five headings give columns 0 to 4; cellsOutsideTheRowsAreEmpty relies on column 5 being the
    // first one outside.
    model = std::make_unique<EventListTableModel>(
        QStringList{"Description", "Date and time", "User", "Card number", "Location"}, nullptr,
        fixtures::Given<qorb::common::AsyncTaskService>::instance, service,
        fixtures::Given<client::core::IAuthContext>::instance, fixtures::Given<client::core::ISettingsCache>::instance);
    proxy = std::make_unique<QSortFilterProxyModel>();
    proxy->setSourceModel(model.get());
    proxy->sort(1);
    // Sits on the proxy, so it checks the model's signals after the proxy has mapped them, and it
    // reports a breach as a failure of the running test.
    tester =
        std::make_unique<QAbstractItemModelTester>(proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void EventListTableModelTest::cleanup()
{
    // Runs after failed tests too, where loads may still be held. A load takes a single permit, so
    // ten are more than enough to let it end.
    for (const auto& request : service->requests)
        request.gate->release(10);
    tester.reset();
    proxy.reset();
    model.reset();
}

void EventListTableModelTest::requestFollowsTheSettings_data()
{
    using Change = std::function<void(EventListTableModel&)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<Check>("check");
    QTest::newRow("first: ten newest, no dates")
        << Change([](EventListTableModel& m) { m.collectEvents(); }) << Check([](const auto& r) {
               // The pair has the same order as the arguments of setFilterLimit: 10 is the number
               // of rows, 0 the offset.
               QCOMPARE(r.filter.page, std::make_optional(qMakePair(10, 0)));
               QCOMPARE(r.filter.ordering,
                        (QList<Ordering>{Ordering::event_acuTimestamp_Descending, Ordering::event_number_Descending}));
               QVERIFY(!r.filter.from.isValid() && !r.filter.to.isValid());
           });
    QTest::newRow("none access group becomes -1") << Change([](EventListTableModel& m) {
        // The 0 entry is sent as -1 and also switches anyAccessGroup on, while 5 passes unchanged.
        // The next row shows that the flag stays off without a 0.
        m.setFilterAccessGroups({0, 5});
    }) << Check([](const auto& r) {
        QCOMPARE(r.filter.accessGroupIds, (QList<int>{-1, 5}));
        QVERIFY(r.anyAccessGroup);
    });
    QTest::newRow("a named access group only") << Change([](EventListTableModel& m) { m.setFilterAccessGroups({5}); })
                                               << Check([](const auto& r) { QVERIFY(!r.anyAccessGroup); });
    QTest::newRow("guest types") << Change([](EventListTableModel& m) {
        // Entries are translated one by one with duplicates kept: {0, 0, 3} becomes {-1, -1, 3}.
        m.setFilterGuestTypes({0, 0, 3});
    }) << Check([](const auto& r) {
        QCOMPARE(r.filter.guestTypeIds, (QList<int>{-1, -1, 3}));
    });
    QTest::newRow("location ascending") << Change([](EventListTableModel& m) {
        // One location column turns into two sort keys, reader name and then door name, both in
        // the direction asked for.
        m.setOrderingMode(EventListTableModel::OrderByLocation, Qt::AscendingOrder);
    }) << Check([](const auto& r) {
        QCOMPARE(r.filter.ordering,
                 (QList<Ordering>{Ordering::event_readerName_Ascending, Ordering::event_doorName_Ascending}));
    });
    QTest::newRow("card descending") << Change([](EventListTableModel& m) {
        m.setOrderingMode(EventListTableModel::OrderByCard, Qt::DescendingOrder);
    }) << Check([](const auto& r) {
        QCOMPARE(r.filter.ordering, (QList<Ordering>{Ordering::event_cardNumber_Descending}));
    });
    QTest::newRow("dates and page, collected once") << Change([](EventListTableModel& m) {
        // Holds requests back while several settings change; switching collection on again sends
        // one request that carries them all.
        m.enableCollect(false);
        m.enableFilterMinimumDate(true);
        m.setFilterMinimumDate(QDateTime(QDate(2026, 3, 1), QTime(8, 30, 45, 500)));
        m.setFilterLimit(25, 50);
        m.enableFilterAlertOnly(true);
        m.enableCollect(true);
    }) << Check([](const auto& r) {
        QCOMPARE(service->requests.size(), 1);
        // The seconds and milliseconds are cut off: 8:30:45.500 is sent as 8:30:00.
        QCOMPARE(r.filter.from, QDateTime(QDate(2026, 3, 1), QTime(8, 30)));
        QVERIFY(!r.filter.to.isValid());
        QCOMPARE(r.filter.page, std::make_optional(qMakePair(25, 50)));
        QCOMPARE(r.filter.alertsOnly, std::make_optional(true));
        // An untouched switch is sent as an empty optional, which differs from false.
        QCOMPARE(r.filter.withRecordingsOnly, std::optional<bool>());
    });
}

void EventListTableModelTest::requestFollowsTheSettings()
{
    // Spelled out because the alias Change is local to the data function; the type must match that
    // of the column.
    QFETCH(std::function<void(EventListTableModel&)>, change);
    QFETCH(Check, check);
    change(*model);
    // Guards last(), which must not be called on an empty list.
    QVERIFY(!service->requests.isEmpty());
    check(service->requests.last());
    waitIdle();
    QCOMPARE(model->rowCount(), 3);
}

void EventListTableModelTest::nothingLoadsBeforeTheFirstRequest()
{
    QCOMPARE(model->rowCount(), 0);
    // Runs the event loop for a moment, so a load that the constructor had merely queued would
    // show up as well.
    QTest::qWait(20);
    QVERIFY(service->requests.isEmpty());
    // Switching a date filter on waits for the date itself.
    model->enableFilterMinimumDate(true);
    QVERIFY(service->requests.isEmpty());
}

void EventListTableModelTest::filterChangedDuringALoadLoadsAgain()
{
    service->gated = true;
    ShownUsers shown(*model);
    model->setFilterUsers({1});
    QCOMPARE(service->requests.size(), 1);
    model->setFilterUsers({2});
    // The first load is cancelled; once it has ended the second one starts.
    QTRY_COMPARE(service->requests.size(), 2);
    QCOMPARE(service->requests[1].filter.userIds, QList<int>{2});
    QVERIFY(service->requests[0].task->isEnded());
    // The first gate stays closed. That load left its wait through the cancel request, so it had
    // no rows to deliver.
    service->requests[1].gate->release();
    waitIdle();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->getEventCount(), 20);
    QVERIFY(!shown.users.contains(1));
    QCOMPARE(shown.users, QSet<int>{2});
}

void EventListTableModelTest::resultOfAnOlderFilterIsNeverShown()
{
    service->gated = true;
    ShownUsers shown(*model);
    QSignalSpy counts(model.get(), &EventListTableModel::eventCountChanged);
    model->setFilterUsers({1});
    // A copy, because the list grows when the second request arrives and a reference into it could
    // then dangle.
    const auto first = service->requests[0];
    // The first load ends on its worker; its result waits in the queue while
    // the filter changes.
    first.gate->release();
    // Sleeps instead of using QTRY, since a running event loop would deliver the queued result
    // before the filter changes. Gives up after about one second.
    for (int i = 0; i < 500 && !first.task->isEnded(); ++i)
        QThread::msleep(2);
    QVERIFY(first.task->isFinished());
    model->setFilterUsers({2});
    // Here the event loop runs again and the outdated result of user 1 can arrive; the model has
    // to drop it and load for user 2.
    QTRY_COMPARE(service->requests.size(), 2);
    service->requests[1].gate->release();
    waitIdle();
    QCOMPARE(shown.users, QSet<int>{2});
    // A single count of 20 shows that the 10 belonging to user 1 wasn't announced either.
    QCOMPARE(counts.size(), 1);
    QCOMPARE(counts[0][0].toInt(), 20);
}

void EventListTableModelTest::failedLoadSaysSo()
{
    // A good load first, with 40 events, so that the fall to zero after the failure is a visible
    // change.
    model->setFilterUsers({4});
    waitIdle();
    QCOMPARE(model->getEventCount(), 40);

    service->fail = true;
    // The spies are made after the good load, so they count the signals of the failing one alone.
    QSignalSpy failures(model.get(), &EventListTableModel::loadFailed);
    QSignalSpy spinner(model.get(), &EventListTableModel::toggleSpinner);
    QSignalSpy counts(model.get(), &EventListTableModel::eventCountChanged);
    model->setFilterUsers({5});
    QTRY_COMPARE(failures.size(), 1);
    QVERIFY(failures[0][0].toString().contains("the database went away"));
    QCOMPARE(spinner.size(), 2);
    QCOMPARE(spinner[0][0].toBool(), true);
    QCOMPARE(spinner[1][0].toBool(), false);
    // A failed load doesn't leave the rows of user 4 standing under the new filter: the count
    // drops from 40 to 0, is told once, and the table is empty.
    QCOMPARE(model->getEventCount(), 0);
    QCOMPARE(counts.size(), 1);
    QCOMPARE(model->rowCount(), 0);
    waitIdle();

    // The next load runs as usual.
    service->fail = false;
    model->setFilterUsers({6});
    waitIdle();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->getEventCount(), 60);
}

void EventListTableModelTest::everyNewCountIsToldOnce_data()
{
    // The fake lists ten events per number of the user asked for, none for 0.
    QTest::addColumn<QList<int>>("users");
    QTest::addColumn<QList<int>>("told");
    QTest::newRow("none at the first load") << QList<int>{0} << QList<int>{0};
    QTest::newRow("none twice") << QList<int>{0, 0} << QList<int>{0};
    // The counts are 20, 20 and 0. The repeated 20 stays silent, so two signals are expected for
    // three settings.
    QTest::newRow("some, the same again, then none") << QList<int>{2, 2, 0} << QList<int>{20, 0};
}

// The pager shows a count of its own until the first is told.
void EventListTableModelTest::everyNewCountIsToldOnce()
{
    QFETCH(QList<int>, users);
    QFETCH(QList<int>, told);
    QSignalSpy counts(model.get(), &EventListTableModel::eventCountChanged);
    for (int user : users) {
        model->setFilterUsers({user});
        // Lets one load end before the next filter is set; otherwise the later one would cancel it
        // and its count would be lost.
        waitIdle();
    }
    QList<int> heard;
    for (const QList<QVariant>& signal : counts)
        heard << signal[0].toInt();
    QCOMPARE(heard, told);
}

void EventListTableModelTest::cellsOutsideTheRowsAreEmpty()
{
    model->setFilterUsers({7});
    waitIdle();
    QSignalSpy accessed(model.get(), &EventListTableModel::rowAccessed);
    // The fake leaves the event code of its rows unset, hence the 0 in the text. Reading this cell
    // also emits rowAccessed, which the next check counts.
    QCOMPARE(model->data(model->index(2, 0)).toString(), QStringLiteral("Undefined event: 0"));
    QCOMPARE(accessed.size(), 1);
    QStandardItemModel foreign(10, 10);
    // With three rows and five columns, row 3 and column 5 are the first ones outside. The last
    // index is valid, but in another model.
    const QList<QModelIndex> outside{QModelIndex(), model->index(3, 0), model->index(0, 5), foreign.index(5, 0)};
    for (const QModelIndex& index : outside) {
        for (int role : {int(Qt::DisplayRole), int(Qt::BackgroundRole), int(EventListTableModel::TableRole0x101)})
            QVERIFY(!model->data(index, role).isValid());
    }
    // Still the one signal from the valid cell: the reads outside the table didn't report a row as
    // accessed.
    QCOMPARE(accessed.size(), 1);
    // A missing row yields an event with id 0, which can't be mistaken for a real one because the
    // ids of user 7 start at 700.
    QCOMPARE(model->getEventData(model->index(5, 0)).eventId, 0);
    // A cell has no children, as the table is flat.
    QCOMPARE(model->rowCount(model->index(0, 0)), 0);
}

// Supplies main() with an application object, which the event loop waits above need. The moc
// output is included below because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(EventListTableModelTest)
#include "tst_EventListTableModel.moc"
