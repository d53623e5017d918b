// The doors and maps page from the main window's menu, as the program wires
// it: the door list with its commands reaching the simulated controller,
// floor maps made, configured and deleted through the page's buttons and
// the map configuration dialog, hostile pictures and names refused, and the
// page's own promises: arguments applied once, a failing tab fails the save.

#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenFixture.h"
#include "ScreenPicture.h"

#include "text/AsyncMessageBox.h"
#include "helpers/ClientClock.h"
#include "text/ModalMessageBox.h"
#include "helpers/doorhelper.h"
#include "helpers/uihelper.h"
#include "injection/InjectorHelper.h"
#include "maps/MapWidget.h"
#include "monitoring/AbstractMonitoringWidget.h"
#include "monitor/DoorDatasheet.h"
#include "monitor/DoorListTab.h"
#include "monitor/DoorsAndMapsPage.h"
#include "monitor/MapConfigurationDialog.h"
#include "monitor/MapEditorView.h"
#include "monitoring/PinnedDoorsModel.h"
#include "monitoring/PinnedDoorsWidget.h"
#include "pages/TabBase.h"
#include "session/FileDialogHandler.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "session/TaskEntry.h"
#include "ui/UIFactory.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IDoorDatasheet.h"
#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IMapConfigurationDialog.h"
#include "sarvik/common/ui/IMapEditorView.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapDoorRelation.h"
#include "sarvik/db/ZoneDoorRelation.h"
#include "openers/DoorOpeners.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace sarvik;
using client::AsyncMessageBox;
using client::ModalMessageBox;
using Level = db::AdminPrivilegeAccessLevel;
using Levels = QMap<QString, int>;

namespace {

constexpr int Patience = 20000;
const QString Serial = QStringLiteral("DM-1");
const QString MonitorMenu = QStringLiteral("Monitor");
const QString PageItem = QStringLiteral("Doors and maps");
const QString Keeper = QStringLiteral("keeper");
const QString Sentry = QStringLiteral("sentry");
const char* Installation = R"({"controllers": [{"serial": "DM-1", "name": "Hall",
                                                "doors": [{"name": "Front", "readers": [1]},
                                                          {"name": "Vault", "readers": [2]}]}]})";

QString key(const common::Privilege& privilege)
{
    return privilege.getKey();
}

backend::DeviceSimulator& simulator()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

std::shared_ptr<common::IUploadFileService> files()
{
    return client::InjectorHelper::getInstance()->get<common::IUploadFileService>();
}

// The stored file's bytes; empty when there is none.
QByteArray storedFile(const QUuid& id)
{
    QByteArray bytes;
    const auto task = files()->getFile(id);
    task->onFinished([&bytes](QByteArray data) { bytes = data; }, false);
    task->runSync(false);
    return bytes;
}

QUuid storeFile(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    QUuid id;
    const auto task = files()->storeFile(bytes);
    task->onFinished([&id](QUuid stored) { id = stored; }, false);
    task->runSync(false);
    return id;
}

QImage picture(const QSize& size, Qt::GlobalColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QPushButton* okButton(QDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

bool dialogReady(client::MapConfigurationDialog& dialog)
{
    QPushButton* ok = okButton(dialog);
    return dialog.isInitialized() && ok && ok->isEnabled();
}

QString validationOf(QDialog& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("validationLabel"))->text();
}

void typeName(QDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, name);
}

void browse(QDialog& dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("browseButton")), Qt::LeftButton);
}

std::shared_ptr<db::Map> mapOf(common::ITabBase* tab)
{
    auto* view = dynamic_cast<common::IMapEditorView*>(tab);
    auto* widget = view ? view->mapWidget() : nullptr;
    return widget ? widget->map() : nullptr;
}

// The index of the map's tab; -1 when it has none.
int tabOf(client::DoorsAndMapsPage& page, int mapId)
{
    auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("tabs"));
    for (common::ITabBase* tab : page.getTabs()) {
        const auto map = mapOf(tab);
        if (map && map->getId() == mapId)
            return tabs->indexOf(tab->widget());
    }
    return -1;
}

int currentTab(client::DoorsAndMapsPage& page)
{
    return page.findChild<QTabWidget*>(QStringLiteral("tabs"))->currentIndex();
}

