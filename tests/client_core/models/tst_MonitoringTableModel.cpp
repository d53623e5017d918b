/*
 * Exercises the monitoring table model by feeding it batches of made-up events and comparing the
 * event ids of its rows, top to bottom, with a written or computed list. live() builds the events
 * and idsOf() reads the rows back, directly or through a proxy. A test with a _data twin takes its
 * inputs from the rows that the twin sets up. The settings and auth fakes sit in static holders,
 * filled before the first test and emptied after the last, and each test builds its own model from
 * them, so no rows carry over.
 */
#include "../session/FakeSettingsCache.h"
#include "../session/FixedAuthContext.h"
#include "../widgets/TestServices.h"

#include "models/MonitoringTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

using namespace sarvik;
using client::MonitoringTableModel;
using Event = common::EventProjection;
using Events = QList<Event>;

// QTest hands column values over as QVariant, so a type used in addColumn and QFETCH must be known
// to the meta-type system.
Q_DECLARE_METATYPE(Events)

namespace {

// One fixed day for all events: their order then depends on the hh:mm given and not on when the
// test runs.
const QDate day(2026, 3, 2);

// An event at hh:mm of the test day, from a controller (none when -2).
Event live(int id, const QString& hhmm, int controller = 1, int idOnAcu = 0)
{
    Event e;
    e.eventId = id;
    e.eventCode = 1;
    e.description = QStringLiteral("Access granted");
    e.time = QDateTime(day, QTime::fromString(hhmm, QStringLiteral("hh:mm")));
    e.secondTime = e.time;
    if (controller != -2)
        e.controllerId = controller;
    e.idOnAcu = idOnAcu;
    return e;
}

// Reads the event ids in view order. The ids always come from the source model, since a proxy has
// no eventProjectionData; pass the same model twice to read it directly. The progress row shown
// while collecting appears as -1.
QList<int> idsOf(const QAbstractItemModel& model, const MonitoringTableModel& source)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row) {
        QModelIndex index = model.index(row, 0);
        if (auto* proxy = qobject_cast<const QSortFilterProxyModel*>(&model))
            index = proxy->mapToSource(index);
        ids << source.eventProjectionData(index).eventId;
    }
    return ids;
}

// A step of a change sequence: merge, replace, collect or finish collecting.
struct Step
{
    // Merge and Replace read events, Collect reads percent, and Finish reads neither.
    enum Kind { Merge, Replace, Collect, Finish } kind = Merge;
    Events events;
    int percent = 0;
};
using Steps = QList<Step>;

} // namespace

// Declared outside the anonymous namespace, because the macro specialises a Qt template that lives
// in the global namespace.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(QList<Events>)

class MonitoringTableModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mergeKeepsTheNewestWithoutDuplicates_data();
    void mergeKeepsTheNewestWithoutDuplicates();
    void proxyFollowsEveryChange_data();
    void proxyFollowsEveryChange();
    void shuffledBatchesKeepTheNewestOnce();
    void batchesAreLetGoWithTheirRows_data();
    void batchesAreLetGoWithTheirRows();
    void rowsStayAsMergedWhenTheCallerChangesItsList();
    void collectingRowComesAndGoes();
    void plateDataChangesOnlyAHeldRow();
    void idColumnIsSwitchedOnOnce();
    void cellsOutsideTheRowsAreEmpty();
};

void MonitoringTableModelTest::initTestCase()
{
    // No injector: the model formats with the services it is given.
    fixtures::Given<client::core::ISettingsCache>::instance = std::make_shared<FakeSettingsCache>();
    fixtures::Given<client::core::IAuthContext>::instance = std::make_shared<FixedAuthContext>();
}

// Drops the static references here, so that the fakes do not wait for static destruction after
// main.
void MonitoringTableModelTest::cleanupTestCase()
{
    fixtures::Given<client::core::ISettingsCache>::instance.reset();
    fixtures::Given<client::core::IAuthContext>::instance.reset();
}

