// The monitoring page from the main window's menu, as the program wires it:
// cards held to a simulated controller's reader are stored as events and
// announced, and the page's dock lists them newest first, pauses, opens
// windows of its own and offers the row actions by their rules.

#include "HeldEventReads.h"
#include "MessageBoxAnswers.h"
#include "OtherWorkstation.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenFixture.h"
#include "ScreenPicture.h"

#include "ui/PageContainerWidget.h"
#include "helpers/ClientClock.h"
#include "text/ModalMessageBox.h"
#include "injection/InjectorHelper.h"
#include "local/facades/MonitorAnnouncements.h"
#include "models/MonitoringTableModel.h"
#include "monitor/MonitoringPageVexa.h"
#include "monitor/MonitoringWidgetVexa.h"
#include "session/IAuthContext.h"
#include "ui/UIFactory.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/EventCollector.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IControllerDatasheet.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/common/ui/IMonitoringWidget.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/MonitorProfile.h"
#include "sarvik/db/MonitorProfileAdminRelation.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManager.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

using namespace sarvik;
using client::ModalMessageBox;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Upper bound in milliseconds for the waits below. A polled wait ends as soon as its condition
// holds, so the long limit costs time only where something never comes.
constexpr int Patience = 20000;
const QString Serial = QStringLiteral("S-MON-1");
const QString ControllerName = QStringLiteral("Front gate");
const QString Watcher = QStringLiteral("watcher");
const QString Outsider = QStringLiteral("outsider");
const QString MonitorMenu = QStringLiteral("Monitor");
const QString MonitoringItem = QStringLiteral("Monitoring");

QString key(const common::Privilege& privilege)
{
    return privilege.getKey();
}

// The key is derived from the page's interface type, so the fixture's privileges and the watcher's
// name the same page without a spelled-out string.
QString monitoringKey()
{
    return key(common::Privilege::of<common::IMonitoringPageVexa>());
}

backend::DeviceSimulator& simulator()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

// The open windows of their own that hold a monitoring dock.
QList<QWidget*> externalWindows()
{
    // Visibility is part of the test, so a window that was closed but not yet deleted is left out.
    // The list is a copy: callers may close windows while they go through it.
    QList<QWidget*> windows;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<client::PageContainerWidget*>(top) && top->isVisible()
            && top->findChild<client::MonitoringWidgetVexa*>())
            windows << top;
    return windows;
}

// A window refuses to close while its tasks run: asked again until it does.
void closeWindow(QWidget* top)
{
    // Closing may delete the window, so each attempt goes through a guarded pointer: a window
    // already gone counts as closed. The macro evaluates the expression again on each poll, which
    // is what repeats the close request.
    QPointer<QWidget> window(top);
    QTRY_VERIFY_WITH_TIMEOUT(!window || window->close(), Patience);
}

// What the dock hears of stored events and of the collections' progress,
// and whether the window's loop turned since it heard the last of its kind:
// a slice a turn, none larger than a turn of the window takes, whatever the
// facade's own bound.
class SliceWatch
{
public:
    // The test's own limit, kept apart from the facade's. The import test derives its size from
    // it: 3 * 50 = 150 events cannot pass in fewer than three slices.
    static constexpr int MostIdsATurn = 50;

    // The signal handlers only write findings here. A QVERIFY inside a handler would return from
    // the handler alone, so the checks wait for verify().
    struct Heard
    {
        QList<int> ids;
        int slices = 0;
        int progress = 0;
        QStringList faults;
        // Both flags start true because the first slice and the first progress have no earlier one
        // whose turn they could share.
        bool turnedSinceSlice = true;
        bool turnedSinceProgress = true;
    };