void clickTab(client::DoorsAndMapsPage& page, int index)
{
    QTabBar* bar = page.findChild<QTabWidget*>(QStringLiteral("tabs"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// A map tab whose save answers as told, for the page's own save.
class SavingTab : public client::TabBase,
                  public common::ITypedTabBase<common::IMapEditorView, common::details::IMapEditorViewMeta>
{
public:
    SavingTab(std::shared_ptr<client::core::SessionServiceBundle> bundle,
              std::shared_ptr<qorb::common::AsyncTaskService> tasks, common::ITabPageBase* page, bool answer)
        : TabBase(std::move(bundle), std::move(tasks), page), answer(answer)
    {
    }
    TaskPtr loadData() override { return getTaskService()->createParallel({}); }
    TaskPtr reloadData() override { return loadData(); }
    void initUi() override {}
    QString getName() const override { return QStringLiteral("stand-in"); }
    bool save() override
    {
        ++saves;
        return answer;
    }
    void setEditEnabled(bool) override {}
    client::MapWidget* mapWidget() override { return nullptr; }

    const bool answer;
    int saves = 0;
};

} // namespace

class tst_DoorsAndMapsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void theMapIdOfTheArguments_data();
    void theMapIdOfTheArguments();
    void theSubmenuOpensThePageWithNothingToConfigure();
    void remoteOpenReachesTheControllerAndRefusalsAreTold();
    void remoteOpenAtRestrictedAccessIsSentAndTheBackendsRefusalTold_data();
    void remoteOpenAtRestrictedAccessIsSentAndTheBackendsRefusalTold();
    void theDoorListLoadsForTheReadersOfThePage_data();
    void theDoorListLoadsForTheReadersOfThePage();
    void aDoorsFirstEventShowsOnItsTileAtOnce();
    void hostileInputGetsAMessageAndChangesNothing_data();
    void hostileInputGetsAMessageAndChangesNothing();
    void aNewMapStoresItsPictureAndItsTabBecomesCurrent();
    void aFailedSaveAfterAPictureChangeKeepsTheOldPicture();
    void pageArgumentsAreAppliedOncePerNavigation();
    void aMapTabReloadedMeanwhileLeavesTheChosenTab();
    void aSavedNewPictureReplacesTheOldOneAndTakesTheObjectsOff();
    void deletingAMapAsksThenRemovesIt();
    void theSaveFailsWhenAMapTabFails();

private:
    client::DoorsAndMapsPage* openPage(const QString& operatorName);
    // The program's dialog row with the test's file chooser: it takes the same pack.
    void chooseFilesFrom(const QString& path);
    int storeMap(const QString& name, const QUuid& picture, int doorId = 0);
    void renameStoredMap(int id, const QString& name);
    std::shared_ptr<db::Map> storedMap(const QString& name);
    int doorNamed(const QString& name);
    void selectDoor(client::DoorListTab& tab, int doorId);
    QToolButton* remoteOpenButton(client::DoorListTab& tab);

    fixtures::ScreenFixture screens;
    fixtures::ProgramScreens program{screens};
    std::shared_ptr<backend::ManualClock> clock =
        std::make_shared<backend::ManualClock>(QDateTime::currentDateTimeUtc());
    QTemporaryDir folder;
    QString chosenPath;
    client::UIFactory::DialogCreator programDialogRow;
    QList<ModalMessageBox::Request> asked;
    QList<AsyncMessageBox::Request> told;
    // Answers by question title; Yes when none is set.
    QMap<QString, QMessageBox::StandardButton> answers;
};

void tst_DoorsAndMapsPage::initTestCase()
{
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    client::ClientClock::setSource([clock = clock] { return clock->now(); });
    program.start();
    if (!screens.isStarted())
        return;
    const auto scenario = backend::SimScenario::parse(QJsonDocument::fromJson(Installation).object());
    backend::ScenarioInstallation::install(screens.store(), scenario);
    for (const auto& controller : scenario.controllers)
        simulator().addController(controller.network);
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

    programDialogRow = client::UIFactory::dialogBindings[typeid(common::IMapConfigurationDialog)];
    QVERIFY(programDialogRow);
    ModalMessageBox::setHandler([this](const ModalMessageBox::Request& request) {
        asked << request;
        return answers.value(request.title, QMessageBox::Yes);
    });
    AsyncMessageBox::setHandler([this](const AsyncMessageBox::Request& request) {
        told << request;
        return QMessageBox::Ok;
    });
}

void tst_DoorsAndMapsPage::cleanupTestCase()
{
    if (programDialogRow)
        client::UIFactory::dialogBindings[typeid(common::IMapConfigurationDialog)] = programDialogRow;
    ModalMessageBox::setHandler({});
    AsyncMessageBox::setHandler({});
    program.stop();
    client::ClientClock::setSource({});
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void tst_DoorsAndMapsPage::init()
{
    asked.clear();
    told.clear();
    answers.clear();
}

void tst_DoorsAndMapsPage::cleanup()
{
    program.closeMainWindow();
}

client::DoorsAndMapsPage* tst_DoorsAndMapsPage::openPage(const QString& operatorName)
{
    return program.openLoadedPage<client::DoorsAndMapsPage>(operatorName, MonitorMenu, PageItem);
}

void tst_DoorsAndMapsPage::chooseFilesFrom(const QString& path)
{
    chosenPath = path;
    client::UIFactory::dialogBindings[typeid(common::IMapConfigurationDialog)] =
        [this](const qorb::any& pack) -> common::IDialogBase* {
        const auto& [args, parent] = qorb::any_cast<common::IMapConfigurationDialog::Arguments>(pack);
        return new client::MapConfigurationDialog(
            screens.bundle(), screens.tasks(), client::InjectorHelper::getInstance()->get<common::IMonitorAPIService>(),
            files(), std::make_shared<fixtures::ChosenFile>(chosenPath), args, parent);
    };
}

int tst_DoorsAndMapsPage::storeMap(const QString& name, const QUuid& picture, int doorId)
{
    auto map = std::static_pointer_cast<db::Map>(screens.store().create(db::EntityType::Map));
    map->setName(name);
    map->setImageUrl(picture.toString());
    map->setZoomLevel(1.0);
    map->setDefaultColorization(-1);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({map}, common::DataSet::createdTag + map->getTypeName());
    if (doorId) {
        auto link = std::make_shared<db::MapDoorRelation>();
        link->setPosX(120);
        link->setPosY(80);
        set->addRelations({common::RelationWithKeys(link, map->getId(), doorId)}, common::DataSet::createdTag);
    }
    screens.store().persistDataSet(set);
    return map->getId();
}

void tst_DoorsAndMapsPage::renameStoredMap(int id, const QString& name)
{
    auto map = std::static_pointer_cast<db::Map>(
        screens.store().getById(db::EntityType::Map, id, common::EntityQueryMethod::Current));
    map->setName(name);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({map}, common::DataSet::updatedTag + map->getTypeName());
    screens.store().persistDataSet(set);
}

std::shared_ptr<db::Map> tst_DoorsAndMapsPage::storedMap(const QString& name)
{
    for (const auto& map : screens.stored<db::Map>())
        if (map->getName() == name)
            return map;
    return nullptr;
}

int tst_DoorsAndMapsPage::doorNamed(const QString& name)
{
    for (const auto& door : screens.stored<db::Door>())
        if (door->getName() == name)
            return door->getId();
    return 0;
}

void tst_DoorsAndMapsPage::selectDoor(client::DoorListTab& tab, int doorId)
{
    auto* tiles = tab.findChild<client::PinnedDoorsWidget*>();
    QVERIFY(tiles);
    QModelIndex index;
    QTRY_VERIFY_WITH_TIMEOUT((index = tiles->getModel()->indexOfDoor(doorId)).isValid(), Patience);
    tiles->scrollTo(index);
    fixtures::clickRow(tiles, index);
    QTRY_COMPARE_WITH_TIMEOUT(tiles->getSelectedDoorId(), doorId, Patience);
}

QToolButton* tst_DoorsAndMapsPage::remoteOpenButton(client::DoorListTab& tab)
{
    client::SmartToolBar* bar = fixtures::toolBarIn(&tab, QStringLiteral("doorListToolbarWrapper"));
    return bar ? bar->getToolButton(client::uihelper::RemoteOpen) : nullptr;
}

void tst_DoorsAndMapsPage::theMapIdOfTheArguments_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("mapId");
    QTest::newRow("none") << QVariant() << 0;
    QTest::newRow("an int") << QVariant(12) << 12;
    QTest::newRow("numeric text") << QVariant(QStringLiteral("12")) << 12;
    QTest::newRow("text") << QVariant(QStringLiteral("twelve")) << 0;
    QTest::newRow("a flag") << QVariant(true) << 0;
    QTest::newRow("a fraction") << QVariant(12.5) << 0;
    QTest::newRow("negative") << QVariant(-3) << 0;
}

void tst_DoorsAndMapsPage::theMapIdOfTheArguments()
{
    QFETCH(QVariant, value);
    QFETCH(int, mapId);
    QMap<QString, QVariant> args{{QStringLiteral("other"), 5}};
    if (value.isValid())
        args.insert(QStringLiteral("mapId"), value);
    QCOMPARE(client::MapConfigurationDialog::mapIdFrom(args), mapId);
}

void tst_DoorsAndMapsPage::theSubmenuOpensThePageWithNothingToConfigure()
{
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    QCOMPARE(page->findChild<QTabWidget*>(QStringLiteral("tabs"))->count(), 1);
    QVERIFY(page->findChild<client::DoorListTab*>());
    QToolButton* configure = page->getToolButton(client::uihelper::Edit);
    QVERIFY(configure);
    QVERIFY(!configure->isEnabled());
    QCOMPARE(configure->toolTip(), QStringLiteral("No map to configure."));
    QToolButton* newMap = page->getToolButton(client::uihelper::Add);
    QVERIFY(newMap && newMap->isEnabled());
    // The door list is the one tab: its state says so.
    QCOMPARE(page->serialize().getCurrentTab(), std::optional<int>(-1));
}

void tst_DoorsAndMapsPage::remoteOpenReachesTheControllerAndRefusalsAreTold()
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

    const int before = simulator().receivedCommands().size();
    QTest::mouseClick(open, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(simulator().receivedCommands().size(), before + 1, Patience);
    QCOMPARE(simulator().receivedCommands().last().request.serial, Serial);
    // Followed in the session's task list.
    const auto registry = client::InjectorHelper::getInstance()->get<client::core::ITaskRegistry>();
    QTRY_VERIFY_WITH_TIMEOUT(registry->count() > 0, Patience);

    // An unreachable controller: the backend's refusal is told.
    simulator().setReachable(Serial, false);
    QTest::mouseClick(open, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, Patience);
    QCOMPARE(told.first().title, QStringLiteral("Remote command failed"));
    simulator().setReachable(Serial, true);
    QCOMPARE(simulator().receivedCommands().size(), before + 1);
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
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, QStringLiteral("Access denied"));
    QCOMPARE(asked.first().text,
             QStringLiteral("Door belongs to a protected zone. A special permisson needed for opening remotely."));
    QTest::qWait(200);
    QCOMPARE(simulator().receivedCommands().size(), before + 1);
}