// The expected lists count on the limit of 3 that the test gives its model. Rows run from newest
// to oldest, and -1 marks the progress row.
void MonitoringTableModelTest::mergeKeepsTheNewestWithoutDuplicates_data()
{
    QTest::addColumn<Events>("first");
    QTest::addColumn<Events>("second");
    QTest::addColumn<bool>("collecting");
    QTest::addColumn<QList<int>>("expected");

    const Events three{live(1, "10:00"), live(2, "10:01"), live(3, "10:02")};
    // Four events for three places: 10:03 goes on top and id 1, at 10:00, falls off the end.
    QTest::newRow("the oldest goes") << three << Events{live(4, "10:03")} << false << QList<int>{4, 3, 2};
    QTest::newRow("an older one is not let in") << three << Events{live(4, "09:59")} << false << QList<int>{3, 2, 1};
    // The progress row was stamped just after the newest event held then, 10:02, so the event at
    // 10:03 lands above it. Four rows remain with a limit of 3: the progress row takes no event's
    // place.
    QTest::newRow("while collecting one more") << three << Events{live(4, "10:03")} << true << QList<int>{4, -1, 3, 2};
    // Id 2 comes twice more with later times. Taking either would move it above id 3, so the
    // expected order shows that the copy held first wins.
    QTest::newRow("a held event stays as it was")
        << three << Events{live(2, "10:05"), live(2, "10:06")} << false << QList<int>{3, 2, 1};
    // Both events are at 10:00, so time cannot order them; within controller 7 the idOnAcu of 9
    // goes above 5.
    QTest::newRow("same controller, larger sequence first")
        << Events{live(1, "10:00", 7, 5)} << Events{live(2, "10:00", 7, 9)} << false << QList<int>{2, 1};
    // Controller -1 against 7: the times tie again and the sequence still decides, 9 above 5.
    QTest::newRow("unknown controller counts as the same")
        << Events{live(1, "10:00", 7, 5)} << Events{live(2, "10:00", -1, 9)} << false << QList<int>{2, 1};
    // The very first batch gets no exemption from the rules.
    QTest::newRow("first batch sorted, deduplicated and cut")
        << Events{live(1, "10:00"), live(2, "10:04"), live(2, "10:04"), live(3, "10:02"), live(4, "10:03")} << Events{}
        << false << QList<int>{2, 4, 3};
}

void MonitoringTableModelTest::mergeKeepsTheNewestWithoutDuplicates()
{
    QFETCH(Events, first);
    QFETCH(Events, second);
    QFETCH(bool, collecting);
    QFETCH(QList<int>, expected);

    MonitoringTableModel model({MonitoringTableModel::Description, MonitoringTableModel::DateTime}, 3,
                               fixtures::Given<client::core::ISettingsCache>::instance,
                               fixtures::Given<client::core::IAuthContext>::instance);
    // Merged before collecting starts, so that the progress row finds a newest event to take its
    // time from.
    model.refreshData(first);
    if (collecting)
        model.startCollectingEvents(40);
    model.refreshData(second);

    QCOMPARE(idsOf(model, model), expected);
    QCOMPARE(model.rowCount(), expected.size());
}

// These sequences run against a limit of 4, and the expected ids are the rows after the last step
// only; the test checks the steps between by comparing proxy and model.
void MonitoringTableModelTest::proxyFollowsEveryChange_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QList<int>>("expected");

    const auto merge = [](Events events) { return Step{Step::Merge, std::move(events)}; };
    // After two merges the rows are 7, 5, 3, 1 and the table is full. The third puts 6 (10:15) and
    // 4 (10:07) between them, which pushes out 3 and 1, while 2 (10:02) finds no place.
    QTest::newRow("batches interleave with held rows")
        << Steps{merge({live(1, "10:00"), live(5, "10:10")}), merge({live(3, "10:05"), live(7, "10:20")}),
                 merge({live(2, "10:02"), live(4, "10:07"), live(6, "10:15")})}
        << QList<int>{7, 6, 5, 4};
    // Id 2 arrives above the progress row, the second Collect updates that row where it stands,
    // and Finish takes it out from between 2 and 1.
    QTest::newRow("collecting around merges")
        << Steps{merge({live(1, "10:00")}), Step{Step::Collect, {}, 10}, merge({live(2, "10:05")}),
                 Step{Step::Collect, {}, 60}, Step{Step::Finish, {}, 0}}
        << QList<int>{2, 1};
    // The replacement drops id 1 and leaves 8 (10:01) above 9 (10:30) as given. Merging 10 (10:10)
    // then has to put the held rows in order too, which gives 9, 10, 8.
    QTest::newRow("replace keeps the given order, the next merge sorts")
        << Steps{merge({live(1, "10:00")}), Step{Step::Replace, {live(8, "10:01"), live(9, "10:30")}},
                 merge({live(10, "10:10")})}
        << QList<int>{9, 10, 8};
    // Four held events fill the limit, and 09:00 and 09:10 are older than the last of them, so the
    // merge changes nothing.
    QTest::newRow("everything is older than the limit keeps")
        << Steps{merge({live(1, "10:30"), live(2, "10:20"), live(3, "10:10"), live(4, "10:05")}),
                 merge({live(5, "09:00"), live(6, "09:10")})}
        << QList<int>{1, 2, 3, 4};
}

