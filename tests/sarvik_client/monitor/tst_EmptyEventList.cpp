// The event list of a site that has stored no event yet, from the main
// window's menu: the pager tells that none is listed, also after Refresh;
// events stored once the list is empty, or once a filter found none, are
// listed by the next load, from its first page.

#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenFixture.h"

#include "helpers/ClientClock.h"
#include "monitor/EventListPageVexa.h"
#include "pages/EventListTableModel.h"
#include "widgets/TablePager.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace sarvik;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Milliseconds. The waits end as soon as their condition holds, so only a failing case lasts the
// full 30 seconds.
constexpr int Patience = 30000;
// A whole minute, so that no event sits on a bound the list cuts to minutes.
const QDateTime Now(QDate(2026, 6, 10), QTime(14, 30));

} // namespace

// The cases share one running program and one store. Each opens its own page, and cleanup() closes
// the window and deletes the events, so a case may count on zero events at its start whatever ran
// before it.
class tst_EmptyEventList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void thePagerSaysNoneIsListed();
    void eventsThatComeAfterAnEmptyListAreListed_data();
    void eventsThatComeAfterAnEmptyListAreListed();

private:
    // Events at a reader in the last minutes, alerts when asked.
    void storeEvents(int count, bool alert = false);
    // Callers check the result for null before they use it. The page's later load failures go to
    // refusals, which listed() reads.
    client::EventListPageVexa* openPage();
    // Done loading, without a refusal, the count told and its first page shown.
    bool listed(client::EventListPageVexa* page, int count);

    // Declared before program, which is built from it: members are constructed in this order and
    // destroyed in the reverse one.
    fixtures::ScreenFixture screens{
        {{common::Privilege::of<common::IEventListPage>().getKey(), int(Level::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Shared with the backend, which gets this same object in initTestCase().
    std::shared_ptr<backend::ManualClock> clock = std::make_shared<backend::ManualClock>(Now.toUTC());
    // The reasons of failed loads, gathered until cleanup() clears them; a single one makes
    // listed() false, even when the counts match.
    QStringList refusals;
};

void tst_EmptyEventList::initTestCase()
{
    // Client and backend are both set to the same moment before the program starts, so that
    // "Today" and "Last hour" cover the events storeEvents() dates a few minutes before Now, on
    // whatever day the test runs.
    client::ClientClock::setSource([] { return Now; });
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    program.start();
}

void tst_EmptyEventList::cleanupTestCase()
{
    // The reverse of initTestCase(): the program stops while both clocks still stand at Now, and
    // only then are the defaults put back.
    program.closeMainWindow();
    program.stop();
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
    client::ClientClock::setSource({});
}

// Each case starts on a site without events.
void tst_EmptyEventList::cleanup()
{
    // The window goes first, so that no open page is left to reload while the events under it are
    // deleted.
    program.closeMainWindow();
    refusals.clear();
    common::DataSet::EntitySet events;
    for (const auto& event : screens.stored<db::Event>())
        events << event;
    if (events.isEmpty())
        return;
    // The key of the entities tells both the change and the type: the deleted tag here, the
    // created tag in storeEvents(), each followed by the type's name.
    auto set = std::make_shared<common::DataSet>();
    set->addEntities(events, common::DataSet::deletedTag + db::Event::typeName);
    screens.store().persistDataSet(set);
    // An event left over would falsify the counts of the next case, so it is told here, where it
    // arises.
    QVERIFY(screens.stored<db::Event>().isEmpty());
}

// A count of 0 is allowed: the loop adds nothing and an empty set is persisted, which the rows
// with no earlier event rely on.
void tst_EmptyEventList::storeEvents(int count, bool alert)
{
    common::DataSet::EntitySet events;
    for (int i = 0; i < count; ++i) {
        auto event = std::static_pointer_cast<db::Event>(screens.store().create(db::EntityType::Event));
        event->setCode(alert ? db::EventCode::AlertEvent300 : db::EventCode::AccessGranted);
        event->setDeviceType(db::EventDeviceType::Reader);
        event->setIsAlert(alert);
        // Event i lies i + 5 minutes before Now: three events get 14:25, 14:24 and 14:23, all
        // inside both "Last hour" and "Today". A second call in the same case starts at 14:25
        // again, so times may repeat.
        event->setTime(Now.addSecs(-60 * (i + 5)));
        event->setReceivedTime(event->getTime());
        events << event;
    }
    auto set = std::make_shared<common::DataSet>();
    set->addEntities(events, common::DataSet::createdTag + db::Event::typeName);
    screens.store().persistDataSet(set);
}

client::EventListPageVexa* tst_EmptyEventList::openPage()
{
    auto* page = program.openLoadedPage<client::EventListPageVexa>(fixtures::Clerk, QStringLiteral("Monitor"),
                                                                   QStringLiteral("Event list"));
    // Connected once the page has been handed over, so refusals holds the failures of the loads
    // that follow.
    if (page)
        connect(page->tableModel(), &client::EventListTableModel::loadFailed, this,
                [this](const QString& reason) { refusals << reason; });
    return page;
}

bool tst_EmptyEventList::listed(client::EventListPageVexa* page, int count)
{
    client::EventListTableModel* model = page->tableModel();
    auto* pager = page->findChild<client::TablePager*>(QStringLiteral("pager"));
    // The end of loading alone proves little, as it also holds before a load has begun; the total,
    // the rows and the pager must agree on the count too. Rows equal to the total suits this
    // test's handful of events, which fit on one page.
    const bool done = QTest::qWaitFor(
        [&] {
            return !model->isLoading() && model->getEventCount() == count && model->rowCount() == count
                && pager->getItemCount() == count;
        },
        Patience);
    if (!done || !refusals.isEmpty())
        qWarning() << "listed" << model->rowCount() << "of" << model->getEventCount() << "events, expected" << count
                   << "from offset" << model->getCurrentOffsetValue() << refusals;
    // The first page means offset 0 and a page size above 0: an empty result must leave neither a
    // shifted start nor a limit of 0 to the next load.
    return done && refusals.isEmpty() && model->getCurrentOffsetValue() == 0 && model->getCurrentLimitValue() > 0;
}

void tst_EmptyEventList::thePagerSaysNoneIsListed()
{
    QVERIFY(screens.isStarted());
    QVERIFY(screens.stored<db::Event>().isEmpty());
    auto* page = openPage();
    QVERIFY(page);
    client::EventListTableModel* model = page->tableModel();
    SCREEN_CHILD(client::TablePager, pager, page, "pager");
    SCREEN_CHILD(QLabel, count, pager, "itemCountLabel");
    SCREEN_CHILD(QLabel, shown, pager, "fromToLabel");
    // The first round checks the load made on opening, the second the list after the Refresh click
    // that ends the first round.
    for (int load = 0; load < 2; ++load) {
        QTRY_VERIFY_WITH_TIMEOUT(!model->isLoading() && model->rowCount() == 0, Patience);
        QTRY_COMPARE(count->text(), QStringLiteral("0 events"));
        // Without events the range is a lone 0; with three it reads "1-3", as the other case
        // checks.
        QCOMPARE(shown->text(), QStringLiteral("0"));
        QToolButton* refresh = fixtures::pageButton(page, QStringLiteral("refresh"));
        QVERIFY(refresh);
        refresh->click();
    }
    QVERIFY(refusals.isEmpty());
}

// before: the events stored before the page opens, "Alerts" then finding
// none; button: what lists the events stored after that, a range changed
// first for Refresh; listed: the events it lists.
void tst_EmptyEventList::eventsThatComeAfterAnEmptyListAreListed_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("listed");
    QTest::newRow("no event yet, then Today") << 0 << "today" << 3;
    QTest::newRow("no event yet, then Last hour") << 0 << "last hour" << 3;
    QTest::newRow("no event yet, a range, then Refresh") << 0 << "refresh" << 3;
    // The quick filter takes the place of "Alerts": the 2 plain events from before and the 3 that
    // follow make 5.
    QTest::newRow("no alert among two, then Today") << 2 << "today" << 5;
    QTest::newRow("no alert among two, then Last hour") << 2 << "last hour" << 5;
    // Refresh keeps the alerts filter, so of the 3 events then stored only the new alert is
    // listed.
    QTest::newRow("no alert among two, then an alert and Refresh") << 2 << "refresh" << 1;
}

void tst_EmptyEventList::eventsThatComeAfterAnEmptyListAreListed()
{
    QFETCH(int, before);
    QFETCH(QString, button);
    QFETCH(int, listed);
    QVERIFY(screens.isStarted());
    storeEvents(before);
    auto* page = openPage();
    QVERIFY(page);
    // The fetched variable "listed" hides the method of that name, hence the explicit this.
    QVERIFY(this->listed(page, before));
    SCREEN_CHILD(client::TablePager, pager, page, "pager");
    SCREEN_CHILD(QLabel, count, pager, "itemCountLabel");
    // The events stored before are plain ones, so "Alerts" brings the list down to none; with
    // nothing stored it is empty already.
    const bool afterAlerts = before > 0;
    if (afterAlerts) {
        QToolButton* alerts = fixtures::pageButton(page, QStringLiteral("alerts"));
        QVERIFY(alerts);
        QTest::mouseClick(alerts, Qt::LeftButton);
        QVERIFY(this->listed(page, 0));
    }
    QTRY_COMPARE(count->text(), QStringLiteral("0 events"));

    // With the alerts filter still on, Refresh can only find an alert, so one is stored; the other
    // rows store three plain events.
    const bool alertComes = afterAlerts && button == QLatin1String("refresh");
    storeEvents(alertComes ? 1 : 3, alertComes);
    if (!afterAlerts && button == QLatin1String("refresh")) {
        SCREEN_CHILD(QCheckBox, relative, page, "relativeCheckbox");
        SCREEN_CHILD(QComboBox, ranges, page, "relativeDateComboBox");
        // Clicked 4 pixels from the left edge, on the box itself: the middle of a wide check box
        // may lie beyond its text, where a click does nothing.
        QTest::mouseClick(relative, Qt::LeftButton, {}, QPoint(4, relative->height() / 2));
        QVERIFY(relative->isChecked());
        const int today = ranges->findText(QStringLiteral("Today"));
        QVERIFY(today >= 0);
        ranges->setCurrentIndex(today);
    }
    QToolButton* load = fixtures::pageButton(page, button);
    QVERIFY(load);
    QTest::mouseClick(load, Qt::LeftButton);
    // The list stood at 0 and each row expects at least 1, so the old state cannot satisfy this
    // wait.
    QVERIFY(this->listed(page, listed));
    QCOMPARE(count->text(), listed == 1 ? QStringLiteral("1 event") : QStringLiteral("%1 events").arg(listed));
    SCREEN_CHILD(QLabel, shown, pager, "fromToLabel");
    QCOMPARE(shown->text(), QStringLiteral("1-%1").arg(listed));
}

QTEST_MAIN(tst_EmptyEventList)
#include "tst_EmptyEventList.moc"