// The tab refuses only a protected zone without its right; the rest is the
// backend's to judge (full access to both), and its refusal is told.
void tst_DoorsAndMapsPage::remoteOpenAtRestrictedAccessIsSentAndTheBackendsRefusalTold_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("doorName");
    QTest::newRow("a door in no zone") << Keeper << QStringLiteral("Front");
    QTest::newRow("a protected door, with its right") << Sentry << QStringLiteral("Vault");
}

void tst_DoorsAndMapsPage::remoteOpenAtRestrictedAccessIsSentAndTheBackendsRefusalTold()
{
    QFETCH(QString, operatorName);
    QFETCH(QString, doorName);
    const int before = simulator().receivedCommands().size();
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
    QVERIFY2(asked.isEmpty(), qPrintable(asked.isEmpty() ? QString() : asked.first().text));
    // The backend's refusal, as any failure of the command.
    const auto refusals = [this] {
        QList<AsyncMessageBox::Request> found;
        for (const auto& request : told)
            if (request.title == QStringLiteral("Remote command failed"))
                found << request;
        return found;
    };
    QTRY_COMPARE_WITH_TIMEOUT(refusals().size(), 1, Patience);
    QCOMPARE(refusals().first().text, QStringLiteral("Remote open: %1 failed.\nAccess denied").arg(doorName));
    QCOMPARE(registry->count(), tasks + 1);
    QCOMPARE(registry->getTasks().last()->getTaskName(), QStringLiteral("Remote open: %1").arg(doorName));
    QCOMPARE(simulator().receivedCommands().size(), before);
}