// A proxy in front must never hold a stale mapping: after every step it
// shows exactly the model's rows, and a persistent index still names the
// event it named before.
void MonitoringTableModelTest::proxyFollowsEveryChange()
{
    QFETCH(Steps, steps);
    QFETCH(QList<int>, expected);

    MonitoringTableModel model({MonitoringTableModel::Description, MonitoringTableModel::DateTime}, 4,
                               fixtures::Given<client::core::ISettingsCache>::instance,
                               fixtures::Given<client::core::IAuthContext>::instance);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // The proxy is never given a sort column either, so its rows follow the source order and can
    // be compared one to one with the model's.
    proxy.setDynamicSortFilter(false);
    // Both testers are attached while the model is still empty, so they watch the signals of each
    // step from the first insert on, and a broken begin/end pair or count fails the test.
    QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);

    for (const Step& step : steps) {
        // Taken afresh before each step, so a mapping that goes wrong shows at the step that
        // caused it.
        QList<QPersistentModelIndex> held;
        QList<int> heldIds;
        for (int row = 0; row < model.rowCount(); ++row) {
            held << QPersistentModelIndex(model.index(row, 1));
            heldIds << model.eventProjectionData(model.index(row, 0)).eventId;
        }
        switch (step.kind) {
        case Step::Merge:
            model.refreshData(step.events);
            break;
        case Step::Replace:
            model.refreshData(step.events, true);
            break;
        case Step::Collect:
            model.startCollectingEvents(step.percent);
            break;
        case Step::Finish:
            model.collectingEventsFinished();
            break;
        }
        QCOMPARE(idsOf(proxy, model), idsOf(model, model));
        for (int i = 0; i < held.size(); ++i) {
            // A row that was cut or replaced leaves an invalid index, which is fine. The progress
            // row is passed over because its id of -1 names no event.
            if (held.at(i).isValid() && heldIds.at(i) != -1)
                QCOMPARE(model.eventProjectionData(held.at(i)).eventId, heldIds.at(i));
        }
    }
    QCOMPARE(idsOf(model, model), expected);
}

