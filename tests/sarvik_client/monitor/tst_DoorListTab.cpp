// The doors and maps page's door list in the program's main window: a door
// selected shows its datasheet, its remote open reaches the simulated
// controller or is refused with its reason, the list loads for every reader
// of the page, and a door's first event shows on its tile.
#include "DoorsPageFixture.h"
#include "HeldEventReads.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"

#include "injection/InjectorHelper.h"
#include "models/MonitoringTableModel.h"
#include "monitor/DoorDatasheet.h"
#include "monitor/DoorListTab.h"
#include "monitor/DoorsAndMapsPage.h"
#include "monitor/MonitoringWidgetVexa.h"
#include "monitoring/AbstractMonitoringWidget.h"
#include "monitoring/PinnedDoorsModel.h"
#include "monitoring/PinnedDoorsWidget.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "session/TaskEntry.h"
#include "ui/UIFactory.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SmartToolBar.h"
#include "helpers/uihelper.h"

#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/common/ui/IDoorDatasheet.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace sarvik;
using namespace doorspage;
using client::AsyncMessageBox;
using Level = db::AdminPrivilegeAccessLevel;
using Levels = QMap<QString, int>;

namespace {

const QString Keeper = QStringLiteral("keeper");
const QString Sentry = QStringLiteral("sentry");

QString key(const common::Privilege& privilege)
{
    return privilege.getKey();
}

QToolButton* remoteOpenButton(client::DoorListTab& tab)
{
    client::SmartToolBar* bar = fixtures::toolBarIn(&tab, QStringLiteral("doorListToolbarWrapper"));
    return bar ? bar->getToolButton(client::uihelper::RemoteOpen) : nullptr;
}

void selectDoor(client::DoorListTab& tab, int doorId)
{
    auto* tiles = tab.findChild<client::PinnedDoorsWidget*>();
    QVERIFY(tiles);
    QModelIndex index;
    QTRY_VERIFY_WITH_TIMEOUT((index = tiles->getModel()->indexOfDoor(doorId)).isValid(), Patience);
    tiles->scrollTo(index);
    fixtures::clickRow(tiles, index);
    QTRY_COMPARE_WITH_TIMEOUT(tiles->getSelectedDoorId(), doorId, Patience);
}

// The datasheet's list of the door's last events while the sheet shows the door and the list runs no task.
client::MonitoringWidgetVexa* idleLastEventsOf(client::DoorListTab& tab, const QString& doorName)
{
    auto* sheet = tab.findChild<client::DoorDatasheet*>();
    const QLabel* name = sheet ? sheet->findChild<QLabel*>(QStringLiteral("doorLabel")) : nullptr;
    auto* list = sheet ? sheet->findChild<client::MonitoringWidgetVexa*>() : nullptr;
    if (!name || name->text() != doorName || !list || !list->tableModel() || list->hasPendingManagedTask())
        return nullptr;
    return list;
}

// Waits until that list has taken in what its reads answered: a read counts as ended once the continuations of its
// answer here are posted, before they have run. The list, or null.
client::MonitoringWidgetVexa* lastEventsOf(client::DoorListTab& tab, const QString& doorName)
{
    client::MonitoringWidgetVexa* list = nullptr;
    const bool settled = QTest::qWaitFor(
        [&] {
            list = idleLastEventsOf(tab, doorName);
            if (!list)
                return false;
            QCoreApplication::sendPostedEvents();
            return idleLastEventsOf(tab, doorName) == list;
        },
        Patience);
    return settled ? list : nullptr;
}

QList<int> eventsOf(client::MonitoringWidgetVexa& list)
{
    QList<int> events;
    auto* model = list.tableModel();
    for (int row = 0; row < model->rowCount(); ++row)
        events << model->eventProjectionData(model->index(row, 0)).eventId;
    return events;
}

} // namespace

class tst_DoorListTab : public QObject, public DoorsPageFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { stop(); }
    void init() { begin(); }
    void cleanup() { program.closeMainWindow(); }

    void remoteOpenReachesTheControllerAndRefusalsAreTold();
    void remoteOpenAtRestrictedAccessIsSentAndTheBackendsRefusalTold_data();
    void remoteOpenAtRestrictedAccessIsSentAndTheBackendsRefusalTold();
    void theDoorListLoadsForTheReadersOfThePage_data();
    void theDoorListLoadsForTheReadersOfThePage();
    void aDoorsFirstEventShowsOnItsTileAtOnce();
    void doorEventsStoredWhileTheLastEventsReloadStayListed();
    void theLastEventsAreOfTheDoorSelectedLast();