    // Hearing starts with construction, so a test makes its watch before it sets off the events it
    // wants counted. The handlers hold the shared record by value and run with the listener as
    // their context, so they end with the watch.
    SliceWatch()
    {
        auto* meta = ProgramHarness::facade<common::IMonitorAPIService>()->getMeta();
        using Meta = common::details::IMonitorAPIServiceMeta;
        // A queued call runs only once control is back in the event loop, so the flag comes back
        // up exactly when the loop has turned. If a second slice arrives before that, it still
        // finds the flag down. The pointer to member lets slices and progress share this helper
        // with a flag each.
        const auto noteTurn = [listener = &_listener, heard = heard](bool Heard::*turned) {
            QMetaObject::invokeMethod(
                listener, [heard, turned] { (*heard).*turned = true; }, Qt::QueuedConnection);
        };
        QObject::connect(meta, &Meta::eventsReceived, &_listener, [heard = heard, noteTurn](const QList<int>& ids) {
            // Reads the flag and lowers it in one step. With slice 1 the flag goes from true to
            // false; if slice 2 comes with no turn between, the exchange returns false and the
            // fault is noted as slice 2, the counter not yet being raised.
            if (!std::exchange(heard->turnedSinceSlice, false))
                heard->faults << QStringLiteral("slice %1 came in the turn of the one before").arg(heard->slices + 1);
            // Exactly 50 ids are still allowed; 51 are a fault.
            if (ids.size() > MostIdsATurn)
                heard->faults << QStringLiteral("slice %1 held %2 ids").arg(heard->slices + 1).arg(ids.size());
            ++heard->slices;
            heard->ids << ids;
            noteTurn(&Heard::turnedSinceSlice);
        });
        // Progress has a flag of its own, so a slice and a progress report may share a turn, but
        // two progress reports may not.
        QObject::connect(meta, &Meta::collectingEventsChanged, &_listener, [heard = heard, noteTurn] {
            if (!std::exchange(heard->turnedSinceProgress, false))
                heard->faults
                    << QStringLiteral("progress %1 came in the turn of the one before").arg(heard->progress + 1);
            ++heard->progress;
            noteTurn(&Heard::turnedSinceProgress);
        });
    }

    // Once the ids of that many events were heard: each slice in a turn of its own, in the order stored.
    void verify(int events) const
    {
        // Comparing the list with an empty one, rather than testing for emptiness, makes a failure
        // print the noted faults.
        QCOMPARE(heard->faults, QStringList());
        // Enough slices must have come to carry the events at the allowed size: for 150 events two
        // slices give 2 * 50 = 100 and fail, three give 150 and pass.
        QVERIFY2(heard->slices * MostIdsATurn >= events, qPrintable(QString::number(heard->slices)));
        // Looks for a neighbouring pair whose left id is not smaller than the right one. 5, 7, 6
        // fails for its order and 5, 6, 6 for its repetition, so ids must rise strictly, which
        // also rules out an event announced twice.
        QVERIFY(std::adjacent_find(heard->ids.cbegin(), heard->ids.cend(), std::greater_equal<int>())
                == heard->ids.cend());
    }

    // Only the pointer is const; the handlers go on writing to the record while tests read it
    // through a const watch.
    const std::shared_ptr<Heard> heard = std::make_shared<Heard>();

private:
    // Declared after the record and so destroyed before it. Its end cuts the connections and drops
    // queued calls still addressed to it.
    QObject _listener;
};

} // namespace

// Qt Test runs the private slots in the order declared, with init() and cleanup() around each test
// and each data row. The program, its store and the clock live for the whole run, so events stored
// by one test are still there for the next. Tests therefore use card numbers of their own and
// compare counts with one taken beforehand, or look at the top rows only.
class tst_MonitoringPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void theMenuOpensThePageWithItsListOnlyDock();
    void presentedCardsAreListedNewestFirstUpToTheLimit();
    void aCardPresentedWhileTheListLoadsIsListed();
    void pauseHoldsTheListUntilResumed();
    void aCollectionReachesTheDockASliceATurn();
    void anotherWorkstationsLongCommitReachesTheDockASliceATurn();
    void aFourthWindowIsRefused();
    void withoutTheMonitoringPrivilegeThereIsNoItem();
    void anUnregisteredTargetIsDisabledWithItsReason();
    void filtersWorkOnlyOnAnEmbeddedDock_data();
    void filtersWorkOnlyOnAnEmbeddedDock();
    void theLocationResetIsTheServersToAllow_data();
    void theLocationResetIsTheServersToAllow();
    void aProfileDockKnowsItsNameAndOwner_data();
    void aProfileDockKnowsItsNameAndOwner();