// The page and its door list, the selected door's datasheet included, open for every reader of the page. The door's
// last events come from the monitoring list, which the backend serves to the readers of the monitoring page or of the
// card list only: the datasheet shows them to those and leaves them out for the others, keeping the header while its
// button leads to the event list. Without the page's right the menu does not offer it.
void tst_DoorsAndMapsPage::theDoorListLoadsForTheReadersOfThePage_data()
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

void tst_DoorsAndMapsPage::theDoorListLoadsForTheReadersOfThePage()
{
    QFETCH(QString, operatorName);
    QFETCH(Levels, levels);
    QFETCH(bool, offered);
    QFETCH(bool, lastEvents);
    QFETCH(bool, header);
    screens.addOperator(operatorName, levels);
    const int toldBefore = told.size();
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
    const auto showsFront = [&] {
        sheet = tab->findChild<client::DoorDatasheet*>();
        const QLabel* name = sheet ? sheet->findChild<QLabel*>(QStringLiteral("doorLabel")) : nullptr;
        return name && name->text() == QStringLiteral("Front");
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
    for (const auto& request : told.mid(toldBefore))
        QVERIFY2(request.title != QStringLiteral("Error during loading data"), qPrintable(request.text));
}

// A door of a controller just discovered has no status until it reports:
// its first event shows on its tile at once, not with the next one.
void tst_DoorsAndMapsPage::aDoorsFirstEventShowsOnItsTileAtOnce()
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

    QVERIFY(simulator().raiseLiveEvent(
        {Serial, backend::DeviceGateway::LiveEventKind::DoorOpened, door->getId(), 0, clock->now()}));
    QTRY_COMPARE_WITH_TIMEOUT(picture(), QImage(QStringLiteral(":/images/doors/door_open-relay-closed.png")), 2000);
}