private:
    // Oldest first.
    QList<int> storedEventIds();
    // The event the door's opening stored, a second after the last.
    int openDoor(int doorId);
};

void tst_DoorListTab::initTestCase()
{
    start();
    if (!screens.isStarted())
        return;
    // The vault stands in a protected zone.
    auto zone = std::static_pointer_cast<db::AccessZone>(screens.store().create(db::EntityType::AccessZone));
    zone->setName(QStringLiteral("Treasury"));
    zone->setIsProtected(true);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({zone}, common::DataSet::createdTag + zone->getTypeName());
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::ZoneDoorRelation>(), zone->getId(), doorNamed("Vault"))},
        common::DataSet::createdTag);
    screens.store().persistDataSet(set);
    screens.addOperator(Keeper,
                        {{key(common::Privilege::of<common::IDoorsAndMapsPage>()), int(Level::ReadAccess)},
                         {key(common::Privilege::to(common::SpecialPrivilege::RemoteOpen)), 1}});
    screens.addOperator(Sentry,
                        {{key(common::Privilege::of<common::IDoorsAndMapsPage>()), int(Level::ReadAccess)},
                         {key(common::Privilege::to(common::SpecialPrivilege::RemoteOpen)), 1},
                         {key(common::Privilege::to(common::SpecialPrivilege::RemoteOpenProtected)), 1}});
}