private:
    // A monitor profile of that name, owned by the operator (none: nobody's).
    int storeProfile(const QString& name, const QString& owner);
    // Null when the page did not open or its dock is not built yet, so callers verify the result
    // before using it.
    client::MonitoringWidgetVexa* openDock(const QString& operatorName);
    // The dock of the page shown, once built.
    client::MonitoringWidgetVexa* shownDock();
    // Cards held to the controller's reader one second apart, each event stored and announced.
    void present(quint64 first, int count);
    // Counts the events in the store from the whole run, not just the current test's; useful only
    // as a difference.
    int storedEvents();
    static QStringList rowCards(client::MonitoringWidgetVexa& dock);

    // Declared before the program, which is built on it, and so destroyed after it.
    fixtures::ScreenFixture screens{{{monitoringKey(), int(Level::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    // One clock serves the backend and the client alike, so event times and what the client takes
    // for now move together, and only when a test advances them.
    std::shared_ptr<backend::ManualClock> clock = std::make_shared<backend::ManualClock>();
    fixtures::MessageBoxAnswers boxes;
};

void tst_MonitoringPage::initTestCase()
{
    // Both sides get the manual clock before the program starts, so nothing started below begins
    // on the real time.
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    // The source holds its own share of the clock rather than a pointer to this object.
    client::ClientClock::setSource([clock = clock] { return clock->now(); });
    program.start();
    // The operators and the controller below need a running store.
    if (!screens.isStarted())
        return;
    // Two operators who differ in a single privilege: the watcher may read the monitoring page,
    // the outsider has nothing. Differences between them in the menu test can only come from that.
    screens.addOperator(Watcher, {{monitoringKey(), int(Level::ReadAccess)}});
    screens.addOperator(Outsider, {});
    auto acu = std::static_pointer_cast<db::ACU>(screens.store().create(db::EntityType::ACU));
    acu->setSerial(Serial);
    acu->setName(ControllerName);
    auto set = std::make_shared<common::DataSet>();
    // The key made of the tag and the type name marks the entity as newly created, which is how
    // the store is told to insert it.
    set->addEntities({acu}, common::DataSet::createdTag + acu->getTypeName());
    screens.store().persistDataSet(set);
    // The simulated device carries the serial of the stored controller, and that serial is what
    // joins the two: cards are presented by serial, while the dock shows the stored name.
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = Serial;
    simulator().addController(device);
}

void tst_MonitoringPage::cleanupTestCase()
{
    // The program stops before the clocks are taken away, so nothing of it runs on after its time
    // source has changed.
    program.stop();
    client::ClientClock::setSource({});
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void tst_MonitoringPage::init()
{
    // The recorded questions would otherwise pile up over the tests, and the window test counts
    // them exactly.
    boxes.asked.clear();
}

void tst_MonitoringPage::cleanup()
{
    program.closeMainWindow();
    // Tests install a runner that refers to a list on their own stack. It is removed after each
    // test, before another menu could write into a list that is gone.
    client::AdditionalToolButton::setMenuRunner({});
}

client::MonitoringWidgetVexa* tst_MonitoringPage::openDock(const QString& operatorName)
{
    return program.openLoadedPage<client::MonitoringPageVexa>(operatorName, MonitorMenu, MonitoringItem) ? shownDock()
                                                                                                         : nullptr;
}

client::MonitoringWidgetVexa* tst_MonitoringPage::shownDock()
{
    // Needs an open main window. Until the page is initialized and its table exists the answer is
    // null rather than a failure, so the function can also be polled while the page loads.
    auto* page = dynamic_cast<client::MonitoringPageVexa*>(program.mainWindow()->currentPage().get());
    if (!page || !page->isInitialized())
        return nullptr;
    auto* dock = dynamic_cast<client::MonitoringWidgetVexa*>(page->dock());
    // The page builds itself once its dock has.
    if (!dock || !dock->findChild<QTableView*>(QStringLiteral("monitoringTableView")))
        return nullptr;
    return dock;
}

void tst_MonitoringPage::present(quint64 first, int count)
{
    for (int i = 0; i < count; ++i) {
        // The clock moves before each card, so no two events share a time and newest first has one
        // right answer. present(1000, 3) gives cards 1000, 1001 and 1002, a second apart, with
        // 1002 the newest.
        clock->advance(1000);
        // A card that is not taken fails the test but returns from this helper only; the caller's
        // next lines still run.
        QVERIFY(simulator().presentCard(Serial, 1, first + quint64(i)));
    }
}

int tst_MonitoringPage::storedEvents()
{
    return screens.stored<db::Event>().size();
}

QStringList tst_MonitoringPage::rowCards(client::MonitoringWidgetVexa& dock)
{
    QStringList cards;
    // Top row first. An event without a card gives an empty string instead of being skipped, so
    // positions in the list stay equal to table rows.
    auto* model = dock.tableModel();
    for (int row = 0; row < model->rowCount(); ++row)
        cards << model->eventProjectionData(model->index(row, 0)).cardNumber.value_or(QString());
    return cards;
}

void tst_MonitoringPage::theMenuOpensThePageWithItsListOnlyDock()
{
    auto* dock = openDock(fixtures::Warden);
    QVERIFY(dock);
    auto* page = dynamic_cast<client::MonitoringPageVexa*>(program.mainWindow()->currentPage().get());
    QVERIFY(page);
    SCREEN_CHILD(QFrame, frame, page, "bgFrame");
    QVERIFY(frame->isAncestorOf(dock));
    QCOMPARE(dock->getDisplayedLayout(), 3);
    // A widget that does not exist counts as not shown, so the negative checks accept both a
    // hidden and an absent one. Visibility is asked relative to the dock, whatever the state of
    // the windows around it.
    const auto shown = [dock](const char* name) {
        auto* widget = dock->findChild<QWidget*>(QLatin1String(name));
        return widget && widget->isVisibleTo(dock);
    };
    QVERIFY(!shown("layoutSelectorWidget"));
    QVERIFY(!shown("pinButton"));
    QVERIFY(!shown("pinButton2"));
    QVERIFY(!shown("detailsPane"));
    QVERIFY(shown("openInWindowButton2"));
    QVERIFY(shown("monitoringTableView"));
    SCREEN_CHILD(QTableView, table, dock, "monitoringTableView");
    QStringList headers;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        headers << table->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({"Description", "Date and time", "User", "Card", "Location"}));

    // The additional operations: two links, no cameras.
    QStringList links;
    // Stands in for the popup, which would otherwise wait for a user. It notes the entries and
    // returns null, as when nothing is chosen, so no operation is set off.
    client::AdditionalToolButton::setMenuRunner([&links](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* action : menu.actions())
            links << action->text();
        return nullptr;
    });
    auto* more = dock->findChild<client::AdditionalToolButton*>();
    QVERIFY(more);
    QTest::mouseClick(more, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!links.isEmpty(), Patience);
    QCOMPARE(links, QStringList({"Reset location", "Show door on map"}));

    present(7000, 3);
    // An exact row count holds only because this test is declared first: events of an earlier test
    // would be listed too.
    QTRY_COMPARE_WITH_TIMEOUT(dock->tableModel()->rowCount(), 3, Patience);
    program.mainWindow()->widget()->resize(1200, 720);
    // Gives the resized window time to lay out and paint before the picture is taken.
    QTest::qWait(50);
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("monitoring"));
}

void tst_MonitoringPage::presentedCardsAreListedNewestFirstUpToTheLimit()
{
    auto* dock = openDock(fixtures::Warden);
    QVERIFY(dock);
    // Counted before the cards are presented, so the later check shows one stored event for each
    // card whatever earlier tests left behind.
    const int before = storedEvents();
    present(1000, 3);
    // Only the top three rows are compared, as older events may follow. While the list is shorter,
    // mid() gives what there is and the poll goes on.
    QTRY_VERIFY_WITH_TIMEOUT(rowCards(*dock).mid(0, 3) == QStringList({"1002", "1001", "1000"}), Patience);
    QCOMPARE(storedEvents(), before + 3);

    // 105 more: the newest hundred stay, newest first. Their announcements are read in turns, a later card's
    // sometimes before an earlier one's: the list is whole once the last turn is in.
    present(2000, 105);
    QStringList newest;
    // Cards 2000 to 2104 were presented. The last hundred are 2104 down to 2005, so 2000 to 2004
    // must have dropped out together with everything older.
    for (int card = 2104; card >= 2005; --card)
        newest << QString::number(card);
    QTRY_COMPARE_WITH_TIMEOUT(rowCards(*dock), newest, Patience);
}

// A card presented while the page reads the newest events, after that read, is listed: the list hears of what is
// stored meanwhile.
void tst_MonitoringPage::aCardPresentedWhileTheListLoadsIsListed()
{
    HeldEventReads reads;
    // The hold is set before the window opens, so that the page's first read is caught. The page
    // is then opened step by step instead of through openDock(), which gives a dock only for a
    // page already initialized.
    reads.hold();
    QVERIFY(program.openMainWindow(fixtures::Warden));
    QVERIFY(program.openMenu(MonitorMenu, MonitoringItem));
    // The card must not be presented before the page's read is waiting, or the read could contain
    // it and the test would show nothing.
    QTRY_COMPARE_WITH_TIMEOUT(reads.waiting(), 1, Patience);
    // In place before the card is presented, so its announcement cannot be missed.
    QSignalSpy announced(ProgramHarness::facade<common::IMonitorAPIService>()->getMeta(),
                         &common::details::IMonitorAPIServiceMeta::eventsReceived);
    present(5000, 1);
    // The read is released only after the announcement was heard. That fixes the order under test:
    // the event is announced while the list still has no rows to put it into.
    QTRY_VERIFY_WITH_TIMEOUT(!announced.isEmpty(), Patience);
    reads.release();
    client::MonitoringWidgetVexa* dock = nullptr;
    // The dock is fetched anew on each poll, since it stays null until the released read has let
    // the page finish.
    QTRY_VERIFY_WITH_TIMEOUT((dock = shownDock()), Patience);
    // value(0) gives an empty string for an empty list, so polling goes on instead of running past
    // the end.
    QTRY_COMPARE_WITH_TIMEOUT(rowCards(*dock).value(0), QStringLiteral("5000"), Patience);
}

void tst_MonitoringPage::pauseHoldsTheListUntilResumed()
{
    auto* dock = openDock(fixtures::Warden);
    QVERIFY(dock);
    present(3000, 1);
    QTRY_COMPARE_WITH_TIMEOUT(rowCards(*dock).value(0), QStringLiteral("3000"), Patience);
    SCREEN_CHILD(QPushButton, pause, dock, "pauseButton");
    SCREEN_CHILD(QLabel, paused, dock, "pausedLabel");
    QVERIFY(paused->isHidden());
    QTest::mouseClick(pause, Qt::LeftButton);
    QVERIFY(pause->isChecked());
    QVERIFY(paused->isVisibleTo(dock));
    QCOMPARE(pause->toolTip(), QStringLiteral("Resume"));

    const int before = storedEvents();
    present(3100, 2);
    // Pausing holds the list, not the storing: both events must reach the store while the dock is
    // paused. Only after that does an unchanged list mean anything.
    QTRY_COMPARE_WITH_TIMEOUT(storedEvents(), before + 2, Patience);
    // Time for announced events to arrive, were the list not held.
    QTest::qWait(500);
    QCOMPARE(rowCards(*dock).value(0), QStringLiteral("3000"));

    QTest::mouseClick(pause, Qt::LeftButton);
    QVERIFY(paused->isHidden());
    QCOMPARE(pause->toolTip(), QStringLiteral("Pause"));
    // Resuming brings in both cards missed during the pause, in order above the one already
    // listed, so the pause loses nothing.
    QTRY_VERIFY_WITH_TIMEOUT(rowCards(*dock).mid(0, 3) == QStringList({"3101", "3100", "3000"}), Patience);
}

// A silent controller keeps three batches of cards; once it answers, they are
// stored while the window does not turn, as a busy window after a long outage
// does not. They reach the dock a slice a turn of the window's loop, each of a
// bounded size, in the order stored, and so does the collection's progress;
// the dock lists the newest of them once each, newest first.
void tst_MonitoringPage::aCollectionReachesTheDockASliceATurn()
{
    constexpr int Cards = 3 * backend::EventCollector::BatchSize;
    auto* dock = openDock(fixtures::Warden);
    QVERIFY(dock);
    // Cut off before the first card, so that the whole run of cards is kept by the device and
    // comes over as a collection later.
    simulator().setReachable(Serial, false);
    present(6000, Cards);

    // Made after the cards were presented and before the controller answers, so it hears this
    // collection from its first slice.
    const SliceWatch watch;
    simulator().setReachable(Serial, true);
    clock->advance(1); // it tells on the clock that it keeps events
    QVERIFY(client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->deviceWriter()->flush(Patience));

    QTRY_COMPARE_WITH_TIMEOUT(watch.heard->ids.size(), Cards, Patience);
    watch.verify(Cards);
    QStringList newest;
    // The list shows a hundred rows. Three batches must come to at least that many, or the loop
    // would ask for cards below 6000 that were not presented here.
    for (int card = 6000 + Cards - 1; card >= 6000 + Cards - 100; --card)
        newest << QString::number(card);
    QTRY_COMPARE_WITH_TIMEOUT(rowCards(*dock), newest, Patience);
}

// Another workstation stores many events in one commit, as a long outage's
// import: this one's feed hears them at once, and they reach the dock a
// slice a turn of the window's loop, each of a bounded size, in the order
// stored.
void tst_MonitoringPage::anotherWorkstationsLongCommitReachesTheDockASliceATurn()
{
    // Three full slices, 150 events. A single announcement of the whole commit would break both
    // the size limit and the slice count.
    constexpr int Events = 3 * SliceWatch::MostIdsATurn;
    auto* dock = openDock(fixtures::Warden);
    QVERIFY(dock);
    // Listens before the commit is made, as the feed may hear of it at any moment afterwards.
    const SliceWatch watch;
    OtherWorkstation other(screens);
    auto events = std::make_shared<common::DataSet>();
    for (int i = 0; i < Events; ++i) {
        auto event = std::static_pointer_cast<db::Event>(other.store().create(db::EntityType::Event));
        // Times run from 150 seconds before now for the first event to one second before now for
        // the last: rising in the order added, and none in the future.
        event->setTime(clock->now().addSecs(i - Events));
        // The events are gathered in one data set and persisted by a single call, which is what
        // makes them one commit.
        events->addEntities({event}, common::DataSet::createdTag + db::Event::typeName);
    }
    other.store().persistDataSet(events);
    QTRY_COMPARE_WITH_TIMEOUT(watch.heard->ids.size(), Events, Patience);
    watch.verify(Events);
}

void tst_MonitoringPage::aFourthWindowIsRefused()
{
    auto* dock = openDock(fixtures::Warden);
    QVERIFY(dock);
    SCREEN_CHILD(QPushButton, open, dock, "openInWindowButton2");
    for (int opened = 1; opened <= 3; ++opened) {
        QTest::mouseClick(open, Qt::LeftButton);
        // Each window must be counted before the next click, so that the fourth click surely meets
        // three open ones.
        QTRY_COMPARE_WITH_TIMEOUT(client::UIFactory::getExternalWindowCount<common::IMonitoringWidget>(), opened,
                                  Patience);
    }
    QVERIFY(boxes.asked.isEmpty());
    QTest::mouseClick(open, Qt::LeftButton);
    // Checked straight after the click without polling: the refusal is part of handling the click
    // itself.
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Warning"));
    QCOMPARE(boxes.asked.first().text, QStringLiteral("Only 3 external monitoring windows are supported."));
    QCOMPARE(client::UIFactory::getExternalWindowCount<common::IMonitoringWidget>(), 3);

    // A window's own dock offers no further window; closing one frees a place.
    QList<client::MonitoringWidgetVexa*> windows;
    for (QWidget* top : externalWindows())
        windows << top->findChild<client::MonitoringWidgetVexa*>();
    QCOMPARE(windows.size(), 3);
    QPushButton* inWindow = nullptr;
    // The window is counted before its dock is fully built, so its button is waited for before its
    // visibility is judged.
    QTRY_VERIFY_WITH_TIMEOUT(
        (inWindow = windows.first()->findChild<QPushButton*>(QStringLiteral("openInWindowButton2"))), Patience);
    QVERIFY(!inWindow->isVisibleTo(windows.first()));
    closeWindow(windows.first()->window());
    // The place is free only once the count has dropped; a click before that would be refused like
    // the fourth.
    QTRY_COMPARE_WITH_TIMEOUT(client::UIFactory::getExternalWindowCount<common::IMonitoringWidget>(), 2, Patience);
    QTest::mouseClick(open, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(client::UIFactory::getExternalWindowCount<common::IMonitoringWidget>(), 3, Patience);
    // Still the one warning from before, so reopening after a close was accepted without a
    // question.
    QCOMPARE(boxes.asked.size(), 1);
    for (QWidget* top : externalWindows())
        closeWindow(top);
    // The count belongs to the factory, not to the page, so the windows are closed here and none
    // is carried into later tests.
    QTRY_COMPARE_WITH_TIMEOUT(client::UIFactory::getExternalWindowCount<common::IMonitoringWidget>(), 0, Patience);
}

void tst_MonitoringPage::withoutTheMonitoringPrivilegeThereIsNoItem()
{
    const auto items = [this](const QString& operatorName) {
        // -1 keeps a window that did not open apart from a menu without the item. Otherwise the
        // outsider's expected 0 would also be met by a failed login.
        if (!program.openMainWindow(operatorName))
            return -1;
        QWidget* frame = program.mainWindow()->widget();
        // The side menu's items shown, of that text (any when none).
        const auto shownItems = [frame](const QString& text) {
            int found = 0;
            // Each matching button adds one, so an item shown twice would give 2 and fail the
            // watcher's check.
            for (QPushButton* button : frame->findChildren<QPushButton*>())
                found += button->property("side-menu").toString() == QLatin1String("item")
                    && (text.isEmpty() || button->text() == text) && button->isVisibleTo(frame);
            return found;
        };
        // An operator without the privilege may have no enabled main menu entry at all. Then
        // nothing is clicked, the wait is skipped and the count below is taken as it stands.
        for (QPushButton* button : frame->findChildren<QPushButton*>())
            if (button->property("main-menu").toString() == QLatin1String("item") && button->text() == MonitorMenu
                && button->isEnabled()) {
                QTest::mouseClick(button, Qt::LeftButton);
                // No side menu shows before the main menu's is opened.
                (void)QTest::qWaitFor([&] { return shownItems(QString()) > 0; }, Patience);
                break;
            }
        // Counted before the window closes, as the buttons belong to it. Closing it here lets the
        // next operator open one of his own.
        const int found = shownItems(MonitoringItem);
        program.closeMainWindow();
        return found;
    };
    QCOMPARE(items(Watcher), 1);
    QCOMPARE(items(Outsider), 0);
}

void tst_MonitoringPage::anUnregisteredTargetIsDisabledWithItsReason()
{
    auto* dock = openDock(fixtures::Warden);
    QVERIFY(dock);
    present(4000, 1);
    QTRY_COMPARE_WITH_TIMEOUT(rowCards(*dock).value(0), QStringLiteral("4000"), Patience);
    auto* bar = dock->findChild<client::SmartToolBar*>();
    QVERIFY(bar);
    QToolButton* controller = bar->getToolButton(64);
    QVERIFY(controller);
    QVERIFY(!controller->isEnabled());
    QCOMPARE(controller->toolTip(), QStringLiteral("No controllers selected"));

    // Without its row the controller datasheet is refused with the reason; with it, offered.
    auto& rows = client::UIFactory::dockableWidgetBindings;
    // The bindings are static and shared by the whole process. The row is copied before it is
    // erased, so that the same one can be put back below.
    const auto row = rows.at(typeid(common::IControllerDatasheet));
    rows.erase(typeid(common::IControllerDatasheet));
    SCREEN_CHILD(QTableView, table, dock, "monitoringTableView");
    table->selectRow(0);
    // The controller comes from the selected event, with the name stored in initTestCase() and not
    // its serial.
    QCOMPARE(dock->getUniqueSelectedAcuIdsAndNames().size(), std::size_t(1));
    QCOMPARE(dock->getUniqueSelectedAcuIdsAndNames().begin()->second, ControllerName);
    QVERIFY(!controller->isEnabled());
    // The reason has changed from a missing selection to a missing datasheet: the selection is
    // judged first, and only then whether the target can be opened.
    QCOMPARE(controller->toolTip(), QStringLiteral("The controller datasheet is not available yet"));
    rows[typeid(common::IControllerDatasheet)] = row;
    // The button is judged when the selection changes. Selecting a row already selected changes
    // nothing, so the selection is cleared first.
    table->clearSelection();
    table->selectRow(0);
    QTRY_VERIFY(controller->isEnabled());
    // The row names no door: the door datasheet is refused for that first.
    QToolButton* door = bar->getToolButton(63);
    QVERIFY(door);
    QCOMPARE(door->toolTip(), QStringLiteral("No doors selected"));
}

void tst_MonitoringPage::filtersWorkOnlyOnAnEmbeddedDock_data()
{
    // The operation is the key into the test's map and must match one there. The texts are
    // compared letter for letter, spelling included, and the last two rows expect the same one.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("text");
    QTest::newRow("doors") << "doors"
                           << "FilterDoorIds are working only on embeded AbstractMonitoringWidget!";
    QTest::newRow("controllers") << "controllers"
                                 << "FilterAcuIds are working only on embeded AbstractMonitoringWidget!";
    QTest::newRow("set doors") << "setDoors"
                               << "FilterDoorIds and FilterAcuIds are working only on embeded "
                                  "AbstractMonitoringWidget!";
    QTest::newRow("users") << "setUsers"
                           << "filterUserIds are working only on embeded AbstractMonitoringWidget!";
    QTest::newRow("codes") << "setCodes"
                           << "filterEventIds are working only on embeded AbstractMonitoringWidget!";
    QTest::newRow("from") << "setFrom"
                          << "filterEventIds are working only on embeded AbstractMonitoringWidget!";
}

void tst_MonitoringPage::filtersWorkOnlyOnAnEmbeddedDock()
{
    QFETCH(QString, operation);
    QFETCH(QString, text);
    auto* dock = openDock(fixtures::Warden);
    QVERIFY(dock);
    // A name missing from this map would give an empty function. Calling that throws
    // std::bad_function_call, which is no std::runtime_error and would pass the handler below.
    const QMap<QString, std::function<void()>> operations{
        {"doors", [dock] { dock->getFilterDoorIds(); }},
        {"controllers", [dock] { dock->getFilterAcuIds(); }},
        {"setDoors", [dock] { dock->setFilterDoorAndAcuIds({1}, {1}); }},
        {"setUsers", [dock] { dock->setFilterUserIds({1}); }},
        {"setCodes", [dock] { dock->setFilterEventCodes({1}); }},
        {"setFrom", [dock] { dock->setFromDateTime(QDateTime::currentDateTimeUtc()); }},
    };
    // Stays empty when nothing is thrown, so an operation that is quietly accepted fails the
    // comparison.
    QString thrown;
    try {
        operations.value(operation)();
    } catch (const std::runtime_error& error) {
        thrown = QString::fromUtf8(error.what());
    }
    QCOMPARE(thrown, text);
}

int tst_MonitoringPage::storeProfile(const QString& name, const QString& owner)
{
    auto profile = std::static_pointer_cast<db::MonitorProfile>(screens.store().create(db::EntityType::MonitorProfile));
    profile->setName(name);
    // The profile and its owner go into one data set, so they are stored together. The relation
    // takes the profile's id before anything is persisted, so the id must be there from creation
    // on.
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({profile}, common::DataSet::createdTag + profile->getTypeName());
    if (!owner.isEmpty()) {
        // The owner must be the user name of a stored administrator, as the result is used without
        // a check. An empty name skips the relation, and the profile belongs to nobody.
        const auto admin =
            screens.store().getOne(db::EntityType::Administrator,
                                   common::Predicate(common::Predicate::Equal, db::Administrator::Username, owner),
                                   common::EntityQueryMethod::Current);
        set->addRelations({common::RelationWithKeys(std::make_shared<db::MonitorProfileAdminRelation>(),
                                                    profile->getId(), admin->getId())},
                          common::DataSet::createdTag);
    }
    screens.store().persistDataSet(set);
    return profile->getId();
}

void tst_MonitoringPage::aProfileDockKnowsItsNameAndOwner_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("own");
    QTest::newRow("his own") << Watcher << true;
    QTest::newRow("another operator's") << fixtures::Warden << false;
    QTest::newRow("nobody's") << QString() << false;
}

// A dock of a profile, made as the monitoring page makes its own, for the
// watcher.
void tst_MonitoringPage::aProfileDockKnowsItsNameAndOwner()
{
    QFETCH(QString, owner);
    QFETCH(bool, own);
    // Each row's profile stays in the store, so the owner is worked into the name to tell them
    // apart: the first row stores "Reception of watcher".
    const QString name = QStringLiteral("Reception of %1").arg(owner);
    const int profileId = storeProfile(name, owner);
    QVERIFY(program.openMainWindow(Watcher));
    // Declared before the host, and so destroyed after it: the task manager outlives the widgets
    // whose tasks it runs.
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> tasks{
        client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()};
    QWidget host;
    auto* dock = client::UIFactory::createDockedWidget<common::IMonitoringWidget>(
        &tasks,
        {common::IMonitoringWidget::ProfileParameters{profileId, false},
         std::optional<common::IMonitoringWidget::IDParameters>(), &host, 100, true, QDateTime()});
    QVERIFY(dock);
    // The spy is set up before initialize() is called. Its wait counts only a signal that comes
    // after the wait began, so the initialization has to finish in a later turn of the loop.
    QSignalSpy ready(dock->signalObject(), &common::details::IDockableWidgetBaseMeta::initializationFinished);
    dock->initialize();
    QVERIFY(ready.wait(Patience));
    QCOMPARE(dock->getMonitorProfileId(), profileId);
    QVERIFY(!dock->getMonitorProfileIsBuiltIn());
    QCOMPARE(dock->getProfileName(), name);
    QCOMPARE(dock->isOwnProfile(), own);
    // The dock's tasks are finished before it is deleted, so none of them comes back to a dock
    // that is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!tasks.hasPendingManagedTask(), Patience);
    delete dock->widget();
}

void tst_MonitoringPage::theLocationResetIsTheServersToAllow_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("failure");
    QTest::newRow("with the reset") << fixtures::Warden << true << "";
    // The clerk has the monitoring page but not the location reset.
    QTest::newRow("without it") << fixtures::Clerk << false << "-1: Access denied";
}