void tst_DoorsAndMapsPage::hostileInputGetsAMessageAndChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<qint64>("fileSize");

    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage noise(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
        noise.save(&buffer, "JPEG");
    }
    const QString noPicture = QStringLiteral("A map must have a valid image");
    const QString badName = QStringLiteral("A map must have a name between 3 and 50 characters.");
    QTest::newRow("not a picture") << "Cellar" << QByteArray("just some words") << "Cannot load" << noPicture
                                   << qint64(0);
    QTest::newRow("a truncated JPEG") << "Cellar" << jpeg.left(jpeg.size() / 2) << "Cannot load" << noPicture
                                      << qint64(0);
    // A picture with 51 MB behind it (a sparse file): refused by its size before any decoding.
    QTest::newRow("a huge picture") << "Cellar" << jpeg << "too large" << noPicture << qint64(51) * 1024 * 1024;
    QTest::newRow("a name of 2") << "Ce" << jpeg << QString() << badName << qint64(0);
    QTest::newRow("a name of 51") << QString(51, QLatin1Char('c')) << jpeg << QString() << badName << qint64(0);
}

void tst_DoorsAndMapsPage::hostileInputGetsAMessageAndChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(QString, told);
    QFETCH(QString, refusal);
    QFETCH(qint64, fileSize);
    const QString path = folder.filePath(QStringLiteral("hostile.jpg"));
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file);
        if (fileSize > 0)
            QVERIFY(out.resize(fileSize));
    }
    const auto removeFile = qScopeGuard([path] { QFile::remove(path); });
    chooseFilesFrom(path);
    const int maps = screens.stored<db::Map>().size();
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    QString shown;
    bool stillOpen = false;
    inNextDialog<client::MapConfigurationDialog>(
        [&](client::MapConfigurationDialog& dialog) {
            typeName(dialog, name);
            browse(dialog);
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
            shown = validationOf(dialog);
            stillOpen = dialog.isVisible();
            dialog.reject();
        },
        dialogReady);
    QTest::mouseClick(page->getToolButton(client::uihelper::Add), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QCOMPARE(shown, refusal);
    QVERIFY(stillOpen);
    QStringList refused;
    for (const auto& request : qAsConst(asked))
        if (request.title == QLatin1String("Map image"))
            refused << request.text;
    if (told.isEmpty()) {
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join('\n')));
    } else {
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().contains(told), qPrintable(refused.first()));
    }
    QTest::qWait(100);
    QCOMPARE(screens.stored<db::Map>().size(), maps);
}