void tst_DoorListTab::remoteOpenReachesTheControllerAndRefusalsAreTold()
{
    const int front = doorNamed("Front");
    const int vault = doorNamed("Vault");
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    program.mainWindow()->mainWindowWidget()->resize(1400, 800);
    auto* tab = page->findChild<client::DoorListTab*>();
    QVERIFY(tab);
    selectDoor(*tab, front);
    QToolButton* open = remoteOpenButton(*tab);
    QVERIFY(open);
    QTRY_VERIFY_WITH_TIMEOUT(open->isEnabled(), Patience);
    // The details pane shows the selected door's datasheet in place of its hint.
    auto* hint = tab->findChild<client::PlaceholderTutorial*>();
    QVERIFY(hint && !hint->isVisible());
    QCOMPARE(hint->getInfoTextWidget()->text(), QStringLiteral("Select a door from the list to inspect its datasheet"));
    // A sheet still loading the door selected first is replaced.
    QTRY_COMPARE_WITH_TIMEOUT(tab->findChildren<client::DoorDatasheet*>().size(), 1, Patience);
    QCOMPARE(tab->findChild<client::DoorDatasheet*>()->getDoorId(), front);
    // Its button opens the sheet in a window of its own.
    QToolButton* datasheet = fixtures::toolBarIn(tab, QStringLiteral("doorListToolbarWrapper"))
                                 ->getToolButton(client::uihelper::DoorDatasheet);
    QTRY_VERIFY_WITH_TIMEOUT(datasheet && datasheet->isEnabled(), Patience);
    const int windows = client::UIFactory::getExternalWindowCount<common::IDoorDatasheet>();
    QTest::mouseClick(datasheet, Qt::LeftButton);
    QCOMPARE(client::UIFactory::getExternalWindowCount<common::IDoorDatasheet>(), windows + 1);
    takeScreenPicture(program.mainWindow()->mainWindowWidget(), QStringLiteral("door_list"));

    const int before = program.simulator().receivedCommands().size();
    QTest::mouseClick(open, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(program.simulator().receivedCommands().size(), before + 1, Patience);
    QCOMPARE(program.simulator().receivedCommands().last().request.serial, Serial);
    // Followed in the session's task list.
    const auto registry = client::InjectorHelper::getInstance()->get<client::core::ITaskRegistry>();
    QTRY_VERIFY_WITH_TIMEOUT(registry->count() > 0, Patience);

    // An unreachable controller: the backend's refusal is told.
    program.simulator().setReachable(Serial, false);
    QTest::mouseClick(open, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(notes.asked.size(), 1, Patience);
    QCOMPARE(notes.asked.first().title, QStringLiteral("Remote command failed"));
    program.simulator().setReachable(Serial, true);
    QCOMPARE(program.simulator().receivedCommands().size(), before + 1);
    program.closeMainWindow();

    // A protected zone needs the special privilege: nothing is sent without it.
    page = openPage(Keeper);
    QVERIFY(page);
    tab = page->findChild<client::DoorListTab*>();
    selectDoor(*tab, vault);
    open = remoteOpenButton(*tab);
    QVERIFY(open);
    QTRY_VERIFY_WITH_TIMEOUT(open->isEnabled(), Patience);
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Access denied"));
    QCOMPARE(questions.asked.first().text,
             QStringLiteral("Door belongs to a protected zone. A special permisson needed for opening remotely."));
    QTest::qWait(200);
    QCOMPARE(program.simulator().receivedCommands().size(), before + 1);
}

// The tab refuses only a protected zone without its right; the rest is the
// backend's to judge (full access to both), and its refusal is told.
void tst_DoorListTab::remoteOpenAtRestrictedAccessIsSentAndTheBackendsRefusalTold_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("doorName");
    QTest::newRow("a door in no zone") << Keeper << QStringLiteral("Front");
    QTest::newRow("a protected door, with its right") << Sentry << QStringLiteral("Vault");
}

void tst_DoorListTab::remoteOpenAtRestrictedAccessIsSentAndTheBackendsRefusalTold()
{
    QFETCH(QString, operatorName);
    QFETCH(QString, doorName);
    const int before = program.simulator().receivedCommands().size();
    auto* page = openPage(operatorName);
    QVERIFY(page);
    auto* tab = page->findChild<client::DoorListTab*>();
    QVERIFY(tab);
    selectDoor(*tab, doorNamed(doorName));
    QToolButton* open = remoteOpenButton(*tab);
    QVERIFY(open);
    QTRY_VERIFY_WITH_TIMEOUT(open->isEnabled(), Patience);
    const auto registry = client::InjectorHelper::getInstance()->get<client::core::ITaskRegistry>();
    const int tasks = registry->count();
    QTest::mouseClick(open, Qt::LeftButton);
    QVERIFY2(questions.asked.isEmpty(),
             qPrintable(questions.asked.isEmpty() ? QString() : questions.asked.first().text));
    // The backend's refusal, as any failure of the command.
    const auto refusals = [this] {
        QList<AsyncMessageBox::Request> found;
        for (const auto& request : notes.asked)
            if (request.title == QStringLiteral("Remote command failed"))
                found << request;
        return found;
    };
    QTRY_COMPARE_WITH_TIMEOUT(refusals().size(), 1, Patience);
    QCOMPARE(refusals().first().text, QStringLiteral("Remote open: %1 failed.\nAccess denied").arg(doorName));
    QCOMPARE(registry->count(), tasks + 1);
    QCOMPARE(registry->getTasks().last()->getTaskName(), QStringLiteral("Remote open: %1").arg(doorName));
    QCOMPARE(program.simulator().receivedCommands().size(), before);
}

// The page and its door list, the selected door's datasheet included, open for every reader of the page. The door's
// last events come from the monitoring list, which the backend serves to the readers of the monitoring page or of the
// card list only: the datasheet shows them to those and leaves them out for the others, keeping the header while its
// button leads to the event list. Without the page's right the menu does not offer it.
void tst_DoorListTab::theDoorListLoadsForTheReadersOfThePage_data()
{
    const QString page = key(common::Privilege::of<common::IDoorsAndMapsPage>());
    const QString monitoring = key(common::Privilege::of<common::IMonitoringPageVexa>());
    const QString cardList = key(common::Privilege::of<common::ICardListPage>());
    const QString eventList = key(common::Privilege::of<common::IEventListPage>());
    const int read = int(Level::ReadAccess);
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("lastEvents");
    QTest::addColumn<bool>("header");
    QTest::newRow("the page alone") << "doorreader" << Levels{{page, read}} << true << false << false;
    QTest::newRow("the page at full access")
        << "doorwriter" << Levels{{page, int(Level::FullAccess)}} << true << false << false;
    QTest::newRow("and the event list") << "doorlister" << Levels{{page, read}, {eventList, read}} << true << false
                                        << true;
    QTest::newRow("and the monitoring page")
        << "doorwatcher" << Levels{{page, read}, {monitoring, read}} << true << true << true;
    QTest::newRow("and the card list") << "doorcarder" << Levels{{page, read}, {cardList, read}} << true << true
                                       << true;
    QTest::newRow("the monitoring page alone") << "watcher" << Levels{{monitoring, read}} << false << false << false;
}

void tst_DoorListTab::theDoorListLoadsForTheReadersOfThePage()
{
    QFETCH(QString, operatorName);
    QFETCH(Levels, levels);
    QFETCH(bool, offered);
    QFETCH(bool, lastEvents);
    QFETCH(bool, header);
    screens.addOperator(operatorName, levels);
    const int toldBefore = notes.asked.size();
    if (!offered) {
        client::core::IMainWindow* window = program.openMainWindow(operatorName);
        QVERIFY(window && program.openMenu(MonitorMenu, QStringLiteral("Monitoring")));
        for (QPushButton* button : window->widget()->findChildren<QPushButton*>()) {
            if (button->property("side-menu").toString() == QLatin1String("item") && button->text() == PageItem)
                QVERIFY2(!button->isEnabled(), "the page is offered");
        }
        return;
    }
    auto* page = openPage(operatorName);
    QVERIFY(page);
    auto* tab = page->findChild<client::DoorListTab*>();
    QVERIFY(tab);
    selectDoor(*tab, doorNamed("Front"));
    client::DoorDatasheet* sheet = nullptr;
    // A sheet already in view when its form is built shows the form a moment later.
    const auto showsFront = [&] {
        sheet = tab->findChild<client::DoorDatasheet*>();
        const QLabel* name = sheet ? sheet->findChild<QLabel*>(QStringLiteral("doorLabel")) : nullptr;
        const QWidget* form = sheet ? sheet->findChild<QWidget*>(QStringLiteral("mainScrollArea")) : nullptr;
        return name && name->text() == QStringLiteral("Front") && form->isVisibleTo(sheet);
    };
    QTRY_VERIFY_WITH_TIMEOUT(showsFront(), Patience);
    auto* list = sheet->findChild<client::core::AbstractMonitoringWidget*>();
    QCOMPARE(list != nullptr, lastEvents);
    QCOMPARE(sheet->findChild<QWidget*>(QStringLiteral("lastEventsWrapper"))->isVisibleTo(sheet), lastEvents);
    QCOMPARE(sheet->findChild<QWidget*>(QStringLiteral("LastEventHeader"))->isVisibleTo(sheet), header);
    const QString shownUntilLoaded = QStringLiteral("eventsHeaderWrapper"); // the embedded list turns passive
    if (list)
        QTRY_VERIFY_WITH_TIMEOUT(list->findChild<QWidget*>(shownUntilLoaded)
                                     && list->findChild<QWidget*>(shownUntilLoaded)->isHidden(),
                                 Patience);
    for (const auto& request : notes.asked.mid(toldBefore))
        QVERIFY2(request.title != QStringLiteral("Error during loading data"), qPrintable(request.text));
}

// A door of a controller just discovered has no status until it reports:
// its first event shows on its tile at once, not with the next one.
void tst_DoorListTab::aDoorsFirstEventShowsOnItsTileAtOnce()
{
    auto door = std::static_pointer_cast<db::Door>(screens.store().create(db::EntityType::Door));
    door->setName(QStringLiteral("Side"));
    door->setHasSensor(true);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({door}, common::DataSet::createdTag + door->getTypeName());
    screens.store().persistDataSet(set);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    auto* tiles = page->findChild<client::DoorListTab*>()->findChild<client::PinnedDoorsWidget*>();
    QVERIFY(tiles);
    const auto picture = [&] {
        return tiles->getModel()->indexOfDoor(door->getId()).data(client::PinnedDoorsModel::ImageRole).value<QImage>();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!picture().isNull(), Patience);
    QCOMPARE(picture(), QImage(QStringLiteral(":/images/doors/door_error.png")));

    QVERIFY(program.simulator().raiseLiveEvent(
        {Serial, backend::DeviceGateway::LiveEventKind::DoorOpened, door->getId(), 0, clock->now()}));
    // Once stored: the tile follows the stored status at once.
    QVERIFY(screens.devicesWritten());
    QTRY_COMPARE_WITH_TIMEOUT(picture(), QImage(QStringLiteral(":/images/doors/door_open-relay-closed.png")), 2000);
}
// Another door selected: its sheet's last events reload for it. The door's events stored after that read, while
// its answer is on its way, are listed as they come and stay listed once the answer is in.
void tst_DoorListTab::doorEventsStoredWhileTheLastEventsReloadStayListed()
{
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    auto* tab = page->findChild<client::DoorListTab*>();
    QVERIFY(tab);
    selectDoor(*tab, doorNamed("Front"));
    client::MonitoringWidgetVexa* list = nullptr;
    QVERIFY((list = lastEventsOf(*tab, QStringLiteral("Front"))));

    HeldEventReads reads;
    reads.hold();
    const int vault = doorNamed("Vault");
    selectDoor(*tab, vault);
    QTRY_COMPARE_WITH_TIMEOUT(reads.waiting(), 1, Patience);
    const QList<int> before = storedEventIds();
    for (const auto kind :
         {backend::DeviceGateway::LiveEventKind::DoorOpened, backend::DeviceGateway::LiveEventKind::DoorClosed}) {
        clock->advance(1000);
        QVERIFY(program.simulator().raiseLiveEvent({Serial, kind, vault, 0, clock->now()}));
    }
    QVERIFY(screens.devicesWritten());
    QList<int> raised;
    for (const int id : storedEventIds())
        if (!before.contains(id))
            raised.prepend(id);
    QCOMPARE(raised.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(eventsOf(*list).mid(0, 2), raised, Patience);
    reads.release();
    QCOMPARE(lastEventsOf(*tab, QStringLiteral("Vault")), list);
    QCOMPARE(eventsOf(*list).mid(0, 2), raised);
}

// Doors selected one after another, each selection reloading the sheet's last events, whose answers may come in any
// order: the list shows the door selected last, also when the answer for the door before comes after its own.
void tst_DoorListTab::theLastEventsAreOfTheDoorSelectedLast()
{
    const int front = doorNamed("Front");
    const int vault = doorNamed("Vault");
    const int frontEvent = openDoor(front);
    QVERIFY(openDoor(vault) > 0);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    auto* tab = page->findChild<client::DoorListTab*>();
    QVERIFY(tab);
    selectDoor(*tab, front);
    client::MonitoringWidgetVexa* list = nullptr;
    QVERIFY((list = lastEventsOf(*tab, QStringLiteral("Front"))));
    QCOMPARE(eventsOf(*list).value(0), frontEvent);

    HeldEventReads vaultReads(vault);
    vaultReads.hold();
    selectDoor(*tab, vault);
    QTRY_COMPARE_WITH_TIMEOUT(vaultReads.waiting(), 1, Patience);
    QSignalSpy replaced(list->tableModel(), &QAbstractItemModel::modelReset);
    selectDoor(*tab, front);
    QTRY_COMPARE_WITH_TIMEOUT(replaced.count(), 1, Patience);
    vaultReads.release();
    QCOMPARE(lastEventsOf(*tab, QStringLiteral("Front")), list);
    QCOMPARE(eventsOf(*list).value(0), frontEvent);
}

int tst_DoorListTab::openDoor(int doorId)
{
    const QList<int> before = storedEventIds();
    clock->advance(1000);
    if (!program.simulator().raiseLiveEvent(
            {Serial, backend::DeviceGateway::LiveEventKind::DoorOpened, doorId, 0, clock->now()})
        || !screens.devicesWritten())
        return 0;
    const QList<int> after = storedEventIds();
    return after.size() == before.size() + 1 ? after.last() : 0;
}

QList<int> tst_DoorListTab::storedEventIds()
{
    QList<int> ids;
    for (const auto& event : screens.stored<db::Event>())
        ids << event->getId();
    std::sort(ids.begin(), ids.end());
    return ids;
}

QTEST_MAIN(tst_DoorListTab)
#include "tst_DoorListTab.moc"