void tst_MonitoringPage::theLocationResetIsTheServersToAllow()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, offered);
    QFETCH(QString, failure);
    auto* dock = openDock(operatorName);
    QVERIFY(dock);
    QStringList links;
    client::AdditionalToolButton::setMenuRunner([&links](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* action : menu.actions())
            links << action->text();
        return nullptr;
    });
    auto* more = dock->findChild<client::AdditionalToolButton*>();
    QVERIFY(more);
    // With the link expected, the menu is polled for. Its absence cannot be waited for, so the
    // other case allows a fixed 200 ms before looking.
    QTest::mouseClick(more, Qt::LeftButton);
    // A menu without entries does not open.
    if (offered)
        QTRY_VERIFY_WITH_TIMEOUT(!links.isEmpty(), Patience);
    else
        QTest::qWait(200);
    QCOMPARE(links.contains(QStringLiteral("Reset location")), offered);
    // What the link would send, sent anyway.
    const auto context = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>()->getCallerContext();
    // A stored user gives the request a real target, so the two operators' answers differ by their
    // privileges and not by an unknown id.
    const int userId = screens.storeUser(QStringLiteral("Rita"));
    QCOMPARE(ProgramHarness::failureOf(
                 ProgramHarness::facade<common::IMonitorAPIService>()->resetLocation({userId}, context)),
             failure);
}

QTEST_MAIN(tst_MonitoringPage)
#include "tst_MonitoringPage.moc"