// Ids in no order of time, repeats across and within batches, batches in
// and out of order: the rows are always the newest distinct events, as a
// plain sort of everything seen gives them, and the views hear every change.
void MonitoringTableModelTest::shuffledBatchesKeepTheNewestOnce()
{
    constexpr int limit = 7;
    MonitoringTableModel model({MonitoringTableModel::Description}, limit,
                               fixtures::Given<client::core::ISettingsCache>::instance,
                               fixtures::Given<client::core::IAuthContext>::instance);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A fixed seed gives the same batches on each run, so a failure can be repeated.
    QRandomGenerator random(20260504);
    // Each id has one minute of its own, so that no two events tie.
    QList<int> minuteOf;
    for (int minute = 0; minute < 200; ++minute)
        minuteOf << minute;
    std::shuffle(minuteOf.begin(), minuteOf.end(), random);
    // Turns the id's minute into a clock time: minute 199 becomes 03:19, so the 200 minutes stay
    // within one day and do not wrap.
    const auto eventOf = [&minuteOf](int id) {
        return live(id, QTime(0, 0).addSecs(60 * minuteOf.at(id)).toString(QStringLiteral("hh:mm")));
    };
    // QMap keeps its keys sorted, so values() lists the ids from oldest to newest. An id drawn
    // again writes the same pair once more and adds nothing.
    QMap<int, int> seen; // minute -> id
    for (int round = 0; round < 60; ++round) {
        Events batch;
        // The upper bound is exclusive: a batch has 1 to 8 events, so it can be larger than the
        // limit of 7.
        const int size = random.bounded(1, 9);
        for (int i = 0; i < size; ++i) {
            const int id = random.bounded(200);
            batch << eventOf(id);
            seen.insert(minuteOf.at(id), id);
        }
        // Rounds 0, 3, 6 and so on deliver their batch oldest first; the others keep the random
        // order, repeats included.
        if (round % 3 == 0)
            std::sort(batch.begin(), batch.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
        model.refreshData(batch);

        QList<int> newest = seen.values();
        std::reverse(newest.begin(), newest.end());
        // The list is computed from everything seen, though the model holds only seven events. The
        // two still agree when a dropped event comes back, because the seven newest only ever move
        // forward in time. In early rounds mid() returns fewer than seven.
        newest = newest.mid(0, limit);
        QCOMPARE(idsOf(model, model), newest);
    }
}

void MonitoringTableModelTest::batchesAreLetGoWithTheirRows_data()
{
    QTest::addColumn<QList<Events>>("batches");
    QTest::addColumn<bool>("lastReplaces");
    QTest::addColumn<QList<int>>("letGo");
    QTest::addColumn<QList<int>>("expected");

    // Each list made anew, so that only the model can share it.
    const auto minutes = [](int firstId, int count, int firstMinute = 600) {
        // Minute 600 is 10:00, so minutes(1, 2) gives id 1 at 10:00 and id 2 at 10:01.
        Events events;
        for (int i = 0; i < count; ++i)
            events << live(firstId + i, QTime(0, 0).addSecs(60 * (firstMinute + i)).toString(QStringLiteral("hh:mm")));
        return events;
    };
    // With a limit of 3 the rows end as 6, 5, 4. Batch 0 has no row left and must be free; batch 1
    // still supplies row 4, so it is not listed.
    QTest::newRow("a live stream, each batch with its last row")
        << QList<Events>{minutes(1, 2), minutes(3, 2, 602), minutes(5, 2, 604)} << false << QList<int>{0}
        << QList<int>{6, 5, 4};
    // The second batch repeats ids 1 to 3, adds no row, and so must not be kept.
    QTest::newRow("held events only") << QList<Events>{minutes(1, 3), minutes(1, 3)} << false << QList<int>{1}
                                      << QList<int>{3, 2, 1};
    // Batch 1 has twelve events, but only id 4 at 10:05 gets in; the other eleven start at 08:20.
    // Its one row must stay without the whole list being held.
    QTest::newRow("one row of a batch older than the rows kept")
        << QList<Events>{minutes(1, 3), minutes(4, 1, 605) + minutes(10, 11, 500)} << false << QList<int>{1}
        << QList<int>{4, 3, 2};
    // Three of twenty events are shown, and even so the list that supplied them must be let go.
    QTest::newRow("a first batch much larger than the limit")
        << QList<Events>{minutes(1, 20)} << false << QList<int>{0} << QList<int>{20, 19, 18};
    // Only the last batch, id 7 at 11:00, is sent as a replacement. Batches 0 and 1 both had rows
    // until then.
    QTest::newRow("a replace, every earlier batch")
        << QList<Events>{minutes(1, 3), minutes(4, 1, 603), minutes(7, 1, 660)} << true << QList<int>{0, 1}
        << QList<int>{7};
}

// Rows point into the batches they came in: a batch must not outlive its
// rows, nor a few rows keep a large batch. A list the model no longer holds
// is no longer shared.
void MonitoringTableModelTest::batchesAreLetGoWithTheirRows()
{
    QFETCH(QList<Events>, batches);
    QFETCH(bool, lastReplaces);
    QFETCH(QList<int>, letGo);
    QFETCH(QList<int>, expected);

    MonitoringTableModel model({MonitoringTableModel::Description}, 3,
                               fixtures::Given<client::core::ISettingsCache>::instance,
                               fixtures::Given<client::core::IAuthContext>::instance);
    for (int i = 0; i < batches.size(); ++i)
        model.refreshData(batches.at(i), lastReplaces && i == batches.size() - 1);

    QCOMPARE(idsOf(model, model), expected);
    // isDetached() is true when nobody else shares the list's data. The batches are read through
    // at(), which is const: a detach of the outer list would copy the inner lists, raise their
    // share counts and make this check fail for the wrong reason.
    for (const int batch : letGo)
        QVERIFY2(batches.at(batch).isDetached(), qPrintable(QStringLiteral("batch %1 is still held").arg(batch)));
    // Reads each row after its list may have gone, to show that the kept events are still whole.
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.data(model.index(row, 0)).toString(), QStringLiteral("Access granted"));
}