void tst_DoorsAndMapsPage::aNewMapStoresItsPictureAndItsTabBecomesCurrent()
{
    const QString path = folder.filePath(QStringLiteral("ground.png"));
    QVERIFY(picture({160, 120}, Qt::darkCyan).save(path));
    chooseFilesFrom(path);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    inNextDialog<client::MapConfigurationDialog>(
        [](client::MapConfigurationDialog& dialog) {
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text(), QStringLiteral("New map"));
            typeName(dialog, QStringLiteral("Ground floor"));
            browse(dialog);
            takeScreenPicture(&dialog, QStringLiteral("map-configuration-dialog"));
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        },
        dialogReady);
    QTest::mouseClick(page->getToolButton(client::uihelper::Add), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);

    std::shared_ptr<db::Map> map;
    QTRY_VERIFY_WITH_TIMEOUT((map = storedMap(QStringLiteral("Ground floor"))) != nullptr, Patience);
    const QUuid file(map->getImageUrl());
    QVERIFY2(!file.isNull(), qPrintable(map->getImageUrl()));
    const QImage stored = QImage::fromData(storedFile(file), "JPEG");
    QCOMPARE(stored.size(), QSize(160, 120));
    QTRY_VERIFY_WITH_TIMEOUT(tabOf(*page, map->getId()) > 0, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(currentTab(*page), tabOf(*page, map->getId()), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(page->getToolButton(client::uihelper::Edit)->isEnabled(), Patience);
}

void tst_DoorsAndMapsPage::aFailedSaveAfterAPictureChangeKeepsTheOldPicture()
{
    const QUuid oldFile = storeFile(picture({80, 60}, Qt::yellow));
    QVERIFY(!oldFile.isNull());
    const int upper = storeMap(QStringLiteral("Upper floor"), oldFile, doorNamed("Front"));
    const int spare = storeMap(QStringLiteral("Spare room"), storeFile(picture({40, 30}, Qt::gray)));
    const QString path = folder.filePath(QStringLiteral("upper.png"));
    QVERIFY(picture({200, 100}, Qt::magenta).save(path));
    chooseFilesFrom(path);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(tabOf(*page, upper) > 0, Patience);
    clickTab(*page, tabOf(*page, upper));
    QToolButton* configure = page->getToolButton(client::uihelper::Edit);
    QTRY_VERIFY_WITH_TIMEOUT(configure->isEnabled(), Patience);

    QString shown;
    inNextDialog<client::MapConfigurationDialog>(
        [&](client::MapConfigurationDialog& dialog) {
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text(), QStringLiteral("Upper floor"));
            browse(dialog);
            typeName(dialog, QStringLiteral("Loft"));
            // Meanwhile another workstation takes the name: the backend refuses the save.
            renameStoredMap(spare, QStringLiteral("Loft"));
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(asked.size() >= 2 || !told.isEmpty(), Patience);
            QTRY_VERIFY_WITH_TIMEOUT(okButton(dialog)->isEnabled(), Patience);
            shown = dialog.isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
            dialog.reject();
        },
        dialogReady);
    QTest::mouseClick(configure, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QCOMPARE(asked.first().title, QStringLiteral("Delete map data?"));
    QCOMPARE(shown, QStringLiteral("open"));

    const auto map = screens.store().getById(db::EntityType::Map, upper, common::EntityQueryMethod::Current);
    QCOMPARE(std::static_pointer_cast<db::Map>(map)->getImageUrl(), oldFile.toString());
    QVERIFY(!storedFile(oldFile).isEmpty());
    QCOMPARE(screens.storedRelated(db::MapDoorRelation::MapHandle, {doorNamed("Front")}).value(doorNamed("Front")),
             QList<int>{upper});
    renameStoredMap(spare, QStringLiteral("Spare room"));
}

void tst_DoorsAndMapsPage::pageArgumentsAreAppliedOncePerNavigation()
{
    const int front = doorNamed("Front");
    const auto upper = storedMap(QStringLiteral("Upper floor"));
    QVERIFY(upper);
    QVERIFY(program.openMainWindow(fixtures::Warden));
    client::doorhelper::showOnMap(*program.mainWindow(), front);
    client::DoorsAndMapsPage* page = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((page = dynamic_cast<client::DoorsAndMapsPage*>(program.mainWindow()->currentPage().get()))
                                 != nullptr,
                             Patience);
    QTRY_VERIFY_WITH_TIMEOUT(tabOf(*page, upper->getId()) > 0, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(currentTab(*page), tabOf(*page, upper->getId()), Patience);
    QVERIFY(page->isEntityOnMap(db::EntityType::Door, front));
    QVERIFY(!page->isEntityOnMap(db::EntityType::Door, doorNamed("Vault")));

    // The operator goes to the door list; the map tab that becomes ready again leaves him there.
    clickTab(*page, 0);
    QCOMPARE(currentTab(*page), 0);
    common::ITabBase* mapTab = nullptr;
    for (common::ITabBase* tab : page->getTabs())
        if (mapOf(tab) && mapOf(tab)->getId() == upper->getId())
            mapTab = tab;
    QVERIFY(mapTab);
    auto* meta = qobject_cast<common::details::IMapEditorViewMeta*>(mapTab->signalObject());
    QVERIFY(meta);
    emit meta->mapReady();
    if (auto* widget = dynamic_cast<common::IMapEditorView*>(mapTab)->mapWidget())
        emit widget->imageLoaded();
    QTest::qWait(100);
    QCOMPARE(currentTab(*page), 0);

    // A new navigation applies its arguments again.
    client::doorhelper::showOnMap(*program.mainWindow(), front);
    QTRY_COMPARE_WITH_TIMEOUT(currentTab(*page), tabOf(*page, upper->getId()), Patience);
}

// Another workstation changes a map while the operator looks at an other
// one: its tab reloads, and the operator picks the door list meanwhile.
void tst_DoorsAndMapsPage::aMapTabReloadedMeanwhileLeavesTheChosenTab()
{
    const auto upper = storedMap(QStringLiteral("Upper floor"));
    const auto spare = storedMap(QStringLiteral("Spare room"));
    QVERIFY(upper && spare);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    common::ITabBase* spareTab = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(tabOf(*page, upper->getId()) > 0 && tabOf(*page, spare->getId()) > 0, Patience);
    for (common::ITabBase* tab : page->getTabs())
        if (mapOf(tab) && mapOf(tab)->getId() == spare->getId())
            spareTab = tab;
    auto* spareMeta = qobject_cast<common::details::IMapEditorViewMeta*>(spareTab->signalObject());
    QVERIFY(spareMeta);
    clickTab(*page, tabOf(*page, upper->getId()));
    QCOMPARE(currentTab(*page), tabOf(*page, upper->getId()));

    // The click comes as the reload begins, before it has ended.
    bool clicked = false;
    const QMetaObject::Connection click =
        connect(spareMeta, &common::details::IMapEditorViewMeta::revertRequested, page, [&] {
            if (!std::exchange(clicked, true))
                clickTab(*page, 0);
        });
    const auto unhook = qScopeGuard([click] { disconnect(click); });
    QSignalSpy reloaded(spareMeta, &common::details::IMapEditorViewMeta::mapReady);
    renameStoredMap(spare->getId(), QStringLiteral("Spare room"));
    QTRY_VERIFY_WITH_TIMEOUT(!reloaded.isEmpty(), Patience);
    QVERIFY(clicked);
    QCOMPARE(currentTab(*page), 0);
}

void tst_DoorsAndMapsPage::aSavedNewPictureReplacesTheOldOneAndTakesTheObjectsOff()
{
    const auto upper = storedMap(QStringLiteral("Upper floor"));
    QVERIFY(upper);
    const QUuid oldFile(upper->getImageUrl());
    QVERIFY(!storedFile(oldFile).isEmpty());
    const int front = doorNamed("Front");
    QCOMPARE(screens.storedRelated(db::MapDoorRelation::MapHandle, {front}).value(front), QList<int>{upper->getId()});
    const QString path = folder.filePath(QStringLiteral("upper-new.png"));
    QVERIFY(picture({120, 90}, Qt::darkGreen).save(path));
    chooseFilesFrom(path);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(tabOf(*page, upper->getId()) > 0, Patience);
    clickTab(*page, tabOf(*page, upper->getId()));
    QToolButton* configure = page->getToolButton(client::uihelper::Edit);
    QTRY_VERIFY_WITH_TIMEOUT(configure->isEnabled(), Patience);
    inNextDialog<client::MapConfigurationDialog>(
        [](client::MapConfigurationDialog& dialog) {
            browse(dialog);
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        },
        dialogReady);
    QTest::mouseClick(configure, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);

    QTRY_VERIFY_WITH_TIMEOUT(storedMap(QStringLiteral("Upper floor"))->getImageUrl() != oldFile.toString(), Patience);
    const QUuid newFile(storedMap(QStringLiteral("Upper floor"))->getImageUrl());
    QCOMPARE(QImage::fromData(storedFile(newFile), "JPEG").size(), QSize(120, 90));
    // The old file goes once the map no longer names it; the door is off the map.
    QTRY_VERIFY_WITH_TIMEOUT(storedFile(oldFile).isEmpty(), Patience);
    QVERIFY(screens.storedRelated(db::MapDoorRelation::MapHandle, {front}).value(front).isEmpty());
}

void tst_DoorsAndMapsPage::deletingAMapAsksThenRemovesIt()
{
    const auto spare = storedMap(QStringLiteral("Spare room"));
    QVERIFY(spare);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(tabOf(*page, spare->getId()) > 0, Patience);
    const int tabs = page->findChild<QTabWidget*>(QStringLiteral("tabs"))->count();
    clickTab(*page, tabOf(*page, spare->getId()));
    QToolButton* remove = page->getToolButton(client::uihelper::Delete);
    QTRY_VERIFY_WITH_TIMEOUT(remove->isEnabled(), Patience);

    answers.insert(QStringLiteral("Delete map?"), QMessageBox::No);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QTest::qWait(200);
    QVERIFY(storedMap(QStringLiteral("Spare room")));

    answers.insert(QStringLiteral("Delete map?"), QMessageBox::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!storedMap(QStringLiteral("Spare room")), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(page->findChild<QTabWidget*>(QStringLiteral("tabs"))->count(), tabs - 1, Patience);
    QCOMPARE(tabOf(*page, spare->getId()), -1);
    QVERIFY(storedMap(QStringLiteral("Upper floor")));
}

void tst_DoorsAndMapsPage::theSaveFailsWhenAMapTabFails()
{
    auto& rows = client::UIFactory::tabBindings;
    const auto programRow = rows[typeid(common::IMapEditorView)];
    const auto restore = qScopeGuard([&rows, programRow] { rows[typeid(common::IMapEditorView)] = programRow; });
    // The stored maps get stand-in tabs: the first refuses to save.
    QList<SavingTab*> made;
    rows[typeid(common::IMapEditorView)] = [this, &made](common::ITabPageBase* host,
                                                         const qorb::any&) -> common::ITabBase* {
        auto* tab = new SavingTab(screens.bundle(), screens.tasks(), host, !made.isEmpty());
        made << tab;
        return tab;
    };
    QVERIFY(screens.stored<db::Map>().size() >= 2);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(made.size(), screens.stored<db::Map>().size(), Patience);
    QVERIFY(!page->save());
    for (SavingTab* tab : qAsConst(made))
        QCOMPARE(tab->saves, 1);
    program.closeMainWindow();
}

QTEST_MAIN(tst_DoorsAndMapsPage)
#include "tst_DoorsAndMapsPage.moc"