void MonitoringTableModelTest::rowsStayAsMergedWhenTheCallerChangesItsList()
{
    MonitoringTableModel model({MonitoringTableModel::Description, MonitoringTableModel::LicensePlate}, 3,
                               fixtures::Given<client::core::ISettingsCache>::instance,
                               fixtures::Given<client::core::IAuthContext>::instance);
    // Not const, because the caller's list is edited after the merge. The rows come out reversed:
    // id 2 is row 0 and id 1 is row 1.
    Events batch{live(1, "10:00"), live(2, "10:01")};
    model.refreshData(batch);
    // A change on the model's side comes first, then changes on the caller's side, so that both
    // could meet in shared data.
    model.setEventLicensePlateData(1, QStringLiteral("ABC123"), db::Truck_LPRChannelRole::Plate);
    batch[0].description = QStringLiteral("Changed");
    batch[1].description = QStringLiteral("Changed");
    batch[1].recognizedPlate = QStringLiteral("XYZ");
    batch.removeLast();

    QCOMPARE(idsOf(model, model), (QList<int>{2, 1}));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Access granted"));
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Access granted"));
    // The caller wrote "XYZ" into id 2 after the merge; row 0 must still have no plate.
    QCOMPARE(model.eventProjectionData(model.index(0, 0)).recognizedPlate, std::nullopt);
    QCOMPARE(model.eventProjectionData(model.index(1, 0)).recognizedPlate,
             std::optional<QString>(QStringLiteral("ABC123")));
}

void MonitoringTableModelTest::collectingRowComesAndGoes()
{
    MonitoringTableModel model({MonitoringTableModel::Description}, 5,
                               fixtures::Given<client::core::ISettingsCache>::instance,
                               fixtures::Given<client::core::IAuthContext>::instance);
    // The spies are set before the first merge, so the zero count below also shows that filling an
    // empty model neither resets it nor removes rows.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    // Finishing without collecting leaves everything alone.
    model.refreshData({live(1, "10:00")});
    model.collectingEventsFinished();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(reset.count() + removed.count(), 0);

    model.startCollectingEvents(25);
    QCOMPARE(model.rowCount(), 2);
    // A copy, kept so that its time can be compared after the update below.
    const Event progress = model.eventProjectionData(model.index(0, 0));
    QCOMPARE(progress.eventId, -1);
    QCOMPARE(progress.description, QStringLiteral("Collecting events (25%)"));
    // One millisecond after the newest event, 10:00:00.001, which puts the progress row directly
    // above it.
    QCOMPARE(progress.time, live(1, "10:00").time.addMSecs(1));
    QCOMPARE(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(231, 185, 38));

    // An update keeps the row's place and time.
    model.startCollectingEvents(75);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.eventProjectionData(model.index(0, 0)).description, QStringLiteral("Collecting events (75%)"));
    QCOMPARE(model.eventProjectionData(model.index(0, 0)).time, progress.time);

    model.collectingEventsFinished();
    QCOMPARE(idsOf(model, model), QList<int>{1});
}

void MonitoringTableModelTest::plateDataChangesOnlyAHeldRow()
{
    MonitoringTableModel model({MonitoringTableModel::Description, MonitoringTableModel::LicensePlate}, 5,
                               fixtures::Given<client::core::ISettingsCache>::instance,
                               fixtures::Given<client::core::IAuthContext>::instance);
    model.refreshData({live(1, "10:00"), live(2, "10:01")});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // No row has id 99, so nothing may be signalled.
    model.setEventLicensePlateData(99, QStringLiteral("ABC123"), db::Truck_LPRChannelRole::Plate);
    QCOMPARE(changed.count(), 0);

    model.setEventLicensePlateData(1, QStringLiteral("ABC123"), db::Truck_LPRChannelRole::Plate);
    // A second role on the same event: each call signals once, and the plate set before must
    // survive.
    model.setEventLicensePlateData(1, QStringLiteral("CONT9"), db::Truck_LPRChannelRole::Container2);
    QCOMPARE(changed.count(), 2);
    const Event held = model.eventProjectionData(model.index(1, 0));
    QCOMPARE(held.recognizedPlate, std::optional<QString>(QStringLiteral("ABC123")));
    QCOMPARE(held.recognizedContainer2, std::optional<QString>(QStringLiteral("CONT9")));
    QVERIFY(!held.recognizedContainer1);
    // Id 1 is the older event and sits in row 1. The signal spans that whole row, columns 0 to 1,
    // and not just the plate cell.
    QCOMPARE(changed.last().at(0).toModelIndex(), model.index(1, 0));
    QCOMPARE(changed.last().at(1).toModelIndex(), model.index(1, 1));
}

void MonitoringTableModelTest::idColumnIsSwitchedOnOnce()
{
    MonitoringTableModel model({MonitoringTableModel::Description}, 5,
                               fixtures::Given<client::core::ISettingsCache>::instance,
                               fixtures::Given<client::core::IAuthContext>::instance);
    model.refreshData({live(1, "10:00", 1, 42)});
    QCOMPARE(model.getColumnIndex(MonitoringTableModel::IdOnAcu), -1);

    model.showIdOnAcu();
    // The second call must not add another column, so the count below is 2 and not 3.
    model.showIdOnAcu();
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Id on ACU"));
    QCOMPARE(model.data(model.index(0, 1)).toInt(), 42);

    // A column list that names the id column already keeps it dark.
    MonitoringTableModel given({MonitoringTableModel::IdOnAcu}, 5,
                               fixtures::Given<client::core::ISettingsCache>::instance,
                               fixtures::Given<client::core::IAuthContext>::instance);
    given.refreshData({live(1, "10:00", 1, 42)});
    given.showIdOnAcu();
    // The call neither adds a second id column nor lights up the one that was given.
    QCOMPARE(given.columnCount(), 1);
    QVERIFY(!given.headerData(0, Qt::Horizontal).isValid());
    QVERIFY(!given.data(given.index(0, 0)).isValid());
}

void MonitoringTableModelTest::cellsOutsideTheRowsAreEmpty()
{
    MonitoringTableModel model({MonitoringTableModel::Description, MonitoringTableModel::DateTime}, 5,
                               fixtures::Given<client::core::ISettingsCache>::instance,
                               fixtures::Given<client::core::IAuthContext>::instance);
    model.refreshData({live(1, "10:00")});
    // Watches reads from here on: rowAccessed is expected for a cell that exists and not for one
    // outside the table.
    QSignalSpy accessed(&model, &MonitoringTableModel::rowAccessed);

    QVERIFY(!model.data(model.index(1, 0)).isValid());
    QVERIFY(!model.data(model.index(0, 2)).isValid());
    QCOMPARE(accessed.count(), 0);
    // Asking for a missing row yields an event with id 0, which differs from the -1 of the
    // progress row.
    QCOMPARE(model.eventProjectionData(model.index(3, 0)).eventId, 0);

    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Access granted"));
    QCOMPARE(accessed.count(), 1);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(MonitoringTableModelTest)
#include "tst_MonitoringTableModel.moc"
